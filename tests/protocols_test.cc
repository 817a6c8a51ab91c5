/*
 * Checks how one verdict becomes what different judging systems read: exit code, standard output,
 * standard error, score and messages. Most tests run a table of verdict codes through one
 * converter and build the expected line with verdictLine, whose own text the first test pins; a
 * fault in that text shows there and not in the tables. In the tables, codes below 0 and from 6 up
 * are partial credit worth the code less 6 points, so 6 gives 0 and 127 gives 121. Some systems
 * take those points as they are, others hold them to 0..100.
 */
#include "frontends/protocols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/text/cp866.h"
#include "framework/text/cp866_literal.h"

using core::report::verdictFor;

namespace {

// The output counts as read to its end, so code 0 stays ok. The cases that need a text of their
// own pass it as bytes of code page 866, not as UTF-8.
core::report::Verdict verdict(int code, std::string_view comment = "c") {
  return verdictFor(static_cast<core::ResultCode>(code), Text(comment), /*outputAtEnd=*/true);
}

}  // namespace

// The length 6 is given for the control bytes because the NUL among them would otherwise end the
// string early.
TEST(Protocols, VerdictLineIsUtf8WithGlyphsForControlBytes) {
  EXPECT_EQ(protocols::verdictLine(verdict(1, "Забор построить нельзя"_cp866)),
            "WA Неверный ответ Забор построить нельзя");
  // CR, LF, TAB, ESC, NUL and DEL cannot break the line or drive a terminal.
  EXPECT_EQ(protocols::verdictLine(verdict(2, std::string_view("\r\n\t\x1b\0\x7f", 6))),
            "PE Неверный формат вывода ♪◙○←␀⌂");
  // With keepLineEnds the CR and LF pass through as they are, but other control bytes still become
  // glyphs.
  EXPECT_EQ(cp866::toUtf8("a\r\nb\x01", /*keepLineEnds=*/true), "a\r\nb☺");
}

// Exit code 42 accepts and 43 rejects in this format; partial credit also exits with 42 and tells
// its worth through the score, which may be negative: -128 gives -134.
TEST(Protocols, PackageFormatExitCodesScoreAndMessages) {
  // An empty score means that none is given, which differs from the "0\n" of code 6.
  struct Case { int code; int exit; const char* score; bool toStandardError; };
  for (Case c : {Case{0, 42, "", false}, {1, 43, "", false}, {2, 43, "", false}, {3, 5, "", true},
                 {5, 5, "", true}, {6, 42, "0\n", false}, {7, 42, "1\n", false}, {127, 42, "121\n", false},
                 {-1, 42, "-7\n", false}, {-128, 42, "-134\n", false}}) {
    protocols::PackageFormat p = protocols::packageFormat(verdict(c.code), "notes\n", "team\n");
    std::string line = protocols::verdictLine(verdict(c.code)) + "\n";
    EXPECT_EQ(p.exitCode, c.exit) << c.code;
    EXPECT_EQ(p.score, c.score) << c.code;
    // The judges get the verdict's line and then the notes; the contestants' text passes through
    // unchanged, without that line.
    EXPECT_EQ(p.judgeMessage, line + "notes\n") << c.code;
    EXPECT_EQ(p.teamMessage, "team\n") << c.code;
    // Only the failures, codes 3 and 5, repeat the line on standard error; for the rest it must
    // stay empty.
    EXPECT_EQ(p.standardError, c.toStandardError ? line : "") << c.code;
  }
}

TEST(Protocols, ExitCodesOfPolygonAndEjudge) {
  // The two systems number the verdicts differently: a wrong answer is 1 against 5, a presentation
  // error 2 against 4. Codes 3, 4 and 5 fall together as a failure, 3 against 6.
  struct Case { int code; int polygon; int ejudge; const char* points; };
  for (Case c : {Case{0, 0, 0, ""}, {1, 1, 5, ""}, {2, 2, 4, ""}, {3, 3, 6, ""}, {4, 3, 6, ""}, {5, 3, 6, ""},
                 {6, 7, 7, "points 0 "}, {7, 7, 7, "points 1 "}, {127, 7, 7, "points 121 "},
                 {-1, 7, 7, "points -7 "}}) {
    // Points come before the verdict's line and are not held to a range, so 127 gives "points 121
    // " and -1 gives "points -7 ".
    std::string line = c.points + protocols::verdictLine(verdict(c.code)) + "\n";
    // One function serves both systems and only the table of codes differs, so standard error must
    // come out the same.
    protocols::ExitCode p = protocols::exitCode(verdict(c.code), protocols::polygonCodes);
    protocols::ExitCode e = protocols::exitCode(verdict(c.code), protocols::ejudgeCodes);
    EXPECT_EQ(p.exitCode, c.polygon) << c.code;
    EXPECT_EQ(e.exitCode, c.ejudge) << c.code;
    EXPECT_EQ(p.standardError, line) << c.code;
    EXPECT_EQ(e.standardError, line) << c.code;
  }
  // ok with output left over is a presentation error; a failure keeps its comment.
  EXPECT_EQ(
      protocols::exitCode(core::report::verdictFor(core::ResultCode::ok, Text("c"), false), protocols::polygonCodes)
          .exitCode,
      2);
  EXPECT_EQ(protocols::exitCode(verdict(5, "Решение лучше, чем у жюри"_cp866), protocols::polygonCodes).standardError,
            "ОШИБКА Решение лучше, чем у жюри\n");
}

TEST(Protocols, DmojExitCodesFeedbackAndShare) {
  // Partial credit's share held to 0..100 hundredths, as DMOJ takes only 0..1.
  struct Case { int code; int exit; const char* share; };
  // Code 56 is worth 50 and prints 50/100; 127 would be 121 and is cut to 100, and -1 would be -7
  // and is raised to 0.
  for (Case c : {Case{0, 0, ""}, {1, 1, ""}, {2, 2, ""}, {6, 7, "partial 0/100\n"}, {56, 7, "partial 50/100\n"},
                 {127, 7, "partial 100/100\n"}, {-1, 7, "partial 0/100\n"}}) {
    protocols::Dmoj d = protocols::dmoj(verdict(c.code), "finding");
    EXPECT_EQ(d.exitCode, c.exit) << c.code;
    EXPECT_EQ(d.standardOutput, "finding") << c.code;
    EXPECT_EQ(d.standardError, c.share + protocols::verdictLine(verdict(c.code)) + "\n") << c.code;
  }
  // The feedback is the finding alone; a failure also says what failed.
  protocols::Dmoj wrong = protocols::dmoj(verdict(1, "Решение не оптимально (можно срубить ценности 10 вместо 12)"_cp866),
                                          "Wrong answer: a cut of less value exists");
  // The figures 10 and 12 stand in the verdict's comment, so they may appear on standard error but
  // not in the feedback.
  EXPECT_EQ(wrong.standardOutput, "Wrong answer: a cut of less value exists");
  EXPECT_EQ(wrong.standardError, "WA Неверный ответ Решение не оптимально (можно срубить ценности 10 вместо 12)\n");
  protocols::Dmoj failure =
      protocols::dmoj(verdict(5, "Решение лучше, чем у жюри"_cp866), "Checker failure: the cut is better than the jury's");
  EXPECT_EQ(failure.exitCode, 3);
  // The verdict's line follows the finding here without a line end, unlike on standard error.
  EXPECT_EQ(failure.standardOutput, "Checker failure: the cut is better than the jury's\nОШИБКА Решение лучше, чем у жюри");
  EXPECT_EQ(failure.standardError, "ОШИБКА Решение лучше, чем у жюри\n");
}

TEST(Protocols, CmsScoresAndOutcomes) {
  // A wrong answer exits with 0 as well: the score on standard output carries the result, and
  // another exit code means that the checker failed.
  struct Case { int code; int exit; const char* score; const char* outcome; };
  // Partial credit has two decimals, so 13, worth 7, is "0.07" and not "0.7"; 106 is exactly the
  // full 100, and 127 is cut down to it.
  for (Case c : {Case{0, 0, "1.0\n", "translate:success\n"}, {1, 0, "0.0\n", "translate:wrong\n"},
                 {2, 0, "0.0\n", "translate:wrong\n"}, {6, 0, "0.00\n", "translate:partial\n"},
                 {56, 0, "0.50\n", "translate:partial\n"}, {13, 0, "0.07\n", "translate:partial\n"},
                 {106, 0, "1.00\n", "translate:partial\n"}, {127, 0, "1.00\n", "translate:partial\n"},
                 {-1, 0, "0.00\n", "translate:partial\n"}}) {
    protocols::Cms r = protocols::cms(verdict(c.code));
    EXPECT_EQ(r.exitCode, c.exit) << c.code;
    EXPECT_EQ(r.standardOutput, c.score) << c.code;
    // Compares the first two lines only. The outcome includes its own line end, so the search
    // starts just past it and finds the end of the second line: for "translate:wrong\n" it starts
    // at index 16.
    EXPECT_EQ(r.standardError.substr(0, r.standardError.find('\n', std::strlen(c.outcome)) + 1),
              std::string(c.outcome) + "ADMIN_MESSAGE: " + protocols::verdictLine(verdict(c.code)) + "\n")
        << c.code;
  }
  // Each line of the jury's notes on an ADMIN_MESSAGE line of its own.
  std::string notes = "Wrong answer: a cut of less value exists\nCut: value 12, 4 trees; jury: value 10, 4 trees\n"
                      "Wood of the cut: 28; fence length: 25.5 (fits)\n";
  // The notes end with a line end, which must not produce an empty ADMIN_MESSAGE after the last
  // line.
  EXPECT_EQ(protocols::cms(verdict(1, "x"), notes).standardError,
            "translate:wrong\nADMIN_MESSAGE: WA Неверный ответ x\n"
            "ADMIN_MESSAGE: Wrong answer: a cut of less value exists\n"
            "ADMIN_MESSAGE: Cut: value 12, 4 trees; jury: value 10, 4 trees\n"
            "ADMIN_MESSAGE: Wood of the cut: 28; fence length: 25.5 (fits)\n");
  // Notes whose last line has no LF: taken whole, and the loop ends.
  for (auto [given, lines] : {std::pair{"Accepted\nCut: value 1", "Accepted\nADMIN_MESSAGE: Cut: value 1\n"},
                              {"Accepted", "Accepted\n"},
                              {"a\n\nb", "a\nADMIN_MESSAGE: \nADMIN_MESSAGE: b\n"}})
    EXPECT_EQ(protocols::cms(verdict(0, "x"), given).standardError,
              std::string("translate:success\nADMIN_MESSAGE: ok x\nADMIN_MESSAGE: ") + lines)
        << given;
  // A failure prints no score, outcome or ADMIN_MESSAGE, only the plain verdict's line.
  protocols::Cms failure = protocols::cms(verdict(5, "Решение лучше, чем у жюри"_cp866));
  EXPECT_EQ(failure.exitCode, 5);
  EXPECT_EQ(failure.standardOutput, "");
  EXPECT_EQ(failure.standardError, "ОШИБКА Решение лучше, чем у жюри\n");
}

TEST(Protocols, CmsRefusesControlCharactersAndU007FToU00BF) {
  // Values at the ends of the refused ranges and inside them; the line feed is refused although
  // TAB, just below it, passes.
  for (char32_t c : {U'\x00', U'\x08', U'\x0A', U'\x1F', U'\x7F', U'\xA0', U'\xB6', U'\xBF'})
    EXPECT_EQ(protocols::cmsSafe(c), U'?') << static_cast<unsigned>(c);
  // The neighbours just outside those ranges must come back unchanged, as must Cyrillic letters
  // and U+263A, the glyph of byte 1.
  for (char32_t c : {U'\x09', U'\x20', U'\x7E', U'\xC0', U'\x263A', U'\x0416'})
    EXPECT_EQ(protocols::cmsSafe(c), c) << static_cast<unsigned>(c);
  // The glyphs of bytes 20 and 21 and of F8, FA, FD and FF fall in that range.
  EXPECT_EQ(protocols::cms(verdict(1, "\x14\x15\xf8\xfa\xfd\xff\x01"), "Wrong answer\n").standardError,
            "translate:wrong\nADMIN_MESSAGE: WA Неверный ответ ??????☺\nADMIN_MESSAGE: Wrong answer\n");
}

TEST(Protocols, ProgramNameIsTheLastPathComponent) {
  EXPECT_EQ(protocols::programName("/usr/bin/fence-validator"), "fence-validator");
  // A backslash separates folders as well as a slash does, and the extension stays part of the
  // name.
  EXPECT_EQ(protocols::programName("C:\\judge\\fence-validator.exe"), "fence-validator.exe");
  // With no separator the whole text is the name.
  EXPECT_EQ(protocols::programName("fence-validator"), "fence-validator");
}
