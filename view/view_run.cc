#include "view/view_run.h"

#include <algorithm>
#include <vector>

#include "fence/forest.h"
#include "fence/geometry.h"
#include "fence/judging.h"
#include "framework/core/checker.h"
#include "framework/core/reader.h"
#include "framework/platform/folders.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866_literal.h"

namespace view {
namespace {

// The first bytes of a file as they are now, and its length; a file that
// now holds less than the check took (a pipe, or one that changed) counts
// as not read again.
FileState stateOf(const FileReader& r) {
  FileState f;
  f.name = r.name();
  f.present = r.isOpen();
  f.taken = r.taken();
  f.atEnd = r.atEnd();
  if (!f.present || f.name.empty()) return f;
  platform::File file;
  if (platform::openForReading(f.name, file)) {
    f.head.resize(headLimit);
    std::size_t got = 0;
    for (std::ptrdiff_t n; got < headLimit && (n = platform::readSome(file, f.head.data() + got, headLimit - got)) > 0;)
      got += static_cast<std::size_t>(n);
    f.head.resize(got);
    platform::closeFile(file);
    std::int64_t length = 0;
    if (platform::fileLength(f.name, length) && length >= static_cast<std::int64_t>(got))
      f.length = static_cast<std::uint64_t>(length);
    f.headRead = got >= std::min<std::uint64_t>(f.taken, headLimit);
  }
  return f;
}

// How two of the check's reals compare, as the checker compares them.
int orderOf(Real a, Real b) { return a < b ? -1 : a > b ? 1 : 0; }

// A list read in the given stage: whole once the check went past it.
Known listIn(Stage reading) {
  Stage now = judging.stage;
  return now > reading ? Known::whole : now == reading ? Known::partly : Known::no;
}

// The fence of the cut now in forest.isCut, as the checker selects and
// measures it; `length` gets the length in the checker's reals.
Fence fenceOfCut(Real& length) {
  Fence f;
  length = fenceLength();
  f.length = toDouble(length);
  f.woodAgainstLength = orderOf(realOf(cutWood()), length);
  for (int p = 1; p <= corners.count; ++p) f.corners.push_back(corners.at[p]);
  forEachSide([&f](int a, int b) { f.sides.push_back({a, b}); });
  return f;
}

// The jury's fence: the core's geometry on the jury's trees, the
// contestant's cut put back after.
Fence juryFenceOf(std::int32_t& juryWood) {
  bool kept[maxTrees + 1];
  std::copy(std::begin(forest.isCut), std::end(forest.isCut), kept);
  std::copy(std::begin(judging.isJuryCut), std::end(judging.isJuryCut), forest.isCut);
  juryWood = cutWood();
  Real length;
  Fence f = fenceOfCut(length);
  std::copy(std::begin(kept), std::end(kept), forest.isCut);
  selectCorners();
  return f;
}

}  // namespace

Scene sceneOfCheck(const report::Verdict& v) {
  Scene s;
  s.verdict = v;
  s.finding = decidedBy();
  s.stage = judging.stage;
  // n is stored as soon as it is read; a failure before that leaves it 0.
  if (judging.stage > Stage::readingForest || forest.treeCount != 0) s.declaredTrees = forest.treeCount;
  for (int i = 1; i <= forest.treesRead; ++i) {
    const Tree& t = forest.trees[i];
    s.trees.push_back({i, t.x, t.y, t.value, t.wood, forest.isCut[i], judging.isJuryCut[i]});
  }
  s.cut = listIn(Stage::readingCut);
  s.jury = listIn(Stage::readingJury);
  if (s.cut != Known::no) {
    s.cutValue = cutValue();
    s.cutCount = cutCount();
    s.cutWood = cutWood();
  }
  if (s.cut == Known::whole) {
    // The fence and the wood left over, computed as the judging computes them.
    Real length;
    Fence fence = fenceOfCut(length);
    Real left = woodLeftOver(length);
    s.fenceLength = fence.length;
    s.woodAgainstFence = fence.woodAgainstLength;
    s.corners = fence.corners;
    s.sides = fence.sides;
    s.trueWood = toDouble(left);
    if (judging.stage == Stage::finishing) {
      Real deviation = absolute(judging.extraWood - left);
      s.statedWood = toDouble(judging.extraWood);
      s.statedAgainstTrue = orderOf(judging.extraWood, left);
      s.deviation = toDouble(deviation);
      s.deviationAgainstTolerance = orderOf(deviation, woodTolerance);
    }
  }
  if (s.jury != Known::no) {
    s.juryValue = judging.juryValue;
    s.juryCount = judging.juryCount;
  }
  if (s.jury == Known::whole) s.juryFence = juryFenceOf(s.juryWood);
  s.tolerance = toDouble(woodTolerance);
  s.files[0] = stateOf(inputReader);
  s.files[1] = stateOf(outputReader);
  s.files[2] = stateOf(answerReader);
  return s;
}

namespace {

// Thrown by the delivery of a check in a run, after it has taken the
// verdict, so that the next check can begin.
struct Judged {};

Scene* judgedScene = nullptr;

int takeScene(report::Verdict& v) {
  *judgedScene = sceneOfCheck(v);
  throw Judged{};
}

RunResult cannotWrite(const std::string& name) { return {fail, report::cannotWrite(name)}; }

// Writes the page `name` below the index folder, making the folders of its
// path first; a folder that cannot be made shows as the page not written.
bool writeMaking(std::string_view index, const std::string& name, const std::string& bytes) {
  std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) platform::makeFolders(platform::joinPath(index, name.substr(0, slash)));
  else platform::makeFolders(index);
  return platform::writeWholeFile(platform::joinPath(index, name), bytes);
}

}  // namespace

Scene judgeFiles(const std::string& input, const std::string& output, const std::string& answer) {
  Scene scene;
  judgedScene = &scene;
  resetFramework();
  resetFence();
  report::deliverWith(takeScene);
  try {
    openReaders(input, output, answer);
    runCheck();
  } catch (const Judged&) {
  }
  judgedScene = nullptr;
  return scene;
}


RunResult writeIndex(std::string_view tests, std::string_view outputs, std::string_view index) {
  // An empty name is no folder (and never the current one).
  for (std::string_view folder : {tests, outputs, index})
    if (folder.empty()) return {fail, join({"Ошибка открытия файла "_cp866, folder})};
  // The tests: every file whose name ends in .in, in byte order of the path.
  platform::FolderWalk walk = platform::walkFolder(tests);
  // A folder of it that cannot be read would leave its tests out unseen.
  if (!walk.failedFolder.empty())
    return {fail, join({walk.failedReading ? "Ошибка чтения файла "_cp866 : "Ошибка открытия файла "_cp866,
                        walk.failedFolder})};
  std::vector<std::string> names;
  for (const std::string& name : walk.files)
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0)
      names.push_back(name.substr(0, name.size() - 3));
  std::sort(names.begin(), names.end());

  std::vector<IndexRow> rows;
  for (const std::string& name : names) {
    std::string input = platform::joinPath(tests, name + ".in"), answer = platform::joinPath(tests, name + ".ans"),
                output = platform::joinPath(outputs, name + ".out");
    Scene scene = judgeFiles(input, output, answer);
    std::string back;
    for (char c : name)
      if (c == '/') back += "../";
    // NAME.in.html: never index.html, whatever the tests are named.
    std::string pageName = name + ".in.html";
    if (!writeMaking(index, pageName, page(scene, back + "index.html")))
      return cannotWrite(platform::joinPath(index, pageName));
    rows.push_back({name, pageName, scene.verdict, picture(scene, Whose::contestant, {64, true}), gloss(scene)});
  }
  resetFramework();
  resetFence();
  if (!writeMaking(index, "index.html", indexPage(tests, outputs, rows)))
    return cannotWrite(platform::joinPath(index, "index.html"));
  return {};
}

}  // namespace view
