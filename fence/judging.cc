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

namespace {

// All the judging's state, reset whole: the record it fills, and where the
// verdict goes with it.
struct State {
  // The files are being opened until the judging begins.
  Record record = [] {
    Record r;
    r.outcome[static_cast<int>(Step::files)] = Outcome::running;
    return r;
  }();
  Delivery* delivery = nullptr;
  bool drawsFences = false;
};
State state;
Record& record = state.record;

// With no tree named twice, a list's sums stay far inside 32 bits.
static_assert(std::int64_t{maxTrees} * 32768 < INT32_MAX);

// Also guards the indexing of trees, isCut and isJuryCut; with a zero or negative treeCount it
// refuses every number.
bool inForest(std::int16_t k) { return k >= 1 && k <= forest.treeCount; }

template <typename T>
std::int8_t orderOf(T a, T b) {
  return static_cast<std::int8_t>(a < b ? -1 : b < a ? 1 : 0);
}

void enter(Step s) {
  record.at = s;
  record.outcome[static_cast<int>(s)] = Outcome::running;
}
void held(Step s) { record.outcome[static_cast<int>(s)] = Outcome::held; }

template <typename Term>
std::int32_t sumOverCut(Term term) {
  // Cannot overflow: at most 14 terms of 16 bits, so no more than 14 * 32767 = 458738.
  std::int32_t sum = 0;
  for (int i = 1; i <= forest.treeCount; ++i)
    if (forest.isCut[i]) sum += term(forest.trees[i]);
  return sum;
}

// The fence of the cut now in forest.isCut, measured with its corners and
// sides.
MeasuredFence measured() {
  MeasuredFence f;
  f.length = fenceLength([&f](int s, int t) {
    f.sides[f.sideCount][0] = static_cast<std::uint8_t>(s);
    f.sides[f.sideCount++][1] = static_cast<std::uint8_t>(t);
  });
  for (int p = 1; p <= corners.count; ++p) f.corners[f.cornerCount++] = corners.at[p];
  f.leftOver = realOf(cutWood()) - f.length;
  return f;
}

// The jury's fence, for a delivery that draws it: measured on the jury's
// cut, the contestant's put back after.
void measureJuryFence() {
  bool kept[maxTrees + 1];
  for (int i = 0; i <= maxTrees; ++i) kept[i] = forest.isCut[i], forest.isCut[i] = record.isJuryCut[i];
  record.juryWood = cutWood();
  record.juryFence = measured();
  for (int i = 0; i <= maxTrees; ++i) forest.isCut[i] = kept[i];
  selectCorners();
}

void readContestantsList() {
  for (bool& flag : forest.isCut) flag = false;
  while (!core::outputReader.seekLineEnd()) {
    std::int16_t k = core::outputReader.readInteger();
    if (!inForest(k)) core::quit(core::ResultCode::wrongAnswer, decided(Check::treeOutside, k, forest.treeCount));
    if (forest.isCut[k]) core::quit(core::ResultCode::wrongAnswer, decided(Check::treeTwice, k));
    forest.isCut[k] = true;
    record.cutValue += forest.trees[k].value;
    ++record.cutCount;
    record.cutWood += forest.trees[k].wood;
  }
}

// The class of a read fault, by whose file it was and what was being read.
Check checkOfFault(const core::ReadFault& fault) {
  switch (fault.kind) {
    case core::ReadFaultKind::none: return Check::none;
    case core::ReadFaultKind::missing:
      return fault.role == core::FileRole::output ? Check::noOutput : Check::answerFaulty;
    case core::ReadFaultKind::unopened:
    case core::ReadFaultKind::unmeasurable: return Check::unopenable;
    case core::ReadFaultKind::moreData: return Check::moreAfterAnswer;
    default: break;
  }
  if (fault.role == core::FileRole::input) return Check::inputFaulty;
  if (fault.role == core::FileRole::answer) return Check::answerFaulty;
  if (fault.kind == core::ReadFaultKind::unreadable || fault.kind == core::ReadFaultKind::pastEnd)
    return Check::outputUnreadable;
  return record.at == Step::wood ? Check::woodMalformed : Check::cutMalformed;
}

// What decided the check that has just ended: the fault the core's readers
// met, when they ended it (even inside quit's test of the output's end),
// else the judging's own finding.
Finding decidedBy() {
  const core::ReadFault& fault = core::readFault();
  if (fault.kind == core::ReadFaultKind::none) return record.finding;
  return Finding{checkOfFault(fault), 0, 0, fault};
}

// The record as the verdict finds it, closed: the check running is over.
void close(const core::report::Verdict& v) {
  record.finding = decidedBy();
  record.forestRead = forest;
  Outcome& now = record.outcome[static_cast<int>(record.at)];
  if (now != Outcome::running) return;
  if (record.finding.check == Check::none) now = Outcome::notReached;  // ended outside the judging
  else if (record.at == Step::end) now = v.code == core::ResultCode::ok && !v.failed ? Outcome::held : Outcome::failed;
  else now = Outcome::failed;
}

// What the core's quit calls: the record closed, then the front end's
// delivery.
struct WithRecord final : core::report::Delivery {
  int deliver(core::report::Verdict& v) override {
    close(v);
    return state.delivery->deliver(v, record);
  }
};
WithRecord withRecord;

}  // namespace

Text decided(Check check, std::int32_t figure, std::int32_t heldTo) {
  record.finding = Finding{check, figure, heldTo, {}};
  return commentOf(record.finding);
}

void deliverWith(Delivery& delivery, bool drawsFences) {
  state.delivery = &delivery;
  state.drawsFences = drawsFences;
  core::report::deliverWith(withRecord);
}

void resetFence() {
  resetForest();
  resetGeometry();
  state = State{};
}

std::int32_t cutValue() { return sumOverCut([](const Tree& t) { return std::int32_t{t.value}; }); }
std::int32_t cutCount() { return sumOverCut([](const Tree&) { return std::int32_t{1}; }); }
std::int32_t cutWood() { return sumOverCut([](const Tree& t) { return std::int32_t{t.wood}; }); }

// Equality suffices: wood 12 fits a fence of length 12.
bool woodSuffices(Real length) { return length <= realOf(cutWood()); }

bool fenceFits() { return woodSuffices(fenceLength()); }

Real woodLeftOver() { return realOf(cutWood()) - fenceLength(); }

void readJuryAnswer() {
  core::answerReader.skip(fence::labelChars);
  record.juryValue = 0;
  record.juryCount = 0;
  for (bool& flag : record.isJuryCut) flag = false;
  core::answerReader.readIntegersToLineEnd([](std::int16_t k) {
    if (!inForest(k))
      core::answerReader.quitOnReader(core::ResultCode::fail, decided(Check::juryTreeOutside, k, forest.treeCount));
    if (record.isJuryCut[k])
      core::answerReader.quitOnReader(core::ResultCode::fail, decided(Check::juryTreeTwice, k));
    record.isJuryCut[k] = true;
    ++record.juryCount;
    record.juryValue += forest.trees[k].value;
  });
}

void judge() {
  enter(Step::cut);
  core::outputReader.skip(fence::labelChars);
  readContestantsList();
  held(Step::cut);
  if (state.drawsFences) record.fence = measured();
  enter(Step::juryList);
  readJuryAnswer();
  held(Step::juryList);
  if (state.drawsFences) measureJuryFence();

  enter(Step::value);
  record.valueOrder = orderOf(record.cutValue, record.juryValue);
  if (record.valueOrder > 0)
    core::quit(core::ResultCode::wrongAnswer, decided(Check::valueAboveJury, record.cutValue, record.juryValue));
  held(Step::value);
  enter(Step::count);
  record.countOrder = orderOf(record.cutCount, record.juryCount);
  if (record.valueOrder == 0 && record.countOrder > 0)
    core::quit(core::ResultCode::wrongAnswer, decided(Check::countAboveJury, record.cutCount, record.juryCount));
  held(Step::count);

  // Measured once: the cut does not change from here on.
  enter(Step::fence);
  if (!record.fence) record.fence = measured();
  const Real length = record.fence->length;
  record.woodAgainstFence = orderOf(realOf(record.cutWood), length);
  if (record.woodAgainstFence < 0)
    core::quit(core::ResultCode::wrongAnswer, decided(Check::fenceTooLong, record.cutWood));
  held(Step::fence);

  enter(Step::wood);
  core::outputReader.skip(core::spaceChars);
  core::outputReader.skip(labelChars);
  record.statedWood = core::outputReader.readReal();
  const Real trueWood = record.fence->leftOver;
  record.deviation = absolute(*record.statedWood - trueWood);
  record.statedAgainstTrue = orderOf(*record.statedWood, trueWood);
  record.deviationAgainstTolerance = orderOf(record.deviation, woodTolerance);
  if (record.deviationAgainstTolerance > 0) core::quit(core::ResultCode::wrongAnswer, decided(Check::woodOff));
  held(Step::wood);

  enter(Step::comparison);
  if (record.valueOrder < 0)
    core::quit(core::ResultCode::fail, decided(Check::valueBelowJury, record.cutValue, record.juryValue));
  if (record.valueOrder == 0 && record.countOrder < 0)
    core::quit(core::ResultCode::fail, decided(Check::countBelowJury, record.cutCount, record.juryCount));
  held(Step::comparison);
  enter(Step::end);
  core::quit(core::ResultCode::ok, decided(Check::accepted, record.cutCount));
}

void runCheck() {
  held(Step::files);
  enter(Step::testInput);
  readForest();
  held(Step::testInput);
  judge();
}

}  // namespace fence
