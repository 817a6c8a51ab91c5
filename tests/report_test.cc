/*
 * Pins down what a result code, a comment and the at-end flag turn into: a verdict from
 * verdictFor, and from that verdict the exit code and the result file's text, while commentLine
 * works from comment text alone. The tests build their verdicts afresh and share only one constant
 * comment, so they can run in any order. Expected Russian texts pass through the _cp866 literal,
 * so they are compared as bytes in that encoding.
 */
#include "framework/core/report.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/text/cp866_literal.h"

using core::report::Verdict;
using core::report::verdictFor;

namespace {
const Text comment("c");
}

// Code 0 with the end not reached becomes 2, yet has a colour of its own, 11, where a code of 2
// given outright has 12. Codes 3 and 4 both end as 5 and count as failed.
TEST(Verdict, NamedCodes) {
  struct Case { int code; bool atEnd; int finalCode; int colour; std::string_view description; bool failed; };
  for (Case c : {Case{0, true, 0, 10, "ok", false},
                 {0, false, 2, 11, "PE Неверный формат вывода"_cp866, false},
                 {1, true, 1, 12, "WA Неверный ответ"_cp866, false},
                 {2, true, 2, 12, "PE Неверный формат вывода"_cp866, false},
                 {3, true, 5, 12, "ОШИБКА"_cp866, true},
                 {4, true, 5, 12, "ОШИБКА"_cp866, true},
                 {5, true, 5, 12, "ОШИБКА"_cp866, true}}) {
    core::report::Verdict v = verdictFor(static_cast<core::ResultCode>(c.code), comment, c.atEnd);
    EXPECT_EQ(core::numberOf(v.code), c.finalCode) << c.code;
    EXPECT_EQ(v.colour, c.colour) << c.code;
    EXPECT_EQ(v.description.view(), c.description) << c.code;
    EXPECT_EQ(v.failed, c.failed) << c.code;
  }
}

TEST(Verdict, ReplacedComments) {
  EXPECT_EQ(core::report::verdictFor(core::ResultCode::ok, comment, true).comment.view(), "c");
  EXPECT_EQ(core::report::verdictFor(core::ResultCode::ok, comment, false).comment.view(),
            "Лишняя информация в выходном файле"_cp866);
  EXPECT_EQ(core::report::verdictFor(static_cast<core::ResultCode>(3), comment, true).comment.view(),
            "Неверный код результата проверки"_cp866);
  EXPECT_EQ(core::report::verdictFor(static_cast<core::ResultCode>(4), comment, true).comment.view(),
            "Неверный код результата проверки"_cp866);
  EXPECT_EQ(core::report::verdictFor(core::ResultCode::fail, comment, true).comment.view(), "c");
}

TEST(Verdict, PartialCreditForEveryOtherCode) {
  for (int code = -128; code <= 127; ++code) {
    if (code >= 0 && code <= 5) continue;
    core::report::Verdict v = verdictFor(static_cast<core::ResultCode>(code), comment, true);
    // The points are the code less 6, and 6 itself shows none: 7 gives PC1, -1 gives PC-7.
    std::string points = code == 6 ? "" : std::to_string(code - 6);
    EXPECT_EQ(v.description.view(), "PC" + points + std::string(" Частично верный ответ"_cp866)) << code;
    EXPECT_EQ(v.colour, 14);
    EXPECT_EQ(core::numberOf(v.code), code);
    EXPECT_FALSE(v.failed);
    // A negative code wraps into the range of an exit status: -1 becomes 255 and -128 becomes 128.
    EXPECT_EQ(core::report::exitCode(v, false), (code + 256) % 256);
    EXPECT_EQ(core::report::exitCode(v, true), 0);
  }
}

TEST(Verdict, ExitCodes) {
  for (int code = 0; code <= 5; ++code) {
    core::report::Verdict v = verdictFor(static_cast<core::ResultCode>(code), comment, true);
    int onConsole = code >= 3 ? 5 : code;
    EXPECT_EQ(core::report::exitCode(v, false), onConsole) << code;
    // With the second argument true, only a failure keeps a nonzero exit code.
    EXPECT_EQ(core::report::exitCode(v, true), code >= 3 ? 5 : 0) << code;
  }
  EXPECT_EQ(core::report::exitCode(verdictFor(core::ResultCode::ok, comment, false), false), 2);
}

TEST(ResultFile, ThreeLinesEndedByCrLf) {
  core::report::Verdict v = verdictFor(static_cast<core::ResultCode>(-1), Text("x y"), true);
  EXPECT_EQ(core::report::resultFileText(v), ".Result Number = -1\r\n.Result Description = PC-7" +
                                                 std::string(" Частично верный ответ"_cp866) +
                                                 "\r\n.Check Comments = x y\r\n");
}

TEST(CommentLine, CutAt255Characters) {
  // What follows the comment's characters, and how many of them remain.
  struct Case { std::size_t length; std::size_t shown; const char* tail; };
  // The line holds at most 255 characters, counting the leading space: 251 fit with the whole tail
  // (1 + 251 + 3), 252 lose the line feed, and at 255 the comment itself loses one.
  for (Case c : {Case{1, 1, " \r\n"}, {251, 251, " \r\n"}, {252, 252, " \r"}, {253, 253, " "}, {254, 254, ""},
                 {255, 254, ""}}) {
    Text line = core::report::commentLine(Text(std::string(c.length, 'x')));
    std::string expected(1, ' ');
    expected.append(c.shown, 'x').append(c.tail);
    EXPECT_EQ(line.view(), expected) << c.length;
  }
  EXPECT_EQ(core::report::commentLine(Text("a\r\nb")).view(), " a\r\nb \r\n");
}
