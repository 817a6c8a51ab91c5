// Decoding UTF-8, the one place that reads it: the source's text literals
// and file names as the operating system gives them.
#pragma once

#include <cstddef>
#include <string_view>

namespace utf8 {

// A character read from UTF-8: its code point and how many bytes it took.
struct Character {
  char32_t codePoint;
  std::size_t length;  // 1 to 4; 0 when the bytes are no well-formed character
};

// The character at the start of `bytes`. A length of 0 (code point 0) where
// they do not begin a well-formed one: an empty view, a stray continuation
// or an invalid lead byte, a sequence cut short or broken, an overlong form,
// a surrogate, or a value past U+10FFFF.
constexpr Character decode(std::string_view bytes) {
  constexpr Character malformed{0, 0};
  if (bytes.empty()) return malformed;
  auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = lead < 0x80            ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
  if (length == 0 || length > bytes.size()) return malformed;
  char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(bytes[k]);
    if ((next & 0xC0) != 0x80) return malformed;
    c = (c << 6) | (next & 0x3Fu);
  }
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};  // no overlong forms
  if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return malformed;
  return {c, length};
}

}  // namespace utf8
