/*
 * Fills the one shared forest from the test input, the count first and then tree by tree.
 */
#include "fence/forest.h"

#include "fence/judging.h"
#include "framework/core/reader.h"

namespace fence {

Forest forest;

void resetForest() { forest = Forest{}; }

void readForest() {
  forest.treeCount = core::inputReader.readInteger();
  // Must come before the loop, as trees has no entry past index 14.
  if (forest.treeCount > maxTrees)
    core::inputReader.quitOnReader(core::ResultCode::fail, decided(Check::tooManyTrees, forest.treeCount, maxTrees));
  for (int i = 1; i <= forest.treeCount; ++i) {
    Tree& t = forest.trees[i];
    for (std::int16_t Tree::*field : inputOrder) t.*field = core::inputReader.readInteger();
    forest.treesRead = static_cast<std::int16_t>(i);
  }
}

}  // namespace fence
