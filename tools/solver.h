// The jury's reference solution: the optimal cut of a forest, decided with
// the checker's own geometry and comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/forest_text.h"

namespace solver {

struct Answer {
  std::vector<int> cut;    // tree numbers, ascending
  std::int32_t value = 0;  // the sum of their values
  double extraWood = 0;    // their wood less the fence's length, in the checker's reals
};

// The optimal cut: least total value, then fewest trees, then the
// lexicographically smallest ascending list of tree numbers. A cut can be
// fenced exactly when the checker's fenceFits says so. Nothing when no cut
// can be fenced (possible only with negative wood). Uses the checker's
// global forest (trees, treeCount, isCut) and leaves it holding the forest.
//
// The search takes the cuts best first, one from another, for as long as
// the answer comes soon; then it passes over all cuts, each pass keeping
// the best few not yet tested. Both counts change only its speed.
struct Search {
  int bestFirst = 256;        // cuts tested best first before the passes
  std::size_t window = 256;   // cuts kept by each pass
};
std::optional<Answer> solve(const std::vector<forest_text::TreeLine>& lines, Search search = {});

// The answer in the contestant's format: "Cut these trees:" and the numbers,
// then "Extra wood: " and the left-over wood with 9 decimals, each line
// ended by LF.
std::string formatAnswer(const Answer& answer);

// The length of the fence around the whole forest, nothing cut.
double fenceAround(const std::vector<forest_text::TreeLine>& lines);

// A cut and how far its fence lies from its wood, in the checker's reals
// rounded to double.
struct NearCut {
  std::vector<int> cut;  // tree numbers, ascending
  double gap = 0;
};

// How near a test comes to the line between fitting and not, which decides
// whether a wrong fence test (a slack, a strict comparison, single
// precision) still finds the optimum.
struct Margins {
  Answer optimum;
  double optimumSlack = 0;  // the optimum's wood less its fence (its extraWood)
  // Of the cuts better than the optimum (less value, or equal value and
  // fewer trees), none of which fits, the one whose fence exceeds its wood
  // least, and by how much; nothing when no cut is better.
  std::optional<NearCut> betterMiss;
  // Of all cuts whose fence is not exactly their wood, the one nearest to
  // it, when nearer than 1: the promise holds when its gap exceeds
  // forest_text::promisedGap.
  std::optional<NearCut> nearestTie;
  bool promiseKept() const { return !nearestTie || nearestTie->gap > forest_text::promisedGap; }
};
std::optional<Margins> solveWithMargins(const std::vector<forest_text::TreeLine>& lines);

// The margins as lines "Name: figure", each ended by LF: the optimum, its
// slack, the nearest better cut and its miss, the nearest tie and whether
// the promise holds. Figures in the %.6e form; a missing one is "none".
std::string formatMargins(const Margins& margins);

// The cut whose fence is nearest to its wood without being exactly equal to
// it, when nearer than 1.
std::optional<NearCut> nearestTie(const std::vector<forest_text::TreeLine>& lines);

// Whether some cut's fence is within `margin` of its wood without being
// exactly equal to it: a test whose verdict would then hang on rounding.
// The margin is at most 1.
bool hasNearTie(const std::vector<forest_text::TreeLine>& lines, double margin);

}  // namespace solver
