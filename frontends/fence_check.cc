// fence-check <input file> <output file> <answer file> [<result file>]
//
// The original protocol: the files are named on the command line, and the
// verdict goes to the console or to the result file and the exit code.
#include "fence/judging.h"
#include "framework/core/checker.h"
#include "framework/platform/platform.h"

int main(int argc, char** argv) {
  platform::start(argc, argv);
  core::initChecker();
  fence::runCheck();
}
