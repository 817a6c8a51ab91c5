// The test input as text: the strict format and limits of the problem
// statement, which the input validator enforces, and the text of a forest in
// that format, which the generator writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fence/tree_limit.h"

namespace forest_text {

// The statement's limits, well inside what the checker judges: sums of
// values and wood fit in 32 bits, and a contestant's cross products in 32
// bits too. The number of trees is the checker's own limit.
using fence::maxTrees;
inline constexpr int maxCoordinate = 10000;  // |x| and |y|
inline constexpr int maxValue = 10000;       // values are 0..maxValue
inline constexpr int maxWood = 10000;        // wood is 0..maxWood

// The statement's promise: no cut's fence lies within this of its wood
// unless exactly equal to it.
inline constexpr double promisedGap = 1e-6;

// One tree as the test input lists it: x, y, value, wood.
struct TreeLine {
  int x = 0, y = 0, value = 0, wood = 0;
  bool operator==(const TreeLine&) const = default;
};

struct Parsed {
  std::vector<TreeLine> trees;
  std::string error;  // empty when the text is accepted; otherwise one line
};

// Accepts exactly the statement's format: n (1..maxTrees) alone on the first
// line, then one line "x y value wood" per tree, numbers in decimal without
// leading zeros or a plus sign (a minus sign only before a nonzero number),
// separated by single spaces, every line ended by LF, nothing after the last
// tree, every number within the limits above. The error names the line, the
// column where that helps, and the rule broken.
Parsed parseStrict(std::string_view text);

// The text of a forest in the statement's format.
std::string format(const std::vector<TreeLine>& trees);

}  // namespace forest_text
