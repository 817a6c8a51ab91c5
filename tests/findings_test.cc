// The table of findings, and that every explanation of a verdict reads the
// finding and never the comment: with each comment of the table changed to
// another text, the jury's notes, the contestants' message and the page say
// the same as before, all but the comment itself.
#include "fence/findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/messages.h"
#include "framework/text/cp866_literal.h"
#include "view/view_page.h"

namespace {

// Counts on accepted having the highest value in Check: a check numbered after it would escape the
// table loop below.
constexpr int checkCount = static_cast<int>(fence::Check::accepted) + 1;

// Every finding with the verdict it comes with, and figures such that no
// reading of the figures alone would give the finding: the cut's and the
// jury's are equal.
struct Case {
  // Only sceneOf uses this, to build the verdict together with a comment.
  core::ResultCode code;
  fence::Finding finding;
  fence::Step at;  // the check running when it ended
};
// The rows are kept by hand, so a new check joins the comparison of explanations only once it has
// a row here.
std::vector<Case> everyFinding() {
  auto fault = [](core::ReadFaultKind kind, core::FileRole role) {
    // The token x9 also stands in the file heads that sceneOf sets and in the comment used for
    // read faults.
    core::ReadFault f{kind, core::NumberKind::real, "x9"};
    f.role = role;
    return f;
  };
  // In a finding the two figures follow the check, then the read fault. Checks from tooManyTrees
  // on have an empty fault and so must be explained by check and figures alone.
  return {
      {core::ResultCode::fail, {fence::Check::none, 0, 0, {}}, fence::Step::files},
      {core::ResultCode::presentationError,
       {fence::Check::noOutput, 0, 0, fault(core::ReadFaultKind::missing, core::FileRole::output)},
       fence::Step::files},
      {core::ResultCode::fail,
       {fence::Check::unopenable, 0, 0, fault(core::ReadFaultKind::unmeasurable, core::FileRole::answer)},
       fence::Step::files},
      {core::ResultCode::fail,
       {fence::Check::inputFaulty, 0, 0, fault(core::ReadFaultKind::endOfData, core::FileRole::input)},
       fence::Step::testInput},
      {core::ResultCode::presentationError,
       {fence::Check::cutMalformed, 0, 0, fault(core::ReadFaultKind::notANumber, core::FileRole::output)},
       fence::Step::cut},
      {core::ResultCode::fail,
       {fence::Check::answerFaulty, 0, 0, fault(core::ReadFaultKind::outOfRange, core::FileRole::answer)},
       fence::Step::juryList},
      {core::ResultCode::presentationError,
       {fence::Check::woodMalformed, 0, 0, fault(core::ReadFaultKind::tooLong, core::FileRole::output)},
       fence::Step::wood},
      {core::ResultCode::fail,
       {fence::Check::outputUnreadable, 0, 0, fault(core::ReadFaultKind::unreadable, core::FileRole::output)},
       fence::Step::end},
      {core::ResultCode::presentationError,
       {fence::Check::moreAfterAnswer, 0, 0, fault(core::ReadFaultKind::moreData, core::FileRole::output)},
       fence::Step::end},
      {core::ResultCode::fail, {fence::Check::tooManyTrees, 15, 14, {}}, fence::Step::testInput},
      {core::ResultCode::wrongAnswer, {fence::Check::treeOutside, 3, 2, {}}, fence::Step::cut},
      {core::ResultCode::wrongAnswer, {fence::Check::treeTwice, 2, 0, {}}, fence::Step::cut},
      {core::ResultCode::fail, {fence::Check::juryTreeOutside, 99, 2, {}}, fence::Step::juryList},
      {core::ResultCode::fail, {fence::Check::juryTreeTwice, 2, 0, {}}, fence::Step::juryList},
      {core::ResultCode::wrongAnswer, {fence::Check::valueAboveJury, 12, 10, {}}, fence::Step::value},
      {core::ResultCode::wrongAnswer, {fence::Check::countAboveJury, 4, 3, {}}, fence::Step::count},
      {core::ResultCode::wrongAnswer, {fence::Check::fenceTooLong, 28, 0, {}}, fence::Step::fence},
      {core::ResultCode::wrongAnswer, {fence::Check::woodOff, 0, 0, {}}, fence::Step::wood},
      {core::ResultCode::fail, {fence::Check::valueBelowJury, 9, 10, {}}, fence::Step::comparison},
      {core::ResultCode::fail, {fence::Check::countBelowJury, 3, 4, {}}, fence::Step::comparison},
      {core::ResultCode::ok, {fence::Check::accepted, 4, 0, {}}, fence::Step::end},
  };
}

// Fills a scene by hand, without running the judging. The comment enters only through the verdict,
// so two scenes made from one case differ in nothing else.
view::Scene sceneOf(const Case& c, const Text& comment) {
  view::Scene s;
  s.verdict = core::report::verdictFor(c.code, comment, /*outputAtEnd=*/true);
  s.finding = c.finding;
  s.at = c.at;
  // Relies on Step's values following the order in which the steps run. Steps after c.at keep the
  // outcome a new Scene has.
  for (int i = 0; i < static_cast<int>(c.at); ++i) s.outcome[i] = fence::Outcome::held;
  // The step that ended the check counts as failed, except for accepted, where the last step held
  // as well.
  s.outcome[static_cast<int>(c.at)] =
      c.finding.check == fence::Check::accepted ? fence::Outcome::held : fence::Outcome::failed;
  s.declaredTrees = 2;
  s.trees = {{1, 0, 0, 7, 3, true}, {2, 3, 4, 1, 10, false}};
  // The comparison is strict: a finding at Step::cut itself, such as treeOutside, leaves the cut
  // partly known. The jury's list below follows the same rule, but with no instead of partly.
  s.cut = c.at > fence::Step::cut ? view::Known::whole : view::Known::partly;
  s.jury = c.at > fence::Step::juryList ? view::Known::whole : view::Known::no;
  // These agree with the trees above: the one marked true carries 7 and 3, the value and wood of a
  // cut of one tree.
  s.cutValue = s.juryValue = 7, s.cutCount = s.juryCount = 1, s.cutWood = 3;
  s.tolerance = 0.01;
  s.files[0].name = "in.txt";
  s.files[1].name = "out.txt";
  s.files[2].name = "ans.txt";
  // All files are present with a head, even in the rows for noOutput and unopenable.
  for (view::FileState& f : s.files) f.present = f.headRead = true, f.head = "2 x9\n";
  return s;
}

// The page without its comment.
std::string withoutComment(std::string page) {
  const std::string open = "<span class=\"comment\">";
  std::size_t at = page.find(open);
  // Erases from the opening tag up to the next end tag, which itself stays. A page without such a
  // span comes back unchanged.
  if (at != std::string::npos) page.erase(at, page.find("</span>", at) - at);
  return page;
}

}  // namespace

TEST(Findings, TheTableHoldsEveryCheckInItsPlace) {
  for (int i = 0; i < checkCount; ++i) {
    auto check = static_cast<fence::Check>(i);
    const fence::FindingTexts& t = textsOf(check);
    // A row's position must equal its check's value; a swapped row would otherwise lend its texts
    // to another check.
    EXPECT_EQ(t.check, check) << i;
    // The judging's own checks give a comment and a gloss; a read fault's
    // come from the core and from its kind.
    bool own = check >= fence::Check::tooManyTrees;
    // Tested both ways: a comment on a read fault's row fails just as a missing one on the
    // judging's own.
    EXPECT_EQ(!t.comment.empty(), own) << i;
    EXPECT_EQ(!t.gloss.empty(), own) << i;
  }
}

TEST(Findings, CommentsFilledWithTheFigures) {
  // The first figure, 12, is printed last and the jury's 10 comes before it.
  EXPECT_EQ(fence::commentOf({fence::Check::valueAboveJury, 12, 10, {}}),
            Text("Решение не оптимально (можно срубить ценности 10 вместо 12)"_cp866));
  // A negative figure keeps its sign.
  EXPECT_EQ(fence::commentOf({fence::Check::countAboveJury, 5, -3, {}}),
            Text("Решение не оптимально (можно срубить -3 деревьев вместо 5)"_cp866));
  // Only the limit, 14, is printed; the 15 does not appear.
  EXPECT_EQ(fence::commentOf({fence::Check::tooManyTrees, 15, 14, {}}),
            Text("Слишком много деревьев (больше 14)"_cp866));
  EXPECT_EQ(fence::commentOf({fence::Check::accepted, 0, 0, {}}), Text("Срублено деревьев: 0"_cp866));
}

// Each comment swapped for another text, as a developer rewording it would:
// no explanation changes.
TEST(Findings, EveryExplanationReadsTheFindingNotTheComment) {
  for (const Case& c : everyFinding()) {
    fence::Record record;
    record.finding = c.finding;
    record.at = c.at;
    // The same equal figures as in sceneOf, so the record and the scene agree.
    record.cutValue = record.juryValue = 7, record.cutCount = record.juryCount = 1;
    // Read faults have no comment in the table, so a text quoting the token serves instead.
    Text comment =
        c.finding.check >= fence::Check::tooManyTrees ? fence::commentOf(c.finding) : Text("Вместо \"x9\""_cp866);
    // The last text has the form of accepted's comment with 9 trees, which would mislead code that
    // parsed it. The empty one also requires the page to keep its comment span, since the end tag
    // left by withoutComment would otherwise differ.
    for (const Text& other : {Text("Другие слова"_cp866), Text(""), Text("Срублено деревьев: 9"_cp866)}) {
      std::string what = "finding " + std::to_string(static_cast<int>(c.finding.check));
      view::Scene as = sceneOf(c, comment), swapped = sceneOf(c, other);
      // Both calls get the same record, so a difference can only come from the verdict's comment.
      EXPECT_EQ(messages::juryNotes(as.verdict, record), messages::juryNotes(swapped.verdict, record)) << what;
      EXPECT_EQ(messages::teamMessage(as.verdict, c.finding), messages::teamMessage(swapped.verdict, c.finding))
          << what;
      EXPECT_EQ(view::gloss(as), view::gloss(swapped)) << what;
      EXPECT_EQ(withoutComment(view::page(as)), withoutComment(view::page(swapped))) << what;
    }
  }
}
