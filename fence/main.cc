// fence-check <input file> <output file> <answer file> [<result file>]
#include "fence/forest.h"
#include "fence/judging.h"
#include "framework/checker.h"
#include "framework/platform.h"

int main(int argc, char** argv) {
  platform::start(argc, argv);
  initChecker();
  readForest();
  judge();
}
