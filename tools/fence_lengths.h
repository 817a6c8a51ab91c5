// The fence around the standing trees of every cut of a forest at once, in
// double: a filter that tells which cuts lie near the line between fitting
// and not, so that only those need the checker's own geometry.
#pragma once

#include <vector>

#include "tools/forest_text.h"

namespace fence_lengths {

// Indexed by cut, tree 1 of n as the highest bit (bit n - i for tree i): the
// perimeter of the convex hull of the trees not cut, twice the outer
// distance when they lie on one line, 0 for one point or none. Each side's
// distance is taken once, and each side is added to every standing set
// whose fence it is on, found with exact integer tests.
std::vector<double> ofEveryCut(const std::vector<forest_text::TreeLine>& forest);

// More than the figure above can lie from the checker's fenceLength, for any
// forest of 16-bit coordinates: a fence is shorter than 2^19, and the two
// sums of at most 14 square roots round some 60 times between them, each
// time by less than 2^-34 (about 6e-11).
inline constexpr double window = 1e-7;

}  // namespace fence_lengths
