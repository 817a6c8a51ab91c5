/*
 * Exercises the low-level text helpers on their own: bounded texts and number formatting, code
 * page 866 literals and glyphs, UTF-8 decoding, character sets and the splitting of a command
 * line. The tests share no state and can run in any order. Most of them walk a table of inputs and
 * expected results, and stream the input or its description so that a failure names its case.
 */
#include "framework/text/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/charset.h"
#include "framework/platform/command_line.h"
#include "framework/text/cp866.h"
#include "framework/text/utf8.h"
#include "framework/text/cp866_literal.h"

// The two strings make 300 characters, so the join keeps all 200 of `a` and the first 55 of `b`,
// and drops the rest without an error. Appending to a full text leaves it as it was.
TEST(Text, KeepsTheFirst255CharactersOfWhatIsJoined) {
  std::string a(200, 'a'), b(100, 'b');
  Text t = join({a, b});
  EXPECT_EQ(t.size(), 255u);
  EXPECT_EQ(t.view(), a + std::string(55, 'b'));
  EXPECT_EQ(Text(std::string(255, 'x')).size(), 255u);
  EXPECT_EQ(Text(t).append('z').view(), t.view());
}

TEST(Text, IntToTextHasNoPlusSignLeadingZerosOrSpaces) {
  struct Case { std::int32_t value; const char* text; };
  // The first entry names its type so that the braced list has one to deduce. Both ends of the
  // 32-bit range are tried because the lowest value has no positive counterpart to take digits
  // from.
  for (Case c : {Case{0, "0"}, {7, "7"}, {-7, "-7"}, {100, "100"}, {2147483647, "2147483647"},
                 {-2147483647 - 1, "-2147483648"}})
    EXPECT_EQ(intToText(c.value).view(), c.text) << c.value;
}

TEST(Cp866, LiteralsBecomeCodePage866Bytes) {
  EXPECT_EQ("ОШИБКА"_cp866, "\x8E\x98\x88\x81\x8A\x80");
  // The lowercase letters lie in two runs, from 0xA0 and from 0xE0, so one fixed offset from
  // Unicode cannot serve them all.
  EXPECT_EQ("абвгдежзийклмноп"_cp866, "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF");
  EXPECT_EQ("рстуфхцчшщъыьэюя"_cp866, "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF");
  EXPECT_EQ("Ёё№"_cp866, "\xF0\xF1\xFC");
  EXPECT_EQ("ok \r\n"_cp866, "ok \r\n");
}

TEST(Cp866, EveryByteAboveAsciiHasItsOwnCharacter) {
  for (std::size_t a = 128; a < 256; ++a)
    for (std::size_t b = a + 1; b < 256; ++b) ASSERT_NE(cp866::glyphs[a], cp866::glyphs[b]) << a << " " << b;
}

TEST(Utf8, DecodesWellFormedCharactersAndRefusesEveryOtherForm) {
  struct Case {
    const char* what;
    std::string_view bytes;
    char32_t codePoint;
    std::size_t length;  // 0: refused
  };
  // A refused form must give code point 0 as well as length 0, so a decoded NUL differs from a
  // refusal only by its length of 1.
  const Case cases[] = {
      {"ASCII, the rest not read", "Ab", U'A', 1},
      {"NUL", std::string_view("\0", 1), 0, 1},
      {"two bytes", "\xD0\x96", U'\u0416', 2},
      {"three bytes", "\xE2\x96\x91", U'\u2591', 3},
      {"four bytes", "\xF0\x9F\x8C\xB2", U'\U0001F332', 4},
      {"the last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"empty", "", 0, 0},
      {"a stray continuation byte", "\x80", 0, 0},
      {"an invalid lead byte", "\xFF", 0, 0},
      {"cut short", "\xE2\x96", 0, 0},
      {"broken by an ASCII byte", "\xE2" "A\x91", 0, 0},
      {"overlong two bytes", "\xC0\xAF", 0, 0},
      {"overlong three bytes", "\xE0\x80\xAF", 0, 0},
      {"overlong four bytes", "\xF0\x80\x80\xAF", 0, 0},
      {"a surrogate", "\xED\xA0\x80", 0, 0},
      {"the last surrogate", "\xED\xBF\xBF", 0, 0},
      {"the code point before the surrogates", "\xED\x9F\xBF", U'\uD7FF', 3},
      {"the code point after the surrogates", "\xEE\x80\x80", U'\uE000', 3},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
  };
  for (const Case& c : cases) {
    utf8::Character got = utf8::decode(c.bytes);
    EXPECT_EQ(got.length, c.length) << c.what;
    EXPECT_EQ(got.codePoint, c.codePoint) << c.what;
  }
  static_assert(utf8::decode("\xD0\x96").codePoint == U'\u0416', "decodes at compile time");
}

TEST(CharSet, KeepsItsMembersAsRuns) {
  auto runs = [](const core::CharSet& set) {
    std::string text;
    for (int i = 0; i < set.rangeCount(); ++i)
      text += std::to_string(set.range(i).first) + "-" + std::to_string(set.range(i).last) + " ";
    return text;
  };
  EXPECT_EQ(runs(core::spaceChars), "9-10 13-13 32-32 ");
  EXPECT_EQ(runs(core::blankChars), "9-9 32-32 ");
  EXPECT_EQ(core::noChars.rangeCount(), 0);
  EXPECT_EQ(runs(core::CharSet().withRange('\0', '\xFF')), "0-255 ");
  EXPECT_EQ(runs(core::CharSet::of("\xFF\xFE")), "254-255 ");
  // Five letters with gaps between them make five runs. A count of -1 means there is no list of
  // ranges to walk, while membership must still be answered.
  EXPECT_EQ(core::CharSet::of("acegi").rangeCount(), -1);  // too many runs: tested byte by byte
  EXPECT_TRUE(core::CharSet::of("acegi").contains('i'));
}

TEST(CommandLine, WordsAtRunsOfControlCharactersAndSpaces) {
  using Words = std::vector<std::string>;
  struct Case { const char* line; Words words; };
  // The program's name is dropped first: a quoted name ends at its closing quote even with no
  // space after it, and one left unclosed takes the whole line.
  for (const Case& c : std::vector<Case>{
           {"fence-check.exe in out ans", {"in", "out", "ans"}},
           {"fence-check.exe\tin\t\t out \r\n ans  res ", {"in", "out", "ans", "res"}},
           {"\"C:\\Program Files\\fence-check.exe\" in out ans", {"in", "out", "ans"}},
           {"\"C:\\Judge\\fence-check.exe\"in out", {"in", "out"}},  // the name ends at its closing quote
           {"x.exe \"my file.txt\" out", {"\"my", "file.txt\"", "out"}},  // quotes mean nothing
           {"x.exe a\x01" "b\x1f" "c\x7f", {"a", "b", "c\x7f"}},
           {"x.exe", {}},
           {"\"unclosed name", {}},
           {"", {}},
       })
    EXPECT_EQ(commandLine::parameters(c.line), c.words) << c.line;
}
