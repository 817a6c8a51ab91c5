/*
 * Checks the texts built from a verdict and the record of a judging: the one-line finding, the
 * jury's notes and the message for contestants. The helper `at` makes a record that stopped at a
 * chosen step, and the notes made from it are compared with pieces of expected text. Verdict codes
 * and findings are paired by hand here, so a new case must keep the two in agreement unless a
 * mismatch is its point, as with code 9. Figures belong to the jury's notes alone; the
 * contestants' message must stay without them.
 */
#include "frontends/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/text/cp866.h"

namespace {

// The comment is a fixed "c", so a test would show it if it leaked into a text that should not
// carry it. The output counts as read to its end, because an ok verdict with output left over
// turns into a presentation error.
core::report::Verdict verdict(int code) {
  return core::report::verdictFor(static_cast<core::ResultCode>(code), Text("c"), /*outputAtEnd=*/true);
}

// The value is the digits times ten to the exponent: "134" with -2 is 1.34. The conversion's
// result is dereferenced unchecked, so pass only digits that convert.
Real real(std::string_view digits, std::int64_t exponent) { return *realFromDecimal(digits, exponent); }

// The sample's forest with a cut of value 12 and 4 trees against the jury's
// 10 and 4, its fence and its stated and true left-over wood: the steps
// before `at` held, `at` with the outcome given, the rest not reached.
fence::Record at(fence::Step step, fence::Outcome outcome, fence::Check check) {
  fence::Record r;
  // Steps after `step` keep the outcome a new Record starts with, which the notes print as "not
  // reached".
  for (int i = 0; i < static_cast<int>(step); ++i) r.outcome[i] = fence::Outcome::held;
  r.outcome[static_cast<int>(step)] = outcome;
  r.at = step;
  r.finding = {check, 0, 0, {}};
  // The cut's figures are set whatever the step, even when the cut itself failed; the notes must
  // leave them out by the step reached, not by finding them empty.
  r.cutValue = 12, r.cutCount = 4, r.cutWood = 34;
  // Strictly after: a jury's list that failed gives no figures to compare with.
  if (step > fence::Step::juryList) r.juryValue = 10, r.juryCount = 4;
  // The fence step itself is included, since a fence found too long has still been measured.
  if (step >= fence::Step::fence) {
    r.fence.emplace();
    // 32.66466227, which taken from the 34 units of wood leaves about 1.3353377, the true
    // left-over below.
    r.fence->length = real("3266466227", -8);
    r.fence->leftOver = real("1335337732", -9);
  }
  // A wood step that failed still has a stated number if the number was merely off; only a
  // malformed one leaves none.
  if (step > fence::Step::wood || (step == fence::Step::wood && check != fence::Check::woodMalformed))
    r.statedWood = real("134", -2);
  return r;
}

}  // namespace

namespace {
// The finding alone, for the texts that need no record; its other fields stay zero or empty.
fence::Finding found(fence::Check check) { return fence::Finding{check, 0, 0, {}}; }
}  // namespace

// Each finding's line names the verdict and the finding's reason; a
// verdict of partial credit, which this problem never gives, keeps to its
// name.
TEST(Messages, TheLineOfEachFinding) {
  // Several findings may share one line: a number outside the forest and one named twice read the
  // same, and so do a better value and a smaller count than the jury's.
  struct Case {
    int code;
    fence::Check check;
    const char* line;
  };
  // The last two rows are the fallbacks. Code 5 with no finding gives the verdict's name without a
  // colon, and code 9 ignores the finding it is given.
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
           {5, fence::Check::juryTreeTwice, "Checker failure: the jury's answer is faulty"},
           {5, fence::Check::valueBelowJury, "Checker failure: the cut is better than the jury's"},
           {5, fence::Check::countBelowJury, "Checker failure: the cut is better than the jury's"},
           {5, fence::Check::outputUnreadable, "Checker failure: the output could not be read"},
           {5, fence::Check::none, "Checker failure"},
           {9, fence::Check::woodOff, "Partial credit"},
       })
    EXPECT_EQ(fence::findingLine(verdict(c.code), found(c.check)), c.line) << c.line;
}

// The notes say each check's outcome, and hold only the figures of the
// checks the judging reached.
TEST(Messages, JuryNotesFollowTheRecord) {
  using fence::Check, fence::Outcome, fence::Step;
  // Pieces of the expected notes. `cut` has no line end because `jury` continues its line; a case
  // without the jury's figures adds the line end itself.
  const std::string cut = "Cut: value 12, 4 trees";
  const std::string jury = "; jury: value 10, 4 trees\n";
  const std::string fence = "Wood of the cut: 34; fence length: 32.66466227 (fits)\n";
  const std::string wood = "Left-over wood: stated 1.34, true 1.335337732, tolerance 0.01\n";
  // The record holds value 12 and 4 trees here too, yet no line of figures may follow the checks.
  EXPECT_EQ(messages::juryNotes(verdict(2), at(Step::cut, Outcome::failed, Check::cutMalformed)),
            "Presentation error: the list of trees to fell is malformed\n"
            "Checks: files held, forest held, cut failed, jury's list not reached, value not reached, count not "
            "reached, fence not reached, wood not reached, comparison not reached, end not reached\n");
  // The cut held, so its line appears, but it ends before the jury's half.
  EXPECT_EQ(messages::juryNotes(verdict(5), at(Step::juryList, Outcome::failed, Check::juryTreeOutside)),
            "Checker failure: the jury's answer is faulty\n"
            "Checks: files held, forest held, cut held, jury's list failed, value not reached, count not reached, "
            "fence not reached, wood not reached, comparison not reached, end not reached\n" +
                cut + "\n");
  // The fence is no figure of a check that was not reached: none measured it.
  EXPECT_EQ(messages::juryNotes(verdict(1), at(Step::value, Outcome::failed, Check::valueAboveJury)),
            "Wrong answer: a cut of less value exists\n"
            "Checks: files held, forest held, cut held, jury's list held, value failed, count not reached, fence "
            "not reached, wood not reached, comparison not reached, end not reached\n" +
                cut + jury);
  // The fence held and keeps its line, while the wood has no stated number and so no line at all.
  EXPECT_EQ(messages::juryNotes(verdict(2), at(Step::wood, Outcome::failed, Check::woodMalformed)),
            "Presentation error: the left-over wood is missing or not a number\n"
            "Checks: files held, forest held, cut held, jury's list held, value held, count held, fence held, "
            "wood failed, comparison not reached, end not reached\n" +
                cut + jury + fence);
  // With every step held all the lines appear, in the order of the checks. The stated 1.34 is
  // about 0.0047 from the true value, inside the tolerance of 0.01.
  EXPECT_EQ(messages::juryNotes(verdict(0), at(Step::end, Outcome::held, Check::accepted)),
            "Accepted\n"
            "Checks: files held, forest held, cut held, jury's list held, value held, count held, fence held, "
            "wood held, comparison held, end held\n" +
                cut + jury + fence + wood);
  // "(too long)" is the fence check's outcome, whatever the figures say.
  fence::Record tooLong = at(Step::fence, Outcome::failed, Check::fenceTooLong);
  // By the figures alone 34 units would cover 32.66466227, so "(too long)" can come only from the
  // failed outcome.
  EXPECT_NE(messages::juryNotes(verdict(1), tooLong).find("Wood of the cut: 34; fence length: 32.66466227 (too long)\n"),
            std::string::npos);
}

// A stated wood far out of range stays short.
TEST(Messages, JuryNotesStayShortForHugeFigures) {
  fence::Record r = at(fence::Step::wood, fence::Outcome::failed, fence::Check::woodOff);
  r.statedWood = real("1", 300);
  // The smallest 32-bit value, which takes 11 characters with its sign. It is written as a
  // subtraction because 2147483648 does not fit an int.
  r.cutValue = r.juryValue = -2147483647 - 1;
  std::string notes = messages::juryNotes(verdict(1), r);
  // Written out in full, ten to the 300 would add 301 digits and push the notes past this bound.
  EXPECT_LT(notes.size(), 500u);
  // The comma pins the end of the number, so no further digits may follow the exponent.
  EXPECT_NE(notes.find("stated 1e+300,"), std::string::npos) << notes;
}

// For contestants: the description and the finding, no figure.
TEST(Messages, TeamMessageHasNoFigure) {
  // The description stands on the first line without the verdict's comment "c", and the finding on
  // the second.
  EXPECT_EQ(messages::teamMessage(verdict(1), found(fence::Check::valueAboveJury)),
            "WA Неверный ответ\nWrong answer: a cut of less value exists\n");
  EXPECT_EQ(messages::teamMessage(verdict(0), found(fence::Check::accepted)), "ok\nAccepted\n");
  // A failure of the checker takes the same two-line form as a verdict on the contestant's answer.
  EXPECT_EQ(messages::teamMessage(verdict(5), found(fence::Check::valueBelowJury)),
            "ОШИБКА\nChecker failure: the cut is better than the jury's\n");
}
