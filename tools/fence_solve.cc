// fence-solve [--margins] [<input file> | -]: the jury's answer for a test
// input (standard input without a name or with -), the optimal cut in the contestant's
// format; with --margins, how near the test's cuts come to fitting instead.
//
// The input is read by the checker's own reader and readForest, so that
// fence-solve sees exactly the forest that fence-check judges.
#include <cstdio>
#include <string>
#include <string_view>

#include "fence/forest.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866.h"
#include "framework/version/version.h"
#include "tools/solver.h"

namespace {

// The reason on one line, its bytes shown as the other programs show them
// (code page 866, control bytes as their glyphs), so that no byte of a file
// name can drive the terminal or break the line.
int failWith(std::string_view reason) {
  platform::writeStandardError("fence-solve: " + cp866::toUtf8(reason, /*keepLineEnds=*/false) + "\n");
  return 1;
}

// A fault of the test input, which the checker would end with `fail`: its
// comment, the file's name in parentheses included, as the reason.
struct InputFault final : core::report::Delivery {
  int deliver(core::report::Verdict& v) override { return failWith(v.comment.view()); }
};

constexpr std::string_view usageLine = "usage: fence-solve [--margins] [<input file> | -]\n";

constexpr std::string_view help =
    "       fence-solve --help | --version\n"
    "\n"
    "Reads a test input as fence-check reads it, from the file or, when none or - is named, from standard input, and\n"
    "writes the jury's answer on standard output: the optimal cut in the contestant's format. Exit 0; 1 when the\n"
    "input cannot be read, breaks the format or has no cut that fits, or the answer cannot be written; 2 for a wrong\n"
    "command line.\n"
    "\n"
    "Options:\n"
    "  --margins  instead of the answer, how near the test's cuts come to fitting\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's name and version and exit\n";

// A wrong command line: what was wrong, then the usage.
int refuse(std::string_view what) {
  platform::writeStandardError("fence-solve: " + cp866::toUtf8(what, /*keepLineEnds=*/false) + "\n" +
                               std::string(usageLine));
  return 2;
}

std::vector<forest_text::TreeLine> forestRead() {
  std::vector<forest_text::TreeLine> lines;
  for (int i = 1; i <= fence::forest.treeCount; ++i) {
    const fence::Tree& tree = fence::forest.trees[i];
    forest_text::TreeLine t;
    t.x = tree.x;
    t.y = tree.y;
    t.value = tree.value;
    t.wood = tree.wood;
    lines.push_back(t);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  platform::start(argc, argv);
  if (auto line = version::requested(argc, argv, "fence-solve"))
    return platform::writeStandardOutput(*line) ? 0 : failWith("cannot write the version");
  if (version::helpRequested(argc, argv))
    return platform::writeStandardOutput(std::string(usageLine) + std::string(help)) ? 0 : failWith("cannot write the help");
  int first = 1;
  bool margins = argc > 1 && std::string_view(argv[1]) == "--margins";
  if (margins) ++first;
  if (argc - first > 1) return refuse("more than one input file");
  if (argc - first == 1 && std::string_view(argv[first]).starts_with("--"))
    return refuse("unknown option " + std::string(argv[first]));
  std::string_view name = argc > first ? std::string_view(argv[first]) : std::string_view();

  InputFault inputFault;
  core::report::deliverWith(inputFault);
  if (name.empty() || name == "-") {
    core::inputReader.openStandardInput(core::FileRole::input);
  } else {
    // The checker reads a test input that cannot be opened as empty; a
    // setter wants to hear that it could not be.
    core::inputReader.open(name, core::FileRole::input);
    if (!core::inputReader.isOpen()) return failWith("cannot open " + std::string(name));
  }
  fence::readForest();
  std::vector<forest_text::TreeLine> lines = forestRead();

  std::string out;
  if (margins) {
    std::optional<solver::Margins> m = solver::solveWithMargins(lines);
    if (!m) return failWith("no cut leaves enough wood for the fence");
    out = solver::formatMargins(*m);
  } else {
    std::optional<solver::Answer> answer = solver::solve(lines);
    if (!answer) return failWith("no cut leaves enough wood for the fence");
    out = solver::formatAnswer(*answer);
  }
  if (!platform::writeStandardOutput(out)) return failWith("cannot write the answer");
  return 0;
}
