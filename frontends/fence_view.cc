// fence-view <input file> <output file> <answer file> [<picture file>]
// fence-view --svg <input file> <output file> <answer file> [<picture file>]
// fence-view --index <tests folder> <outputs folder> <index folder>
//
// The verdict as a page for the jury that reviews it: the judging of
// fence-check, delivered as one self-contained HTML page (the contestant's
// cut and the jury's side by side, the figures that decided it, the files as
// printed) in the picture file or on standard output; with --svg, the
// contestant's drawing alone as a standalone SVG document; with --index, a
// page for every test of a folder and one index page over them all, each
// test judged in a process of its own (fence-view --index-test, which only
// --index gives). Exit 0 when the pages were written, whatever the verdicts;
// 5 when they could not be, or the command line is wrong, with one line on
// standard error.
#include <string>
#include <string_view>
#include <vector>

#include "fence/judging.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "frontends/protocols.h"
#include "frontends/start.h"
#include "view/view_page.h"
#include "view/view_run.h"

namespace {

constexpr std::string_view help =
    "usage: fence-view [--svg] <input file> <output file> <answer file> [<picture file>]\n"
    "       fence-view --index <tests folder> <outputs folder> <index folder>\n"
    "       fence-view --help | --version\n"
    "\n"
    "Judges the output as fence-check does and shows the verdict as one\n"
    "self-contained HTML page (the contestant's cut and the jury's, the figures\n"
    "that decided it, the files as printed), in the picture file or on standard\n"
    "output. Exit 0 when the page was written, whatever the verdict; 5 when it\n"
    "could not be, or the command line is wrong, with one line on standard error.\n"
    "\n"
    "Options (first on the command line):\n"
    "  --svg      the contestant's drawing alone, as a standalone SVG document\n"
    "  --index    a page for every test NAME.in (with NAME.ans) of the tests folder\n"
    "             and its subfolders, judging the outputs folder's NAME.out, and\n"
    "             index.html over them all, in the index folder; each test is judged\n"
    "             in a process of its own, this program run with --index-test, which\n"
    "             is for --index alone\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's name and version and exit\n";

struct Deliver final : fence::Delivery {
  std::string_view pictureFile;  // empty: standard output
  bool drawingOnly = false;      // --svg: the drawing as an SVG document

  int deliver(core::report::Verdict& v, const fence::Record& record) override {
    view::Scene scene = view::sceneOfCheck(v, record);
    std::string html = drawingOnly ? view::standaloneSvg(scene) : view::page(scene);
    bool written =
        pictureFile.empty() ? platform::writeStandardOutput(html) : platform::writeWholeFile(pictureFile, html);
    if (written) return 0;
    return frontEnd::cannotDeliver(v, pictureFile.empty() ? std::string_view("-") : pictureFile);
  }
};

}  // namespace

int main(int argc, char** argv) {
  frontEnd::start(argc, argv, "fence-view", help);
  // The mode's option, if any, comes first; a file named so is given as ./--svg.
  if (platform::paramText(1) == "--index") {
    if (platform::paramCount() != 4) frontEnd::refuseCommandLine("--index <tests folder> <outputs folder> <index folder>");
    view::RunResult run = view::writeIndex(platform::paramText(2), platform::paramText(3), platform::paramText(4));
    // An empty comment: the test's own process has said what failed.
    if (run.exitCode != 0 && !run.comment.empty()) platform::writeStandardError(protocols::failureLine(run.comment));
    platform::endProcess(run.exitCode);
  }
  if (platform::paramText(1) == view::testOfRunOption) {
    std::vector<std::string_view> parameters;
    for (int i = 2; i <= platform::paramCount(); ++i) parameters.push_back(platform::paramText(i));
    std::string tests, outputs, index, name;
    if (!view::fromTestOfRunParameters(parameters, tests, outputs, index, name))
      frontEnd::refuseCommandLine("--index-test, as --index gives it");
    view::judgeTestOfRun(tests, outputs, index, name);
  }
  Deliver delivery;
  int first = 1;
  if (platform::paramText(1) == "--svg") {
    delivery.drawingOnly = true;
    first = 2;
  }
  int count = platform::paramCount() - (first - 1);
  if (count != 3 && count != 4)
    frontEnd::refuseCommandLine(
        "[--svg] <input file> <output file> <answer file> [<picture file>] | --index <tests folder> <outputs folder> "
        "<index folder>");
  if (count == 4) delivery.pictureFile = platform::paramText(first + 3);
  fence::deliverWith(delivery, /*drawsFences=*/true);
  core::openReaders(platform::paramText(first), platform::paramText(first + 1), platform::paramText(first + 2));
  fence::runCheck();
}
