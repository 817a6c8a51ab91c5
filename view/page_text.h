// The texts of fence-view's markup, free of effects: escaped text, file
// names, numbers and links as the pages write them.
#pragma once

#include <string>
#include <string_view>

namespace view {

// UTF-8 text with &, <, >, " and ' as character references.
std::string escaped(std::string_view utf8);

// A file name's bytes as UTF-8 text: valid UTF-8 stays, control characters
// show as their code page 866 glyphs, anything else becomes U+FFFD.
std::string nameText(std::string_view bytes);

// A file name as the page shows it: escaped, with a chance to break the line
// after each slash.
std::string pathText(std::string_view name);

// A real as the page shows it: up to six decimals without trailing zeros,
// exponent form for very large or very small magnitudes.
std::string realText(double v);

// A relative path's bytes as a link: every byte but letters, digits and
// "-_.~/" percent-encoded.
std::string linkTo(std::string_view path);

}  // namespace view
