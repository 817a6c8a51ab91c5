/*
 * Pins the strict reading of a forest from text: parseStrict either returns the trees or one
 * message that says what is wrong and where. The first test runs a table of texts against complete
 * messages, the second checks the numbers of a valid text, and the third feeds the output of
 * format back to parseStrict. The tests share no state, and the rows of the table are independent
 * of one another.
 */
#include "tools/forest_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using forest_text::parseStrict;
using forest_text::TreeLine;

// One row of the table; what labels the row when an expectation fails.
struct Case {
  const char* what;
  std::string text;
  std::string error;  // empty: the text is valid
};

// Where a text breaks several rules, the rows fix which one is named. "15" is refused for its
// count before any tree is looked for. Once n trees are read, whatever follows is data after the
// last tree, so an empty line there is not reported as one, though it is between trees. A CR after
// a number gets the same message whether an LF follows or not.
TEST(ParseStrict, AcceptsExactlyTheStatementsFormat) {
  // Lines and columns count from 1. A range error points at the number's first character, column 5
  // for the value in "0 0 -1 0"; a stray byte is pointed at directly, the x of "1 2 3 4x" at
  // column 8; a missing number is reported just past the text, column 6 for "1 2 3". The NUL row
  // passes its length, 11, because a string made from the bare literal would end at the NUL. The
  // byte order mark is a literal of its own, as the 1 after it would otherwise be read into the
  // hex escape.
  const std::vector<Case> cases = {
      // valid
      {"one tree", "1\n0 0 0 0\n", ""},
      {"the limits", "2\n-10000 10000 10000 0\n10000 -10000 0 10000\n", ""},
      {"fourteen trees", "14\n" + [] { std::string s; for (int i = 0; i < 14; ++i) s += "1 2 3 4\n"; return s; }(), ""},
      {"negative numbers", "1\n-5 -17 3 4\n", ""},
      {"coincident trees", "2\n3 3 1 1\n3 3 1 1\n", ""},
      // counts
      {"empty file", "", "empty input"},
      {"n zero", "0\n", "line 1: column 1: n is 0, outside 1..14"},
      {"n fifteen", "15\n", "line 1: column 1: n is 15, outside 1..14"},
      {"negative n", "-1\n", "line 1: column 1: n is -1, outside 1..14"},
      {"fewer trees than n", "2\n1 2 3 4\n", "line 3: end of the input, expected tree 2 of 2"},
      {"only n", "1\n", "line 2: end of the input, expected tree 1 of 1"},
      {"more trees than n", "1\n1 2 3 4\n1 2 3 4\n", "line 3: data after the last tree"},
      {"three numbers on a line", "1\n1 2 3\n", "line 2: column 6: expected 4 numbers, found 3"},
      {"five numbers on a line", "1\n1 2 3 4 5\n", "line 2: column 8: more than 4 numbers on the line"},
      {"two numbers on n's line", "1 1\n1 2 3 4\n", "line 1: column 2: more than 1 number on the line"},
      {"tree on n's line", "1 0 0 0 0\n", "line 1: column 2: more than 1 number on the line"},
      // ranges
      {"x too small", "1\n-10001 0 0 0\n", "line 2: column 1: x is -10001, outside -10000..10000"},
      {"y too large", "1\n0 10001 0 0\n", "line 2: column 3: y is 10001, outside -10000..10000"},
      {"negative value", "1\n0 0 -1 0\n", "line 2: column 5: value is -1, outside 0..10000"},
      {"value too large", "1\n0 0 10001 0\n", "line 2: column 5: value is 10001, outside 0..10000"},
      {"negative wood", "1\n0 0 0 -3\n", "line 2: column 7: wood is -3, outside 0..10000"},
      {"wood too large", "1\n0 0 0 10001\n", "line 2: column 7: wood is 10001, outside 0..10000"},
      {"a huge number", "1\n0 0 0 99999999999999999999\n",
       "line 2: column 7: wood is 99999999999999999999, outside 0..10000"},
      // separators
      {"two spaces", "1\n1  2 3 4\n", "line 2: column 3: two spaces in a row"},
      {"leading space", "1\n 1 2 3 4\n", "line 2: column 1: space at the start of the line"},
      {"leading space before n", " 1\n1 2 3 4\n", "line 1: column 1: space at the start of the line"},
      {"trailing space", "1\n1 2 3 4 \n", "line 2: column 8: space at the end of the line"},
      {"trailing space after n", "1 \n1 2 3 4\n", "line 1: column 2: space at the end of the line"},
      {"space before the last number is missing", "1\n1 2 3 \n", "line 2: column 7: expected 4 numbers, found 3 and a space at the end of the line"},
      {"TAB", "1\n1\t2 3 4\n", "line 2: column 2: TAB after a number (numbers are separated by single spaces)"},
      {"empty line among the trees", "2\n1 2 3 4\n\n1 2 3 4\n", "line 3: empty line"},
      {"empty line at the end", "1\n1 2 3 4\n\n", "line 3: data after the last tree"},
      {"empty first line", "\n1\n1 2 3 4\n", "line 1: empty line"},
      // line ends
      {"CR LF", "1\r\n1 2 3 4\r\n", "line 1: column 2: CR before the line end (lines must end with LF alone)"},
      {"CR LF on a tree", "1\n1 2 3 4\r\n", "line 2: column 8: CR before the line end (lines must end with LF alone)"},
      {"lone CR", "1\r1 2 3 4\n", "line 1: column 2: CR before the line end (lines must end with LF alone)"},
      {"no final LF", "1\n1 2 3 4", "line 2: no LF at the end of the input"},
      {"no LF after n", "1", "line 1: no LF at the end of the input"},
      // number syntax
      {"leading zero", "1\n007 2 3 4\n", "line 2: column 1: leading zero in 007"},
      {"leading zero of n", "01\n1 2 3 4\n", "line 1: column 1: leading zero in 01"},
      {"negative leading zero", "1\n-05 2 3 4\n", "line 2: column 1: leading zero in -05"},
      {"zero twice", "1\n00 2 3 4\n", "line 2: column 1: leading zero in 00"},
      {"plus sign", "1\n+1 2 3 4\n", "line 2: column 1: plus sign before a number"},
      {"minus zero", "1\n-0 2 3 4\n", "line 2: column 1: minus sign before zero"},
      {"minus alone", "1\n- 2 3 4\n", "line 2: column 2: expected a digit, found a space"},
      {"minus at the line end", "1\n1 2 3 -\n", "line 2: column 8: expected a digit"},
      {"two minus signs", "1\n--1 2 3 4\n", "line 2: column 2: expected a digit, found '-'"},
      {"decimal point", "1\n1.5 2 3 4\n", "line 2: column 2: expected a space or the line end after 1, found '.'"},
      {"hexadecimal", "1\n$7F 2 3 4\n", "line 2: column 1: expected a digit, found '$'"},
      {"a letter", "1\n1 2 3 4x\n", "line 2: column 8: expected a space or the line end after 4, found 'x'"},
      {"a word", "one\n", "line 1: column 1: expected a digit, found 'o'"},
      // binary bytes and trailing data
      {"NUL", std::string("1\n1 2\0 3 4\n", 11), "line 2: column 4: expected a space or the line end after 2, found byte 0x00"},
      {"byte 26", "1\n1 2 3 4\n\x1a", "line 3: data after the last tree"},
      {"byte 255", "1\n\xff 2 3 4\n", "line 2: column 1: expected a digit, found byte 0xFF"},
      {"UTF-8 byte order mark", "\xef\xbb\xbf" "1\n1 2 3 4\n", "line 1: column 1: expected a digit, found byte 0xEF"},
      {"text after the last tree", "1\n1 2 3 4\nthe end\n", "line 3: data after the last tree"},
  };
  for (const Case& c : cases) {
    forest_text::Parsed parsed = parseStrict(c.text);
    // Whole messages are compared, so a number must be quoted as written: 99999999999999999999
    // does not fit in 64 bits, yet is expected digit for digit.
    EXPECT_EQ(parsed.error, c.error) << c.what;
    // An error and trees exclude each other. "2\n1 2 3 4\n" has one good tree before its fault,
    // and still no tree may be returned.
    if (c.error.empty()) EXPECT_FALSE(parsed.trees.empty()) << c.what;
    else EXPECT_TRUE(parsed.trees.empty()) << c.what;
  }
}

TEST(ParseStrict, ReadsTheTrees) {
  forest_text::Parsed parsed = parseStrict("2\n-3 4 5 6\n10000 -10000 0 10000\n");
  // Stops here on an error, since the comparison of trees would then say nothing useful.
  ASSERT_EQ(parsed.error, "");
  // The first tree has four different numbers, so two swapped fields would show.
  EXPECT_EQ(parsed.trees, (std::vector<TreeLine>{{-3, 4, 5, 6}, {10000, -10000, 0, 10000}}));
}

TEST(ParseStrict, ReadsWhatFormatWrites) {
  std::vector<TreeLine> trees = {{0, 0, 0, 0}, {-10000, 10000, 10000, 10000}, {7, -7, 1, 2}};
  // The written form is pinned by itself because a mistake shared by format and parseStrict could
  // pass the round trip below.
  EXPECT_EQ(forest_text::format(trees), "3\n0 0 0 0\n-10000 10000 10000 10000\n7 -7 1 2\n");
  EXPECT_EQ(parseStrict(forest_text::format(trees)).trees, trees);
}

}  // namespace
