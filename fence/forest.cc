#include "fence/forest.h"

#include "framework/core/reader.h"
#include "framework/text/cp866_literal.h"

Forest forest;

void resetForest() { forest = Forest{}; }

void readForest() {
  forest.treeCount = inputReader.readInteger();
  if (forest.treeCount > maxTrees)
    inputReader.quitOnReader(fail, join({"Слишком много деревьев (больше "_cp866, intToText(maxTrees).view(), ")"}));
  for (int i = 1; i <= forest.treeCount; ++i) {
    Tree& t = forest.trees[i];
    for (std::int16_t Tree::*field : inputOrder) t.*field = inputReader.readInteger();
    forest.treesRead = static_cast<std::int16_t>(i);
  }
}
