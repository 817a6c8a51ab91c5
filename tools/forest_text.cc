/*
 * Turns the test input's text into trees and back, allowing one exact spelling per forest.
 * parseStrict cuts the text into lines and hands each to numbersOfLine, which walks it once from
 * left to right against a table of fields and stops at the first rule broken. The reason is built
 * from the inside out: what is wrong, then the column in front of it, then the line number that
 * parseStrict adds.
 */
#include "tools/forest_text.h"

#include <cstdio>

namespace forest_text {

namespace {

struct Field {
  const char* name;
  int min, max;
};

// In the order of TreeLine's members, which parseStrict fills by position from values[0] to
// values[3].
constexpr Field treeFields[4] = {{"x", -maxCoordinate, maxCoordinate},
                                 {"y", -maxCoordinate, maxCoordinate},
                                 {"value", 0, maxValue},
                                 {"wood", 0, maxWood}};
constexpr Field countField = {"n", 1, fence::maxTrees};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A character as a reason names it: printable ones quoted, others by name
// or code.
std::string describe(char c) {
  // Without this a byte from 0x80 up could be negative where char is signed, and print as
  // 0xFFFFFFE9 instead of 0xE9.
  unsigned char u = static_cast<unsigned char>(c);
  if (u == '\r') return "CR";
  if (u == '\t') return "TAB";
  if (u == ' ') return "a space";
  if (u > ' ' && u < 127) return std::string("'") + c + "'";
  char code[16];
  std::snprintf(code, sizeof code, "byte 0x%02X", u);
  return code;
}

// A number as a reason quotes it: whole when short, else its first digits and
// its length, so that a reason stays one short line whatever the input holds.
std::string shown(std::string_view token) {
  constexpr std::size_t longest = 32;
  if (token.size() <= longest) return std::string(token);
  return std::string(token.substr(0, longest)) + "... (" + std::to_string(token.size()) + " bytes)";
}

// Quotes the token, not the value, because numbersOfLine stops computing the value of a long
// number early.
std::string rangeError(const Field& f, std::string_view token) {
  return f.name + std::string(" is ") + shown(token) + ", outside " + std::to_string(f.min) + ".." +
         std::to_string(f.max);
}

// Reads the numbers of one line (without its LF) in the strict format into
// `values`; returns the reason it breaks the format, prefixed by the column.
std::string numbersOfLine(std::string_view line, const Field* fields, int count, int* values) {
  std::size_t i = 0;
  auto at = [&](std::size_t column, const std::string& why) { return "column " + std::to_string(column + 1) + ": " + why; };
  for (int k = 0; k < count; ++k) {
    if (k > 0) {
      if (i == line.size())
        return at(i, "expected " + std::to_string(count) + " numbers, found " + std::to_string(k));
      ++i;  // the single space, checked after the number before it
    }
    // With k > 0 the skipped space was the last byte: "1 2 " ends here, while "1 2" already failed
    // the check above.
    if (i == line.size()) {
      if (line.empty()) return "empty line";
      return at(i, "expected " + std::to_string(count) + " numbers, found " + std::to_string(k) +
                       (k > 0 ? " and a space at the end of the line" : ""));
    }
    std::size_t start = i;
    if (line[i] == ' ') return at(i, k == 0 ? "space at the start of the line" : "two spaces in a row");
    if (line[i] == '+') return at(i, "plus sign before a number");
    bool negative = line[i] == '-';
    if (negative) ++i;
    std::size_t digits = i;
    while (i < line.size() && isDigit(line[i])) ++i;
    if (i == digits) return at(i, i < line.size() ? "expected a digit, found " + describe(line[i]) : "expected a digit");
    std::string_view token = line.substr(start, i - start);
    // A lone 0 passes, and the sign is not counted, so "-05" is refused like "05".
    if (i - digits > 1 && line[digits] == '0') return at(start, "leading zero in " + shown(token));
    if (i < line.size() && line[i] != ' ') {
      char c = line[i];
      if (c == '\r') return at(i, "CR before the line end (lines must end with LF alone)");
      if (c == '\t') return at(i, "TAB after a number (numbers are separated by single spaces)");
      return at(i, "expected a space or the line end after " + shown(token) + ", found " + describe(c));
    }
    long long v = 0;
    // Stops adding digits once v is past 1000000, so v stays at or below 10000009 and cannot
    // overflow however long the number is, yet still fails the range check.
    for (std::size_t d = digits; d < i && v <= 1000000; ++d) v = v * 10 + (line[d] - '0');
    // Must come before the range check, which would take -0 as a plain 0.
    if (negative && v == 0) return at(start, "minus sign before zero");
    if (negative) v = -v;
    if (v < fields[k].min || v > fields[k].max) return at(start, rangeError(fields[k], token));
    values[k] = static_cast<int>(v);
  }
  // The loop let only a space follow a number, so line[i] is a space here.
  if (i < line.size()) {
    if (i + 1 == line.size()) return at(i, "space at the end of the line");
    return at(i, "more than " + std::to_string(count) + (count == 1 ? " number" : " numbers") + " on the line");
  }
  return "";
}

}  // namespace

Parsed parseStrict(std::string_view text) {
  Parsed result;
  // Drops the trees read so far, so that a refused text gives an error and no trees.
  auto failAt = [&](int lineNo, const std::string& why) {
    result.trees.clear();
    result.error = "line " + std::to_string(lineNo) + ": " + why;
    return result;
  };
  if (text.empty()) {
    result.error = "empty input";
    return result;
  }
  std::size_t pos = 0;
  int lineNo = 0;
  // Starts at 0 so that the loop runs for the count's line, which then raises it: n = 3 makes four
  // passes.
  int n = 0;
  // The lines expected: n's line, then one per tree.
  for (int expected = 0; expected <= n; ++expected) {
    ++lineNo;
    if (pos == text.size())
      return failAt(lineNo, "end of the input, expected tree " + std::to_string(expected) + " of " + std::to_string(n));
    std::size_t end = text.find('\n', pos);
    bool ended = end != std::string_view::npos;
    std::string_view line = text.substr(pos, ended ? end - pos : std::string_view::npos);
    int values[4];
    std::string why = expected == 0 ? numbersOfLine(line, &countField, 1, values)
                                    : numbersOfLine(line, treeFields, 4, values);
    if (!why.empty()) return failAt(lineNo, why);
    // Checked after the numbers, so a broken last line reports its own fault first; past this
    // point `end` is a real position.
    if (!ended) return failAt(lineNo, "no LF at the end of the input");
    if (expected == 0) n = values[0];
    else result.trees.push_back({values[0], values[1], values[2], values[3]});
    pos = end + 1;
  }
  // Even one extra LF is refused here.
  if (pos < text.size()) return failAt(lineNo + 1, "data after the last tree");
  return result;
}

// Checks no limits: an empty forest gives "0", which parseStrict refuses.
std::string format(const std::vector<TreeLine>& trees) {
  std::string text = std::to_string(trees.size()) + "\n";
  for (const TreeLine& t : trees)
    text += std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.value) + " " +
            std::to_string(t.wood) + "\n";
  return text;
}

}  // namespace forest_text
