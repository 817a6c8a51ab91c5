/*
 * Judges one cut in a fixed sequence that leaves only through a verdict. The contestant's list
 * becomes the forest's cut flags and the jury's becomes sums in the shared judging state; value
 * and count are then compared, the fence measured and the stated wood tested. Each verdict chosen
 * here stores its finding before the check ends, and a read fault takes precedence over that
 * record when the cause is asked for. The stage must advance before each read, because a malformed
 * output is classified by it.
 */
#include "fence/judging.h"

#include "fence/forest.h"
#include "fence/geometry.h"
#include "framework/core/reader.h"

namespace fence {

// Constant: nothing converted at start-up.
#if FENCE_CHECK_HARDWARE_REAL
constexpr Real woodTolerance = 0.01L;
#else
constexpr Real woodTolerance = SoftReal::fromBits(0x3FF8, 0xA3D70A3D70A3D70Au);
#endif
Judging judging;

// Called while the arguments of quit or quitOnReader are evaluated, so the finding is stored
// before the check ends.
Text decided(Check check, std::int32_t figure, std::int32_t heldTo) {
  judging.finding = Finding{check, figure, heldTo, {}};
  return commentOf(judging.finding);
}

void resetFence() {
  resetForest();
  resetGeometry();
  judging = Judging{};
}

namespace {

// Also guards the indexing of trees, isCut and isJuryCut; with a zero or negative treeCount it
// refuses every number.
bool inForest(std::int16_t k) { return k >= 1 && k <= forest.treeCount; }

// A 32-bit signed sum that wraps around in two's complement: a jury list
// has no bound on its length.
std::int32_t plus(std::int32_t a, std::int32_t b) {
  // Added as unsigned because signed overflow is undefined: 2147483647 plus 1 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

template <typename Term>
std::int32_t sumOverCut(Term term) {
  // Cannot overflow: at most 14 terms of 16 bits, so no more than 14 * 32767 = 458738.
  std::int32_t sum = 0;
  for (int i = 1; i <= forest.treeCount; ++i)
    if (forest.isCut[i]) sum += term(forest.trees[i]);
  return sum;
}

void readContestantsList() {
  // readForest leaves the flags alone, so they are cleared here; an empty line then means that
  // nothing is cut.
  for (bool& flag : forest.isCut) flag = false;
  while (!core::outputReader.seekLineEnd()) {
    std::int16_t k = core::outputReader.readInteger();
    if (!inForest(k)) core::quit(core::ResultCode::wrongAnswer, decided(Check::treeOutside, k, forest.treeCount));
    if (forest.isCut[k]) core::quit(core::ResultCode::wrongAnswer, decided(Check::treeTwice, k));
    forest.isCut[k] = true;
  }
}

// The class of a read fault, by whose file it was and what was being read.
Check checkOfFault(const core::ReadFault& fault) {
  // These kinds decide whatever the file; the remaining ones depend on whose file it was.
  switch (fault.kind) {
    case core::ReadFaultKind::none: return Check::none;
    case core::ReadFaultKind::missing: return Check::noOutput;
    case core::ReadFaultKind::unmeasurable: return Check::unopenable;
    case core::ReadFaultKind::moreData: return Check::moreAfterAnswer;
    default: break;
  }
  if (fault.role == core::FileRole::input) return Check::inputFaulty;
  if (fault.role == core::FileRole::answer) return Check::answerFaulty;
  if (fault.kind == core::ReadFaultKind::unreadable || fault.kind == core::ReadFaultKind::pastEnd)
    return Check::outputUnreadable;
  // The cut and the wood stand in the same file, so only the stage tells them apart.
  return judging.stage == Stage::readingWood ? Check::woodMalformed : Check::cutMalformed;
}

}  // namespace

std::int32_t cutValue() { return sumOverCut([](const Tree& t) { return std::int32_t{t.value}; }); }
std::int32_t cutCount() { return sumOverCut([](const Tree&) { return std::int32_t{1}; }); }
std::int32_t cutWood() { return sumOverCut([](const Tree& t) { return std::int32_t{t.wood}; }); }

// Equality suffices: wood 12 fits a fence of length 12.
bool woodSuffices(Real length) { return length <= realOf(cutWood()); }

bool fenceFits() { return woodSuffices(fenceLength()); }

Real woodLeftOver(Real length) { return realOf(cutWood()) - length; }
Real woodLeftOver() { return woodLeftOver(fenceLength()); }

Real fenceOfCut() { return judging.fence ? *judging.fence : fenceLength(); }

void readJuryAnswer() {
  core::answerReader.skip(fence::labelChars);
  judging.juryValue = 0;
  judging.juryCount = 0;
  for (bool& flag : judging.isJuryCut) flag = false;
  // The sums are kept here and stored after each tree, never read back, so
  // that a long list is not held up by memory; the count is the low 32 bits
  // of a wider one, which also keeps the two additions apart.
  std::uint64_t count = 0;
  std::int32_t value = 0;
  core::answerReader.readIntegersToLineEnd([&](std::int16_t k) {
    if (!inForest(k))
      core::answerReader.quitOnReader(core::ResultCode::fail, decided(Check::juryTreeOutside, k, forest.treeCount));
    // Naming a tree twice sets one flag but adds twice: "2 2" with tree 2 worth 5 gives count 2
    // and value 10.
    judging.isJuryCut[k] = true;
    judging.juryCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(++count));
    judging.juryValue = value = plus(value, forest.trees[k].value);
  });
}

void judge() {
  judging.stage = Stage::readingCut;
  core::outputReader.skip(fence::labelChars);
  readContestantsList();
  judging.stage = Stage::readingJury;
  readJuryAnswer();
  judging.stage = Stage::testingCut;
  // Less value wins, and count matters only at equal value: 7 with three trees loses to 7 with
  // two, but 6 with three does not.
  if (cutValue() > judging.juryValue)
    core::quit(core::ResultCode::wrongAnswer, decided(Check::valueAboveJury, cutValue(), judging.juryValue));
  if (cutValue() == judging.juryValue && cutCount() > judging.juryCount)
    core::quit(core::ResultCode::wrongAnswer, decided(Check::countAboveJury, cutCount(), judging.juryCount));
  // Measured once: the cut does not change from here on.
  judging.fence = fenceLength();
  const Real length = *judging.fence;
  if (!woodSuffices(length)) core::quit(core::ResultCode::wrongAnswer, decided(Check::fenceTooLong, cutWood()));

  judging.stage = Stage::readingWood;
  // labelChars has no CR, LF or TAB, so a line break before the label must be passed first.
  core::outputReader.skip(core::spaceChars);
  core::outputReader.skip(labelChars);
  judging.extraWood = core::outputReader.readReal();
  judging.stage = Stage::finishing;
  // With wood 20 and a fence of 16 the true rest is 4: a stated 4.005 passes, 4.02 does not.
  if (absolute(judging.extraWood - woodLeftOver(length)) > woodTolerance)
    core::quit(core::ResultCode::wrongAnswer, decided(Check::woodOff));

  // Reached only once the cut is known to fit, so a lower value proves the jury's answer not
  // optimal: hence `fail`, not a wrong answer.
  if (cutValue() < judging.juryValue)
    core::quit(core::ResultCode::fail, decided(Check::valueBelowJury, cutValue(), judging.juryValue));
  if (cutValue() == judging.juryValue && cutCount() < judging.juryCount)
    core::quit(core::ResultCode::fail, decided(Check::countBelowJury, cutCount(), judging.juryCount));
  core::quit(core::ResultCode::ok, decided(Check::accepted, cutCount()));
}

Finding decidedBy() {
  const core::ReadFault& fault = core::readFault();
  // Asked first because a finding may already be stored, such as accepted, when the test of the
  // output's end meets a fault.
  if (fault.kind == core::ReadFaultKind::none) return judging.finding;
  return Finding{checkOfFault(fault), 0, 0, fault};
}

// Clears nothing itself: after an earlier check resetFence must run first, or fenceOfCut would
// give the old length until the new one is measured.
void runCheck() {
  judging.stage = Stage::readingForest;
  readForest();
  judge();
}

}  // namespace fence
