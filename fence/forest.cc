#include "fence/forest.h"

#include "framework/core/reader.h"
#include "framework/text/cp866.h"

Tree trees[maxTrees + 1];
std::int16_t treeCount;
std::int16_t treesRead;
bool isCut[maxTrees + 1];

void resetForest() {
  for (Tree& t : trees) t = Tree{};
  treeCount = 0;
  treesRead = 0;
  for (bool& flag : isCut) flag = false;
}

void readForest() {
  treeCount = inputReader.readInteger();
  if (treeCount > maxTrees) inputReader.quitOnReader(fail, Text("Слишком много деревьев (больше 14)"_cp866));
  for (int i = 1; i <= treeCount; ++i) {
    Tree& t = trees[i];
    for (std::int16_t Tree::*field : inputOrder) t.*field = inputReader.readInteger();
    treesRead = static_cast<std::int16_t>(i);
  }
}
