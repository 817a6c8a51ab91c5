// Judging the contestant's cut against the jury's.
#pragma once

#include <cstdint>
#include <optional>

#include "fence/findings.h"
#include "fence/forest.h"
#include "framework/core/charset.h"
#include "framework/real/real.h"

namespace fence {

// The characters of an optional label before a list: space, ':' and the
// Latin letters.
inline constexpr core::CharSet labelChars = core::CharSet::of(" :").withRange('A', 'Z').withRange('a', 'z');

// How far the stated left-over wood may lie from the true one: the extended
// real nearest to 0.01.
extern const Real woodTolerance;

// How far the check has come, set by the judging sequence as it goes, for a
// front end that shows where a check stopped. Each stage is entered before
// its first read; `finishing` covers the wood test, the comparison with the
// jury and the test that nothing follows in the output.
enum class Stage : std::uint8_t {
  opening,        // the readers are opened; nothing is read yet
  readingForest,  // the test input
  readingCut,     // the contestant's first line
  readingJury,    // the jury's first line
  testingCut,     // value, count and fence against the jury's
  readingWood,    // the contestant's left-over wood
  finishing,
};

// What the judging has read and how far it has come: all the module's
// state, reset whole.
struct Judging {
  // The jury's list: the sum of its trees' values and its length, and the
  // trees it names (as far as it was read), for a front end that shows them.
  std::int32_t juryValue = 0;
  std::int32_t juryCount = 0;
  bool isJuryCut[maxTrees + 1] = {};
  // The left-over wood that the contestant states.
  Real extraWood{};
  // The fence's length for the contestant's cut, once the judging has
  // measured it (after value and count, before the fit); the cut does not
  // change after that.
  std::optional<Real> fence;
  Stage stage = Stage::opening;
  // What the judging decided, recorded where it decides; none until then
  // (see decidedBy for a check that the readers ended).
  Finding finding;
};
extern Judging judging;

// Records the check that decides the verdict, with the figures it held
// against each other, as judging.finding, and gives its comment.
Text decided(Check check, std::int32_t figure = 0, std::int32_t heldTo = 0);

// What decided the check that has just ended: the fault the core's readers
// met, when they ended it (even inside quit's test of the output's end),
// else the judging's own finding.
Finding decidedBy();

// Sums over the cut trees, recomputed at every call.
std::int32_t cutValue();
std::int32_t cutCount();
std::int32_t cutWood();
// The wood of the cut trees suffices for a fence of this length.
bool woodSuffices(Real length);
// The wood of the cut trees suffices for the fence: woodSuffices of
// fenceLength, which selects the corners.
bool fenceFits();
// The wood of the cut trees less the fence's length, in the checker's reals:
// what the contestant must state; negative when the fence does not fit. The
// second takes the length that fenceLength gave for the present cut.
Real woodLeftOver();
Real woodLeftOver(Real length);
// The fence's length for the present cut: as the judging measured it, once
// it has, else measured now.
Real fenceOfCut();

// Reads the jury's first line, after an optional label, into
// judging.juryValue and judging.juryCount (each wrapping around in 32 bits;
// a tree named twice counts twice). A tree number outside the forest ends
// the check with `fail` (Check::juryTreeOutside).
void readJuryAnswer();

// Reads the contestant's cut, then the jury's answer, then the contestant's
// left-over wood, advancing judging.stage before each (see Stage), and ends
// the check with the verdict through quit, judging.finding recorded first
// and the comment made from it; never returns. Needs the forest read.
[[noreturn]] void judge();

// The whole check once the three readers are open: reads the forest, then
// judges the cut; never returns.
[[noreturn]] void runCheck();

// All the problem's state back as at program start, each module's value
// whole: the forest, the corners and the judging's figures and stage.
void resetFence();

}  // namespace fence
