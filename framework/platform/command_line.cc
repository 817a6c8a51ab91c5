/*
 * Cuts a raw command line in one left-to-right pass: `"C:\a b\c.exe" in.txt "x y"` gives `in.txt`,
 * `"x` and `y"`.
 */
#include "command_line.h"

namespace commandLine {
namespace {

// Without the cast, bytes from 128 up would be negative where char is signed, and would split
// words.
bool separates(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::vector<std::string> parameters(const char* line) {
  if (*line == '"') {
    ++line;
    while (*line != '\0' && *line != '"') ++line;
    if (*line == '"') ++line;
  } else {
    while (*line != '\0' && !separates(*line)) ++line;
  }
  std::vector<std::string> words;
  for (;;) {
    while (*line != '\0' && separates(*line)) ++line;
    if (*line == '\0') return words;
    const char* word = line;
    while (*line != '\0' && !separates(*line)) ++line;
    words.emplace_back(word, line);
  }
}

}  // namespace commandLine
