// The pieces of markup that several of the pages' files share.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "framework/core/report.h"

namespace view {

// Printf into a string; only numbers are formatted this way.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char buffer[96];
  int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
  return std::string(buffer, n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

// Code page 866 bytes from the core, as escaped UTF-8 (converted as the
// other front ends convert them).
std::string fromCp866(std::string_view bytes);

// The palette colour of the verdict as the page's class.
std::string_view verdictClass(const core::report::Verdict& v);

// A table's cell, with an optional title; a row's header and its cells.
std::string cell(const std::string& text, const std::string& title = "");
std::string row(std::string_view label, const std::string& cells, std::string_view cls = {});

// The start of a page up to its <main>: no script, nothing from outside,
// the style sheet inline. `title` is escaped already.
std::string documentStart(const std::string& title);

}  // namespace view
