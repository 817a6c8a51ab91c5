// Fuzz target: fence-view's pages, from the bytes of the three files and
// their names to the HTML and SVG written.
//
// The input is the test input, the contestant's output and the jury's
// answer joined by "\n~~~\n", as for check-fuzzer; a fourth part, if any,
// gives the files' names (up to three, separated by LF; a '/' or NUL in one
// becomes '_') and, by its first byte, asks for a run of the index over a
// folder holding the test instead of one page. After each check the target
// asserts what must hold whatever the files: every page and drawing is
// well-formed (valid UTF-8, every tag one the page code writes, closed in
// order, every attribute one it writes, every '&' a reference it writes, no
// control byte), so that no byte of a file reaches the page unescaped.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/platform.h"
#include "judge_support.h"
#include "view/view_page.h"
#include "view/view_run.h"
#include "fuzz_support.h"

namespace {

using fuzz::readFile;
using fuzz::require;
using fuzz::writeFile;

std::string workDir;

// What the page code writes, and nothing else.
const std::set<std::string_view> elements = {
    "html", "head", "meta", "title", "style", "body", "main", "section", "div", "h1", "h2", "p", "span", "small",
    "em", "b", "br", "a", "pre", "mark", "ol", "li", "table", "colgroup", "col", "thead", "tbody", "tr", "th", "td",
    "svg", "g", "rect", "line", "text", "tspan", "circle", "path", "polygon", "polyline", "title", "wbr"};
const std::set<std::string_view> voidElements = {"meta", "col", "br", "wbr"};
const std::set<std::string_view> attributes = {
    "lang", "charset", "http-equiv", "content", "name", "class", "title", "href", "scope", "xmlns", "width",
    "height", "viewBox", "font-family", "role", "aria-label", "transform", "x", "y", "x1", "y1", "x2", "y2", "cx",
    "cy", "r", "d", "points", "text-anchor", "fill", "fill-opacity", "stroke", "stroke-width", "stroke-linejoin",
    "stroke-linecap", "stroke-dasharray", "font-size", "font-weight", "font-style", "paint-order", "vector-effect"};

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Text between tags or inside an attribute's quotes: no markup character of
// its own, every '&' one of the references the page code writes.
void checkText(std::string_view text, bool inAttribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    require(b >= 0x20 || b == '\n', "a control byte", text.substr(i));
    require(b != 0x7F, "DEL", text.substr(i));
    require(text[i] != '<' && text[i] != '>', "a markup character in text", text.substr(i));
    if (inAttribute) require(text[i] != '"', "a quote in an attribute", text.substr(i));
    if (text[i] == '&') {
      std::string_view rest = text.substr(i);
      bool known = false;
      for (std::string_view ref : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"})
        if (rest.substr(0, ref.size()) == ref) known = true;
      require(known, "an '&' that is no reference", rest);
    }
  }
}

// The document parsed as the page code writes it.
void checkDocument(std::string_view doc) {
  require(validUtf8(doc), "not UTF-8");
  std::vector<std::string_view> open;
  std::size_t i = 0;
  std::string_view declarations[] = {"<!DOCTYPE html>\n", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"};
  for (std::string_view d : declarations)
    if (doc.substr(0, d.size()) == d) i = d.size();
  require(i > 0, "no declaration", doc);
  while (i < doc.size()) {
    std::size_t lt = doc.find('<', i);
    checkText(doc.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i), false);
    if (lt == std::string_view::npos) break;
    std::size_t gt = doc.find('>', lt);
    require(gt != std::string_view::npos, "a tag not closed", doc.substr(lt));
    std::string_view tag = doc.substr(lt + 1, gt - lt - 1);
    i = gt + 1;
    if (tag.substr(0, 1) == "/") {
      require(!open.empty() && open.back() == tag.substr(1), "an end tag out of order", doc.substr(lt));
      open.pop_back();
      continue;
    }
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.remove_suffix(1);
    std::size_t nameEnd = std::min(tag.find(' '), tag.size());
    std::string_view name = tag.substr(0, nameEnd);
    require(elements.count(name) == 1, "an element the page code does not write", doc.substr(lt));
    // Attributes: name="value", one space before each.
    std::string_view rest = tag.substr(nameEnd);
    while (!rest.empty()) {
      require(rest[0] == ' ', "no space before an attribute", rest);
      std::size_t eq = rest.find("=\"");
      require(eq != std::string_view::npos, "an attribute without a value", rest);
      require(attributes.count(rest.substr(1, eq - 1)) == 1, "an attribute the page code does not write", rest);
      std::size_t close = rest.find('"', eq + 2);
      require(close != std::string_view::npos, "an attribute not closed", rest);
      checkText(rest.substr(eq + 2, close - eq - 2), true);
      rest.remove_prefix(close + 1);
    }
    if (name == "style") {
      // The page's own style sheet, up to its end tag.
      std::size_t end = doc.find("</style>", i);
      require(end != std::string_view::npos, "a style not closed");
      require(doc.substr(i, end - i).find('<') == std::string_view::npos, "markup in the style");
      i = end + 8;
      continue;
    }
    if (!selfClosing && voidElements.count(name) == 0) open.push_back(name);
  }
  require(open.empty(), "elements left open", open.empty() ? std::string_view() : open.back());
}

// A name for a file from fuzzed bytes, one the file system takes.
std::string fileName(std::string_view bytes, const char* fallback) {
  std::string name(bytes.substr(0, 48));
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  if (name.empty() || name == "." || name == "..") return fallback;
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Started again by a run over a folder for one of its tests: that check,
  // as fence-view makes it.
  if (*argc == 6 && (*argv)[1] == view::testOfRunOption) {
    std::string tests, outputs, index, name;
    require(view::fromTestOfRunParameters({(*argv)[2], (*argv)[3], (*argv)[4], (*argv)[5]}, tests, outputs, index, name),
            "the parameters of a test of a run");
    platform::start(*argc, *argv);
    try {
      view::judgeTestOfRun(tests, outputs, index, name);
    } catch (const platform::ProcessEnded& end) {
      std::_Exit(end.exitCode);
    }
  }
  platform::start(*argc, *argv);
  char dir[] = "/dev/shm/fence-page-fuzz-XXXXXX";
  char fallback[] = "/tmp/fence-page-fuzz-XXXXXX";
  char* made = mkdtemp(dir);
  if (made == nullptr) made = mkdtemp(fallback);
  require(made != nullptr, "temporary directory");
  workDir = made;
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(workDir, error);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view parts[4];
  int count = fuzz::splitParts(std::string_view(reinterpret_cast<const char*>(data), size), parts);
  std::string_view namesPart = count == 4 ? parts[3] : std::string_view();
  bool index = !namesPart.empty() && (namesPart[0] & 1);
  if (!namesPart.empty()) namesPart.remove_prefix(1);
  std::string_view names[3];
  for (int k = 0; k < 3; ++k) {
    std::size_t end = std::min(namesPart.find('\n'), namesPart.size());
    names[k] = namesPart.substr(0, end);
    namesPart.remove_prefix(std::min(end + 1, namesPart.size()));
  }

  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(workDir, error)) std::filesystem::remove_all(entry, error);
  if (!index) {
    std::string in = workDir + "/" + fileName(names[0], "in"), out = workDir + "/" + fileName(names[1], "out"),
                ans = workDir + "/" + fileName(names[2], "ans");
    if (in == out || in == ans || out == ans) in = workDir + "/in", out = workDir + "/out", ans = workDir + "/ans";
    writeFile(in, parts[0]);
    writeFile(out, parts[1]);
    writeFile(ans, parts[2]);
    view::Scene scene = testing_support::judgeInProcess(in, out, ans);
    checkDocument(view::page(scene));
    checkDocument(view::page(scene, fileName(names[0], "index") + ".html"));
    checkDocument(view::standaloneSvg(scene));
    return 0;
  }
  // A run over a folder of one test (in a sub-folder named by the fuzzer)
  // and a second one beside it.
  std::string tests = workDir + "/data", outputs = workDir + "/outputs", pages = workDir + "/index";
  std::string test = fileName(names[0], "t"), folder = fileName(names[1], "d");
  if (folder == "second.in") folder = "d";
  for (const std::string& d : {tests, tests + "/" + folder, outputs, outputs + "/" + folder})
    mkdir(d.c_str(), 0700);
  writeFile(tests + "/" + folder + "/" + test + ".in", parts[0]);
  writeFile(tests + "/" + folder + "/" + test + ".ans", parts[2]);
  writeFile(outputs + "/" + folder + "/" + test + ".out", parts[1]);
  writeFile(tests + "/second.in", parts[0]);
  view::RunResult run = view::writeIndex(tests, outputs, pages);
  std::string page;
  if (run.exitCode == 0) {
    require(readFile(pages + "/index.html", page), "no index page");
    checkDocument(page);
    require(readFile(pages + "/" + folder + "/" + test + ".in.html", page), "no test page");
    checkDocument(page);
  }
  return 0;
}
