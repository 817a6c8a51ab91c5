#include "view/view_run.h"

#include <algorithm>
#include <vector>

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

// A list read in the given step: whole once the step held.
Known listIn(const fence::Record& r, fence::Step step) {
  fence::Outcome o = fence::outcomeOf(r, step);
  return o == fence::Outcome::held ? Known::whole : o == fence::Outcome::notReached ? Known::no : Known::partly;
}

Fence fenceOf(const fence::MeasuredFence& m) {
  Fence f;
  f.length = toDouble(m.length);
  f.leftOver = toDouble(m.leftOver);
  f.corners.assign(m.corners, m.corners + m.cornerCount);
  for (int i = 0; i < m.sideCount; ++i) f.sides.push_back({m.sides[i][0], m.sides[i][1]});
  return f;
}

}  // namespace

Scene sceneOfCheck(const core::report::Verdict& v, const fence::Record& r) {
  Scene s;
  s.verdict = v;
  s.finding = r.finding;
  std::copy(std::begin(r.outcome), std::end(r.outcome), std::begin(s.outcome));
  s.at = r.at;
  // n is stored as soon as it is read; a failure before that leaves it 0.
  if (fence::outcomeOf(r, fence::Step::testInput) == fence::Outcome::held || r.forestRead.treeCount != 0)
    s.declaredTrees = r.forestRead.treeCount;
  for (int i = 1; i <= r.forestRead.treesRead; ++i) {
    const fence::Tree& t = r.forestRead.trees[i];
    s.trees.push_back({i, t.x, t.y, t.value, t.wood, r.forestRead.isCut[i], r.isJuryCut[i]});
  }
  s.cut = listIn(r, fence::Step::cut);
  s.jury = listIn(r, fence::Step::juryList);
  s.cutValue = r.cutValue;
  s.cutCount = r.cutCount;
  s.cutWood = r.cutWood;
  if (r.fence) {
    Fence f = fenceOf(*r.fence);
    s.fenceLength = f.length;
    s.trueWood = f.leftOver;
    s.corners = std::move(f.corners);
    s.sides = std::move(f.sides);
  }
  s.valueOrder = r.valueOrder;
  s.countOrder = r.countOrder;
  s.woodAgainstFence = r.woodAgainstFence;
  if (r.statedWood) {
    s.statedWood = toDouble(*r.statedWood);
    s.statedAgainstTrue = r.statedAgainstTrue;
    s.deviation = toDouble(r.deviation);
    s.deviationAgainstTolerance = r.deviationAgainstTolerance;
  }
  s.juryValue = r.juryValue;
  s.juryCount = r.juryCount;
  s.juryWood = r.juryWood;
  if (r.juryFence) s.juryFence = fenceOf(*r.juryFence);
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

// Takes the scene of each check of a run.
struct TakeScene final : fence::Delivery {
  Scene* scene = nullptr;
  int deliver(core::report::Verdict& v, const fence::Record& record) override {
    *scene = sceneOfCheck(v, record);
    throw Judged{};
  }
};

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
  TakeScene take;
  take.scene = &scene;
  core::resetFramework();
  fence::resetFence();
  fence::deliverWith(take, /*drawsFences=*/true);
  try {
    core::openReaders(input, output, answer);
    fence::runCheck();
  } catch (const Judged&) {
  }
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
