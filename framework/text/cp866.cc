/*
 * Turns code page 866 text into UTF-8 by looking up each byte's console character and appending
 * its one to three encoded bytes.
 */
#include "framework/text/cp866.h"

namespace cp866 {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {  // every glyph of the code page lies below U+10000
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string toUtf8(std::string_view bytes, bool keepLineEnds, char32_t (*replace)(char32_t)) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    char32_t c = shownAs(static_cast<unsigned char>(ch), keepLineEnds);
    // What `replace` returns is encoded as it stands, so it too must lie below U+10000.
    appendUtf8(out, replace ? replace(c) : c);
  }
  return out;
}

}  // namespace cp866
