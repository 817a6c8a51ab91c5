// The jury's reference solution: the optimal cut of a forest, decided with
// the checker's own geometry and comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/forest_text.h"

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
std::optional<Answer> solve(const std::vector<forest_text::TreeLine>& forest, Search search = {});

// The answer in the contestant's format: "Cut these trees:" and the numbers,
// then "Extra wood: " and the left-over wood with 9 decimals, each line
// ended by LF.
std::string formatAnswer(const Answer& answer);

// The length of the fence around the whole forest, nothing cut.
double fenceAround(const std::vector<forest_text::TreeLine>& forest);

// Whether some cut's fence is within `margin` of its wood without being
// exactly equal to it: a test whose verdict would then hang on rounding.
// The margin is at most 1.
bool hasNearTie(const std::vector<forest_text::TreeLine>& forest, double margin);
