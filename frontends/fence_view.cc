// fence-view <input file> <output file> <answer file> [<picture file>]
// fence-view --svg <input file> <output file> <answer file> [<picture file>]
//
// The verdict as a page for the jury that reviews it: the judging of
// fence-check, delivered as one self-contained HTML page (the forest, the cut
// and the fence beside the verdict and comment) in the picture file or on
// standard output; with --svg, the page's drawing alone as a standalone SVG
// document. Exit 0 when the page was written, whatever the verdict; 5 when
// it could not be, or the command line is wrong, with one line on standard
// error.
#include <string>

#include "fence/forest.h"
#include "fence/geometry.h"
#include "fence/judging.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "frontends/protocols.h"
#include "frontends/start.h"
#include "view/view_page.h"

namespace {

std::string_view pictureFile;  // empty: standard output
bool drawingOnly = false;      // --svg: the drawing as an SVG document

view::FileState stateOf(const FileReader& r) { return {r.name(), r.isOpen(), r.taken(), r.atEnd()}; }

// How two of the check's reals compare, as the checker compares them.
int orderOf(Real a, Real b) { return a < b ? -1 : a > b ? 1 : 0; }

// A list read in the given stage: whole once the check went past it.
view::Known listIn(Stage reading) {
  Stage now = judging.stage;
  return now > reading ? view::Known::whole : now == reading ? view::Known::partly : view::Known::no;
}

// Everything the check had reached when it ended, as the core holds it.
view::Scene sceneOf(const report::Verdict& v) {
  view::Scene s;
  s.verdict = v;
  s.stage = judging.stage;
  // n is stored as soon as it is read; a failure before that leaves it 0.
  if (judging.stage > Stage::readingForest || forest.treeCount != 0) s.declaredTrees = forest.treeCount;
  for (int i = 1; i <= forest.treesRead; ++i) {
    const Tree& t = forest.trees[i];
    s.trees.push_back({i, t.x, t.y, t.value, t.wood, forest.isCut[i]});
  }
  s.cut = listIn(Stage::readingCut);
  s.jury = listIn(Stage::readingJury);
  if (s.cut != view::Known::no) {
    s.cutValue = cutValue();
    s.cutCount = cutCount();
    s.cutWood = cutWood();
  }
  if (s.cut == view::Known::whole) {
    // The fence and the wood left over, computed as the judging computes them.
    Real fence = fenceLength(), left = woodLeftOver(fence);
    s.fenceLength = toDouble(fence);
    s.woodAgainstFence = orderOf(realOf(cutWood()), fence);
    for (int p = 1; p <= corners.count; ++p) s.corners.push_back(corners.at[p]);
    forEachSide([&s](int a, int b) { s.sides.push_back({a, b}); });
    s.trueWood = toDouble(left);
    if (judging.stage == Stage::finishing) {
      Real deviation = absolute(judging.extraWood - left);
      s.statedWood = toDouble(judging.extraWood);
      s.statedAgainstTrue = orderOf(judging.extraWood, left);
      s.deviation = toDouble(deviation);
      s.deviationAgainstTolerance = orderOf(deviation, woodTolerance);
    }
  }
  if (s.jury != view::Known::no) {
    s.juryValue = judging.juryValue;
    s.juryCount = judging.juryCount;
  }
  s.tolerance = toDouble(woodTolerance);
  s.files[0] = stateOf(inputReader);
  s.files[1] = stateOf(outputReader);
  s.files[2] = stateOf(answerReader);
  return s;
}

int deliver(report::Verdict& v) {
  view::Scene scene = sceneOf(v);
  std::string html = drawingOnly ? view::standaloneSvg(scene) : view::page(scene);
  bool written = pictureFile.empty() ? platform::writeStandardOutput(html) : platform::writeWholeFile(pictureFile, html);
  if (written) return 0;
  v = report::failure(report::cannotWrite(pictureFile.empty() ? std::string_view("-") : pictureFile));
  platform::writeStandardError(protocols::failureLine(v.comment));
  return fail;
}

}  // namespace

int main(int argc, char** argv) {
  frontEnd::start(argc, argv, "fence-view");
  // The mode's option, if any, comes first; a file named so is given as ./--svg.
  int first = 1;
  if (platform::paramText(1) == "--svg") {
    drawingOnly = true;
    first = 2;
  }
  int count = platform::paramCount() - (first - 1);
  if (count != 3 && count != 4)
    frontEnd::refuseCommandLine(drawingOnly ? "--svg <input file> <output file> <answer file> [<picture file>]"
                                            : "<input file> <output file> <answer file> [<picture file>]");
  if (count == 4) pictureFile = platform::paramText(first + 3);
  report::deliverWith(deliver);
  openReaders(platform::paramText(first), platform::paramText(first + 1), platform::paramText(first + 2));
  runCheck();
}
