// The forest of one test, read from the test input.
#pragma once

#include <cstdint>

#include "fence/tree_limit.h"

namespace fence {

// The fields in the record's order, x, y, wood, value; the test input gives
// each tree as x, y, value, wood (inputOrder below).
struct Tree {
  std::int16_t x;
  std::int16_t y;
  std::int16_t wood;   // fence material the tree yields when cut
  std::int16_t value;  // what cutting it costs
};

// The forest of the check and which trees the contestant cuts: all the
// module's state, reset whole.
struct Forest {
  // Indexed 1..maxTrees by tree number; entries 1..treeCount are the forest.
  Tree trees[maxTrees + 1];
  // n exactly as the test input gives it, zero or negative included.
  std::int16_t treeCount;
  // The trees whose four numbers readForest has read so far.
  std::int16_t treesRead;
  // True for the trees that the contestant's output names.
  bool isCut[maxTrees + 1];
};
extern Forest forest;

// A tree's four numbers in the order the test input gives them, which
// readForest follows; the one place where that order is written.
inline constexpr std::int16_t Tree::*inputOrder[4] = {&Tree::x, &Tree::y, &Tree::value, &Tree::wood};

// Reads n, then each tree's numbers in inputOrder, from inputReader,
// counting forest.treesRead up after each whole tree. An n above maxTrees
// ends the check with `fail` right after it is read; the cut flags are left
// as they are.
void readForest();

// The forest and the cut flags back to zero, as at program start, whole.
void resetForest();

}  // namespace fence
