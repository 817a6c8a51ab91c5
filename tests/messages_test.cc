/*
 * Checks the English texts made from a verdict, a finding and the figures of a check: the line for
 * one finding, the notes for the jury and the message for the team. The helpers build each input
 * by hand, so no checker runs and no file is read. The stage in the figures decides how much the
 * notes show, while the reason comes from the finding alone. The texts follow what they are given
 * and do not work it out again, so a case may pair a finding with figures that would not lead to
 * it.
 */
#include "frontends/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/text/cp866.h"

namespace {

// The comment "c" is a marker: the expected texts below do not contain it, which shows that these
// messages leave the verdict's own comment out. With outputAtEnd true, an ok verdict stays ok.
core::report::Verdict verdict(int code) {
  return core::report::verdictFor(static_cast<core::ResultCode>(code), Text("c"), /*outputAtEnd=*/true);
}

// The sample's forest with a cut of value 12 and 4 trees against the jury's
// 10 and 4, its fence and its stated and true left-over wood.
messages::Figures at(fence::Stage stage, std::int32_t juryValue = 10, std::int32_t juryCount = 4, bool fits = true) {
  // The figures agree with each other: 34 - 32.66466227 = 1.33533773, and the stated 1.34 is about
  // 0.0047 away from that, inside the tolerance of 0.01. Tests that need another outcome change
  // the fields or pass another finding.
  messages::Figures f;
  f.stage = stage;
  f.cutValue = 12, f.cutCount = 4, f.cutWood = 34;
  f.juryValue = juryValue, f.juryCount = juryCount;
  f.fence = 32.66466227, f.fits = fits;
  f.stated = 1.34, f.left = 1.335337732, f.tolerance = 0.01;
  return f;
}

}  // namespace

namespace {
// Only the check matters to the texts tested here, so the other fields stay zero or empty.
fence::Finding found(fence::Check check) { return fence::Finding{check, 0, 0, {}}; }
}  // namespace

// Each finding's line names the verdict and the finding's reason; a
// verdict of partial credit, which this problem never gives, keeps to its
// name.
TEST(Messages, TheLineOfEachFinding) {
  struct Case {
    int code;
    fence::Check check;
    const char* line;
  };
  // The first element names Case so that the list's type can be deduced; the others can then be
  // bare braces. Some checks share a line on purpose, such as treeOutside and treeTwice, so the
  // line alone does not tell which check failed. Check none adds no reason and leaves just the
  // verdict's name, as does code 9, even with a finding that has a reason of its own.
  for (const Case& c : {
           Case{0, fence::Check::accepted, "Accepted"},
           {1, fence::Check::treeOutside, "Wrong answer: a tree number is outside the forest or named twice"},
           {1, fence::Check::treeTwice, "Wrong answer: a tree number is outside the forest or named twice"},
           {1, fence::Check::valueAboveJury, "Wrong answer: a cut of less value exists"},
           {1, fence::Check::countAboveJury, "Wrong answer: the same value can be cut with fewer trees"},
           {1, fence::Check::fenceTooLong, "Wrong answer: the wood of the felled trees is too short for the fence"},
           {1, fence::Check::woodOff, "Wrong answer: the stated left-over wood is off by more than the tolerance"},
           {2, fence::Check::noOutput, "Presentation error: there is no output"},
           {2, fence::Check::cutMalformed, "Presentation error: the list of trees to fell is malformed"},
           {2, fence::Check::woodMalformed, "Presentation error: the left-over wood is missing or not a number"},
           {2, fence::Check::moreAfterAnswer, "Presentation error: something follows the answer"},
           {5, fence::Check::unopenable, "Checker failure: the files could not be opened as given"},
           {5, fence::Check::inputFaulty, "Checker failure: the test input is faulty"},
           {5, fence::Check::tooManyTrees, "Checker failure: the test input is faulty"},
           {5, fence::Check::answerFaulty, "Checker failure: the jury's answer is faulty"},
           {5, fence::Check::juryTreeOutside, "Checker failure: the jury's answer is faulty"},
           {5, fence::Check::valueBelowJury, "Checker failure: the cut is better than the jury's"},
           {5, fence::Check::countBelowJury, "Checker failure: the cut is better than the jury's"},
           {5, fence::Check::outputUnreadable, "Checker failure: the output could not be read"},
           {5, fence::Check::none, "Checker failure"},
           {9, fence::Check::woodOff, "Partial credit"},
       })
    EXPECT_EQ(fence::findingLine(verdict(c.code), found(c.check)), c.line) << c.line;
}

// The notes hold only the figures the check had reached.
TEST(Messages, JuryNotesGrowWithTheStage) {
  // The pieces are joined below in the order in which the stages unlock them. The cut's line has
  // no line end of its own, because the jury's figures may still follow on the same line.
  const std::string cut = "Cut: value 12, 4 trees";
  const std::string jury = "; jury: value 10, 4 trees\n";
  const std::string fence = "Wood of the cut: 34; fence length: 32.66466227 (fits)\n";
  const std::string wood = "Left-over wood: stated 1.34, true 1.335337732, tolerance 0.01\n";
  // While the cut is still being read, no figure is known, so the finding stands alone.
  EXPECT_EQ(messages::juryNotes(verdict(2), found(fence::Check::cutMalformed), at(fence::Stage::readingCut)),
            "Presentation error: the list of trees to fell is malformed\n");
  // The cut is known here but the jury's is not, so the line ends after the cut.
  EXPECT_EQ(messages::juryNotes(verdict(5), found(fence::Check::juryTreeOutside), at(fence::Stage::readingJury)),
            "Checker failure: the jury's answer is faulty\n" + cut + "\n");
  // From testing the cut onwards, the jury's figures and the fence are shown; reading the wood
  // adds nothing, as the stated value is not known until it has been read.
  EXPECT_EQ(messages::juryNotes(verdict(1), found(fence::Check::valueAboveJury), at(fence::Stage::testingCut)),
            "Wrong answer: a cut of less value exists\n" + cut + jury + fence);
  EXPECT_EQ(messages::juryNotes(verdict(2), found(fence::Check::woodMalformed), at(fence::Stage::readingWood)),
            "Presentation error: the left-over wood is missing or not a number\n" + cut + jury + fence);
  // Only the last stage has the stated and true wood to show.
  EXPECT_EQ(messages::juryNotes(verdict(1), found(fence::Check::woodOff), at(fence::Stage::finishing)),
            "Wrong answer: the stated left-over wood is off by more than the tolerance\n" + cut + jury + fence + wood);
  messages::Figures tooLong = at(fence::Stage::testingCut, 12, 4, false);
  // One tree checks the singular, "1 tree". The words "too long" come from the flag passed as
  // false, although 34 is more than the fence length.
  tooLong.cutCount = 1;
  EXPECT_EQ(messages::juryNotes(verdict(1), found(fence::Check::fenceTooLong), tooLong),
            "Wrong answer: the wood of the felled trees is too short for the fence\n"
            "Cut: value 12, 1 tree; jury: value 12, 4 trees\n"
            "Wood of the cut: 34; fence length: 32.66466227 (too long)\n");
}

// A stated wood far out of range stays short.
TEST(Messages, JuryNotesStayShortForHugeFigures) {
  // The finishing stage prints every line, so the length limit covers the longest form of the
  // notes.
  messages::Figures f = at(fence::Stage::finishing);
  f.stated = 1e300;
  // Written as a subtraction because 2147483648 does not fit an int. This is the longest 32-bit
  // value in print, with 11 characters.
  f.cutValue = f.juryValue = -2147483647 - 1;
  std::string notes = messages::juryNotes(verdict(1), found(fence::Check::woodOff), f);
  // In fixed notation 1e300 would take 301 digits before the point, and the notes would exceed the
  // limit. The comma in the search below shows that the number ends right after its exponent.
  EXPECT_LT(notes.size(), 400u);
  EXPECT_NE(notes.find("stated 1e+300,"), std::string::npos) << notes;
}

// For contestants: the description and the finding, no figure.
TEST(Messages, TeamMessageHasNoFigure) {
  // The first line is the verdict's short form and description, the second the finding's line. The
  // comment "c" is absent, since a verdict's comment can carry figures.
  EXPECT_EQ(messages::teamMessage(verdict(1), found(fence::Check::valueAboveJury)),
            "WA Неверный ответ\nWrong answer: a cut of less value exists\n");
  EXPECT_EQ(messages::teamMessage(verdict(0), found(fence::Check::accepted)), "ok\nAccepted\n");
  EXPECT_EQ(messages::teamMessage(verdict(5), found(fence::Check::valueBelowJury)),
            "ОШИБКА\nChecker failure: the cut is better than the jury's\n");
}
