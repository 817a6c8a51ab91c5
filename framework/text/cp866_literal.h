// Text literals in code page 866, converted at compile time: the system's
// texts are written readably in the source and a character without a code
// page 866 byte fails the build. (The one-file checker has its literals
// converted by its generator and leaves this header out.)
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/text/cp866.h"
#include "framework/text/utf8.h"

namespace cp866 {

// The byte of a character in code page 866. ASCII, control codes included,
// is its own byte; any other character without a byte is a compile-time
// error where this runs at compile time.
consteval unsigned char byteOf(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  for (std::size_t b = 0x80; b < 256; ++b)
    if (glyphs[b] == c) return static_cast<unsigned char>(b);
  throw "character has no code page 866 byte";
}

// A string literal as written in the source (UTF-8), usable as a template
// argument.
template <std::size_t N>
struct Utf8 {
  char text[N];
  consteval Utf8(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Bytes {
  char data[N] = {};
  std::size_t size = 0;
};

template <std::size_t N>
consteval Bytes<N> encode(const Utf8<N>& s) {
  Bytes<N> out;
  std::size_t i = 0;
  while (i + 1 < N) {  // the last char is the literal's NUL
    utf8::Character c = utf8::decode(std::string_view(s.text + i, N - 1 - i));
    if (c.length == 0) throw "malformed UTF-8 in a text literal";
    i += c.length;
    out.data[out.size++] = static_cast<char>(byteOf(c.codePoint));
  }
  return out;
}

template <Utf8 S>
inline constexpr auto encoded = encode(S);

}  // namespace cp866

// "ОШИБКА"_cp866 is the literal's text as code page 866 bytes, converted at
// compile time; a character outside code page 866 fails the build.
template <cp866::Utf8 S>
constexpr std::string_view operator""_cp866() {
  return {cp866::encoded<S>.data, cp866::encoded<S>.size};
}
