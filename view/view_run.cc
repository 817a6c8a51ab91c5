#include "view/view_run.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "fence/judging.h"
#include "framework/core/checker.h"
#include "framework/core/reader.h"
#include "framework/platform/folders.h"
#include "framework/platform/platform.h"
#include "framework/platform/processes.h"
#include "framework/text/cp866_literal.h"
#include "frontends/start.h"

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

RunResult failed(Text comment) { return {core::numberOf(core::ResultCode::fail), std::move(comment)}; }

// Writes the page `name` below the index folder, making the folders of its
// path first; a folder that cannot be made shows as the page not written.
bool writeMaking(std::string_view index, const std::string& name, const std::string& bytes) {
  std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) platform::makeFolders(platform::joinPath(index, name.substr(0, slash)));
  else platform::makeFolders(index);
  return platform::writeWholeFile(platform::joinPath(index, name), bytes);
}

// NAME.in.html: never index.html, whatever the tests are named.
std::string pageNameOf(std::string_view name) { return std::string(name) + ".in.html"; }

// The check's delivery in the process of one test of a run: the page, then
// the row, the last thing the process writes.
struct PageAndRow final : fence::Delivery {
  std::string_view index, name;

  int deliver(core::report::Verdict& v, const fence::Record& record) override {
    Scene scene = sceneOfCheck(v, record);
    std::string back;
    for (char c : name)
      if (c == '/') back.append("../");
    back.append("index.html");
    std::string pageName = pageNameOf(name);
    bool pageWritten = writeMaking(index, pageName, page(scene, back));
    if (pageWritten && platform::writeStandardOutput(rowText({std::string(name), pageName, scene.verdict,
                                                              picture(scene, Whose::contestant, {64, true}),
                                                              gloss(scene)})))
      return 0;
    std::string pagePath = platform::joinPath(index, pageName);
    return frontEnd::cannotDeliver(v, pageWritten ? std::string_view("-") : std::string_view(pagePath));
  }
};

std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string s;
  for (char c : bytes) {
    unsigned byte = static_cast<unsigned char>(c);
    s += digits[byte >> 4];
    s += digits[byte & 15];
  }
  return s;
}

bool fromHex(std::string_view digits, std::string& bytes) {
  auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  if (digits.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    int high = value(digits[i]), low = value(digits[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

}  // namespace

std::vector<std::string> testOfRunParameters(std::string_view tests, std::string_view outputs, std::string_view index,
                                             std::string_view name) {
  // "x" first, so that no parameter is empty.
  std::vector<std::string> parameters;
  for (std::string_view p : {tests, outputs, index, name}) parameters.push_back(std::string(1, 'x').append(hex(p)));
  return parameters;
}

bool fromTestOfRunParameters(const std::vector<std::string_view>& parameters, std::string& tests,
                             std::string& outputs, std::string& index, std::string& name) {
  std::string* into[] = {&tests, &outputs, &index, &name};
  if (parameters.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (parameters[i].empty() || parameters[i][0] != 'x' || !fromHex(parameters[i].substr(1), *into[i])) return false;
  return true;
}

// A line of the row's numbers: the verdict's code, colour and failure, and
// the length of each text; then the texts, one after another.
std::string rowText(const IndexRow& row) {
  const std::string_view texts[] = {row.name, row.link, row.verdict.description.view(), row.verdict.comment.view(),
                                    row.thumbnail, row.gloss};
  std::string s = std::to_string(core::numberOf(row.verdict.code));
  s.append(1, ' ').append(std::to_string(row.verdict.colour)).append(row.verdict.failed ? " 1" : " 0");
  for (std::string_view t : texts) s.append(1, ' ').append(std::to_string(t.size()));
  s.append(1, '\n');
  for (std::string_view t : texts) s += t;
  return s;
}

bool rowFromText(std::string_view text, IndexRow& row) {
  std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos) return false;
  long long numbers[9];
  const char* at = text.data();
  const char* end = text.data() + lineEnd;
  for (int i = 0; i < 9; ++i) {
    if (i > 0 && (at == end || *at++ != ' ')) return false;
    auto [next, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc() || next == at) return false;
    at = next;
  }
  if (at != end || numbers[0] < -128 || numbers[0] > 127 || numbers[1] < 0 || numbers[1] > 15 ||
      (numbers[2] != 0 && numbers[2] != 1))
    return false;
  std::string_view rest = text.substr(lineEnd + 1);
  std::string_view texts[6];
  for (int i = 0; i < 6; ++i) {
    if (numbers[3 + i] < 0 || static_cast<unsigned long long>(numbers[3 + i]) > rest.size()) return false;
    texts[i] = rest.substr(0, static_cast<std::size_t>(numbers[3 + i]));
    rest.remove_prefix(texts[i].size());
  }
  if (!rest.empty()) return false;
  row = {std::string(texts[0]),
         std::string(texts[1]),
         {static_cast<core::ResultCode>(numbers[0]), static_cast<int>(numbers[1]), Text(texts[2]), Text(texts[3]),
          numbers[2] == 1},
         std::string(texts[4]),
         std::string(texts[5])};
  return true;
}

void judgeTestOfRun(std::string_view tests, std::string_view outputs, std::string_view index, std::string_view name) {
  PageAndRow delivery;
  delivery.index = index;
  delivery.name = name;
  fence::deliverWith(delivery, /*drawsFences=*/true);
  std::string input = platform::joinPath(tests, std::string(name) + ".in"),
              answer = platform::joinPath(tests, std::string(name) + ".ans"),
              output = platform::joinPath(outputs, std::string(name) + ".out");
  core::openReaders(input, output, answer);
  fence::runCheck();
}

RunResult writeIndex(std::string_view tests, std::string_view outputs, std::string_view index) {
  // An empty name is no folder (and never the current one).
  for (std::string_view folder : {tests, outputs, index})
    if (folder.empty()) return failed(join({"Ошибка открытия файла "_cp866, folder}));
  // The tests: every file whose name ends in .in, in byte order of the path.
  platform::FolderWalk walk = platform::walkFolder(tests);
  // A folder of it that cannot be read would leave its tests out unseen.
  if (!walk.failedFolder.empty())
    return failed(
        join({walk.failedReading ? "Ошибка чтения файла "_cp866 : "Ошибка открытия файла "_cp866, walk.failedFolder}));
  std::vector<std::string> names;
  for (const std::string& name : walk.files)
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0)
      names.push_back(name.substr(0, name.size() - 3));
  std::sort(names.begin(), names.end());

  std::vector<IndexRow> rows;
  for (const std::string& name : names) {
    std::vector<std::string> parameters{std::string(testOfRunOption)};
    for (std::string& p : testOfRunParameters(tests, outputs, index, name)) parameters.push_back(std::move(p));
    platform::OwnRun run = platform::runOwnProgram(parameters);
    if (!run.ran) return failed(join({"Ошибка запуска проверки теста "_cp866, name}));
    // It has said on standard error what it could not write.
    if (run.exitCode == core::numberOf(core::ResultCode::fail)) return failed(Text());
    IndexRow row;
    if (run.exitCode != 0 || !rowFromText(run.output, row) || row.name != name)
      return failed(join({"Аварийное завершение проверки теста "_cp866, name}));
    rows.push_back(std::move(row));
  }
  if (!writeMaking(index, "index.html", indexPage(tests, outputs, rows)))
    return failed(core::report::cannotWrite(platform::joinPath(index, "index.html")));
  return {};
}

}  // namespace view
