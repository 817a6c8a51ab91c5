// Judging the contestant's cut against the jury's.
#pragma once

#include <cstdint>

#include "fence/findings.h"
#include "fence/forest.h"
#include "fence/record.h"
#include "framework/core/charset.h"
#include "framework/real/real.h"

namespace fence {

// The characters of an optional label before a list: space, ':' and the
// Latin letters.
inline constexpr core::CharSet labelChars = core::CharSet::of(" :").withRange('A', 'Z').withRange('a', 'z');

// How far the stated left-over wood may lie from the true one: the extended
// real nearest to 0.01.
extern const Real woodTolerance;

// Records the check that decides the verdict, with the figures it held
// against each other, as the record's finding, and gives its comment.
Text decided(Check check, std::int32_t figure = 0, std::int32_t heldTo = 0);

// Installs the delivery of every later verdict: the core's quit hands it the
// verdict and the judging's record, closed first (the check running marked
// failed, or for the end of the output held or failed, the finding set from
// the read fault when the core's readers ended the check, the forest and
// both cuts as far as they were read). With `drawsFences` the judging also
// measures the contestant's fence as soon as the cut is read, and the
// jury's once its list is read, for a delivery that draws them. The
// delivery must outlive the check.
void deliverWith(Delivery& delivery, bool drawsFences = false);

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
// what the contestant must state; negative when the fence does not fit.
Real woodLeftOver();

// Reads the jury's first line, after an optional label, into the record's
// juryValue, juryCount and isJuryCut. A tree number outside the forest, or
// one named a second time, ends the check with `fail` and the answer file's
// name (Check::juryTreeOutside, Check::juryTreeTwice).
void readJuryAnswer();

// Reads the contestant's cut, then the jury's answer, then the contestant's
// left-over wood, entering each of the record's steps before it and marking
// it held after, and ends the check with the verdict through quit, the
// finding recorded first and the comment made from it; never returns. Needs
// the forest read.
[[noreturn]] void judge();

// The whole check once the three readers are open: reads the forest, then
// judges the cut; never returns.
[[noreturn]] void runCheck();

// All the problem's state back as at program start, each module's value
// whole: the forest, the corners, the judging's record and its delivery
// (none: deliverWith again before the next check).
void resetFence();

}  // namespace fence
