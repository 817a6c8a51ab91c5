// Text: a string of at most 255 single-byte characters, the type of every
// comment, message and token of the checker. Whatever is appended beyond 255
// characters is dropped, so a text joined from pieces keeps its first 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

class Text {
 public:
  static constexpr std::size_t capacity = 255;

  constexpr Text() = default;
  constexpr Text(std::string_view s) { append(s); }  // NOLINT: implicit on purpose

  constexpr Text& append(std::string_view s) {
    for (char c : s) append(c);
    return *this;
  }
  constexpr Text& append(char c) {
    if (length_ < capacity) data_[length_++] = c;
    return *this;
  }

  constexpr std::string_view view() const { return {data_, length_}; }
  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }

  friend constexpr bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }

 private:
  char data_[capacity] = {};
  std::uint8_t length_ = 0;
};

// The pieces joined in order, cut at 255 characters.
constexpr Text join(std::initializer_list<std::string_view> pieces) {
  Text t;
  for (std::string_view p : pieces) t.append(p);
  return t;
}

// The decimal text of a number: a minus sign for a negative value, then the
// digits, with no plus sign, leading zeros or spaces.
constexpr Text intToText(std::int32_t value) {
  char digits[11] = {};
  int n = 0;
  // Work in the negative range so that -2147483648 needs no special case.
  std::int32_t v = value < 0 ? value : -value;
  do {
    digits[n++] = static_cast<char>('0' - v % 10);
    v /= 10;
  } while (v != 0);
  Text t;
  if (value < 0) t.append('-');
  while (n > 0) t.append(digits[--n]);
  return t;
}
