// Test inputs by family, the same for the same family, seed and size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/forest_text.h"

namespace generator {

struct Family {
  std::string_view name;
  std::string_view what;     // one line for the usage text
  std::string_view purpose;  // the fault it is there to catch, for a test's description
  int minTrees, maxTrees;  // the sizes the family can make
  int usualMin;            // without a size, n is drawn from usualMin..maxTrees
};

// Every family, in the order of the usage text.
const std::vector<Family>& families();

struct Generated {
  std::vector<forest_text::TreeLine> trees;
  std::string error;  // an unknown family, a size it cannot make, or no forest found in the draws allowed
};

// A forest of the family with n trees (0: the family draws n itself). It
// lies within the statement's limits, and no cut's fence comes within
// the statement's `promisedGap` of its wood without being exactly equal to
// it.
Generated generate(std::string_view family, std::uint64_t seed, int n);

}  // namespace generator
