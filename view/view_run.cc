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
FileState stateOf(const core::FileReader& r) {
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
Known listIn(fence::Stage reading) {
  fence::Stage now = fence::judging.stage;
  return now > reading ? Known::whole : now == reading ? Known::partly : Known::no;
}

// The fence of the cut now in forest.isCut, as the checker selects and
// measures it; `length` gets the length in the checker's reals.
Fence fenceOfCut(Real& length) {
  Fence f;
  length = fence::fenceLength();
  f.length = toDouble(length);
  f.woodAgainstLength = orderOf(realOf(fence::cutWood()), length);
  for (int p = 1; p <= fence::corners.count; ++p) f.corners.push_back(fence::corners.at[p]);
  fence::forEachSide([&f](int a, int b) { f.sides.push_back({a, b}); });
  return f;
}

// The jury's fence: the core's geometry on the jury's trees, the
// contestant's cut put back after.
Fence juryFenceOf(std::int32_t& juryWood) {
  bool kept[fence::maxTrees + 1];
  std::copy(std::begin(fence::forest.isCut), std::end(fence::forest.isCut), kept);
  std::copy(std::begin(fence::judging.isJuryCut), std::end(fence::judging.isJuryCut), fence::forest.isCut);
  juryWood = fence::cutWood();
  Real length;
  Fence f = fenceOfCut(length);
  std::copy(std::begin(kept), std::end(kept), fence::forest.isCut);
  fence::selectCorners();
  return f;
}

}  // namespace

Scene sceneOfCheck(const core::report::Verdict& v) {
  Scene s;
  s.verdict = v;
  s.finding = fence::decidedBy();
  s.stage = fence::judging.stage;
  // n is stored as soon as it is read; a failure before that leaves it 0.
  if (fence::judging.stage > fence::Stage::readingForest || fence::forest.treeCount != 0)
    s.declaredTrees = fence::forest.treeCount;
  for (int i = 1; i <= fence::forest.treesRead; ++i) {
    const fence::Tree& t = fence::forest.trees[i];
    s.trees.push_back({i, t.x, t.y, t.value, t.wood, fence::forest.isCut[i], fence::judging.isJuryCut[i]});
  }
  s.cut = listIn(fence::Stage::readingCut);
  s.jury = listIn(fence::Stage::readingJury);
  if (s.cut != Known::no) {
    s.cutValue = fence::cutValue();
    s.cutCount = fence::cutCount();
    s.cutWood = fence::cutWood();
  }
  if (s.cut == Known::whole) {
    // The fence and the wood left over, computed as the judging computes them.
    Real length;
    Fence fence = fenceOfCut(length);
    Real left = fence::woodLeftOver(length);
    s.fenceLength = fence.length;
    s.woodAgainstFence = fence.woodAgainstLength;
    s.corners = fence.corners;
    s.sides = fence.sides;
    s.trueWood = toDouble(left);
    if (fence::judging.stage == fence::Stage::finishing) {
      Real deviation = absolute(fence::judging.extraWood - left);
      s.statedWood = toDouble(fence::judging.extraWood);
      s.statedAgainstTrue = orderOf(fence::judging.extraWood, left);
      s.deviation = toDouble(deviation);
      s.deviationAgainstTolerance = orderOf(deviation, fence::woodTolerance);
    }
  }
  if (s.jury != Known::no) {
    s.juryValue = fence::judging.juryValue;
    s.juryCount = fence::judging.juryCount;
  }
  if (s.jury == Known::whole) s.juryFence = juryFenceOf(s.juryWood);
  s.tolerance = toDouble(fence::woodTolerance);
  s.files[0] = stateOf(core::inputReader);
  s.files[1] = stateOf(core::outputReader);
  s.files[2] = stateOf(core::answerReader);
  return s;
}

namespace {

// Thrown by the delivery of a check in a run, after it has taken the
// verdict, so that the next check can begin.
struct Judged {};

Scene* judgedScene = nullptr;

int takeScene(core::report::Verdict& v) {
  *judgedScene = sceneOfCheck(v);
  throw Judged{};
}

RunResult cannotWrite(const std::string& name) {
  return {core::numberOf(core::ResultCode::fail), core::report::cannotWrite(name)};
}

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
  core::resetFramework();
  fence::resetFence();
  core::report::deliverWith(takeScene);
  try {
    core::openReaders(input, output, answer);
    fence::runCheck();
  } catch (const Judged&) {
  }
  judgedScene = nullptr;
  return scene;
}


RunResult writeIndex(std::string_view tests, std::string_view outputs, std::string_view index) {
  // An empty name is no folder (and never the current one).
  for (std::string_view folder : {tests, outputs, index})
    if (folder.empty()) return {core::numberOf(core::ResultCode::fail), join({"Ошибка открытия файла "_cp866, folder})};
  // The tests: every file whose name ends in .in, in byte order of the path.
  platform::FolderWalk walk = platform::walkFolder(tests);
  // A folder of it that cannot be read would leave its tests out unseen.
  if (!walk.failedFolder.empty())
    return {
        core::numberOf(core::ResultCode::fail),
        join({walk.failedReading ? "Ошибка чтения файла "_cp866 : "Ошибка открытия файла "_cp866, walk.failedFolder})};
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
  core::resetFramework();
  fence::resetFence();
  if (!writeMaking(index, "index.html", indexPage(tests, outputs, rows)))
    return cannotWrite(platform::joinPath(index, "index.html"));
  return {};
}

}  // namespace view
