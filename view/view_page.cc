#include "view/view_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "fence/tree_limit.h"
#include "framework/text/cp866.h"
#include "framework/text/utf8.h"

namespace view {
namespace {

// Printf into a string; only numbers are formatted this way.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char buffer[96];
  int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
  return std::string(buffer, n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

std::string pixels(double v) { return format("%.1f", v); }

// Code page 866 bytes from the core, as escaped UTF-8 (converted as the
// other front ends convert them).
std::string fromCp866(std::string_view bytes) { return escaped(cp866::toUtf8(bytes)); }

const char* const fileRoles[3] = {"Test input", "Contestant's output", "Jury's answer"};

// The palette colour of the verdict as the page's class.
std::string_view verdictClass(const report::Verdict& v) {
  if (v.failed) return "failure";
  switch (v.colour) {
    case report::lightGreen: return "accepted";
    case report::lightCyan: return "extra";
    case report::yellow: return "partial";
    default: return "rejected";
  }
}

// ---- The picture ----

// The look of each kind of mark, as presentation attributes beside its
// class: the drawing then needs no style sheet, so the same SVG stands alone
// (and passes an SVG sanitiser, which may drop style sheets) as well as in
// the page.
std::string look(std::string_view kind) {
  static const std::map<std::string_view, std::string_view> attributes = {
      {"plot", "fill=\"#fbfaf6\" stroke=\"#c9c4b8\""},
      {"grid", "stroke=\"#e8e4da\" stroke-width=\"1\""},
      {"axis", "stroke=\"#9e9788\" stroke-width=\"1.2\""},
      {"tick", "font-size=\"11\" fill=\"#777777\""},
      {"axis-name", "font-size=\"12\" fill=\"#555555\" font-style=\"italic\""},
      {"empty", "font-size=\"18\" fill=\"#8a8477\" paint-order=\"stroke\" stroke=\"#fbfaf6\" stroke-width=\"6\""},
      {"fence", "fill=\"#e65100\" fill-opacity=\"0.09\" stroke=\"#e65100\" stroke-width=\"3\" stroke-linejoin=\"round\" "
                "vector-effect=\"non-scaling-stroke\""},
      {"fence doubled", "fill=\"none\" stroke=\"#e65100\" stroke-width=\"7\" stroke-linecap=\"round\" "
                        "vector-effect=\"non-scaling-stroke\""},
      {"fence side", "fill=\"none\" stroke=\"#e65100\" stroke-width=\"7\" stroke-linecap=\"round\" "
                     "vector-effect=\"non-scaling-stroke\""},
      {"fence-gap", "fill=\"none\" stroke=\"#fbfaf6\" stroke-width=\"2.4\" stroke-linecap=\"round\" "
                    "vector-effect=\"non-scaling-stroke\""},
      {"standing", "fill=\"#43a047\" stroke=\"#1b5e20\" stroke-width=\"1.5\""},
      {"unknown", "fill=\"#9e9e9e\" stroke=\"#616161\" stroke-width=\"1.5\""},
      {"stump", "fill=\"#f3ece6\" stroke=\"#8d6e63\" stroke-width=\"2\""},
      {"together", "fill=\"none\" stroke=\"#455a64\" stroke-width=\"1.5\" stroke-dasharray=\"3 2\""},
      {"label", "font-size=\"12\" font-weight=\"bold\" paint-order=\"stroke\" stroke=\"#fbfaf6\" stroke-width=\"4\" "
                "stroke-linejoin=\"round\""},
  };
  auto found = attributes.find(kind);
  std::string s = "class=\"" + std::string(kind) + "\"";
  if (found != attributes.end()) s += " " + std::string(found->second);
  return s;
}

// A label's number takes the colour of its tree's state.
std::string labelLook(std::string_view state) {
  static const std::map<std::string_view, std::string_view> fills = {
      {"standing", "#1b5e20"}, {"cut", "#8d6e63"}, {"unknown", "#616161"}};
  return "class=\"" + std::string(state) + "\" fill=\"" + std::string(fills.at(state)) + "\"";
}

constexpr double plotSize = 560;  // the longer side of the plot, in pixels
constexpr double marginLeft = 60, marginRight = 56, marginTop = 20, marginBottom = 40;

std::int64_t niceStep(double span) {
  double raw = span / 8;
  std::int64_t step = 1;
  for (;;) {
    for (std::int64_t m : {1, 2, 5})
      if (static_cast<double>(step * m) >= raw) return step * m;
    step *= 10;
  }
}

std::string treeTitle(const TreeMark& t, Known cut) {
  std::string state = cut == Known::no ? "" : t.cut ? ", cut" : cut == Known::whole ? ", standing" : "";
  return format("Tree %d at (%d, %d): value %d, wood %d", t.number, t.x, t.y, t.value, t.wood) + state;
}

// One marker for each point: a standing tree, a stump for a cut one, a ring
// around a point where several trees stand, and the numbers of all of them.
void drawTrees(std::string& s, const Scene& scene, const Frame& f) {
  std::map<std::pair<int, int>, std::vector<const TreeMark*>> atPoint;
  for (const TreeMark& t : scene.trees) atPoint[{t.x, t.y}].push_back(&t);
  s += "<g class=\"trees\">";
  for (const auto& [point, here] : atPoint) {
    double x = f.px(point.first), y = f.py(point.second);
    bool anyStanding = std::any_of(here.begin(), here.end(), [](const TreeMark* t) { return !t->cut; });
    std::string cx = pixels(x), cy = pixels(y);
    s += "<g class=\"point\"><title>";
    for (std::size_t i = 0; i < here.size(); ++i) {
      if (i) s += '\n';
      s += treeTitle(*here[i], scene.cut);
    }
    s += "</title>";
    if (here.size() > 1)
      s += "<circle " + look("together") + " cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"11.5\"/>";
    // Until the whole cut is read, a tree not named yet is neither.
    std::string uncut = scene.cut == Known::whole ? "standing" : "unknown";
    if (anyStanding) {
      s += "<circle " + look(uncut) + " cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"7\"/>";
    } else {
      s += "<circle " + look("stump") + " cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"6.5\"/>";
      s += "<path " + look("stump") + " d=\"M" + pixels(x - 4) + " " + pixels(y - 4) + "l8 8m0 -8l-8 8\"/>";
    }
    // Labels near the right edge go to the left of their point.
    bool leftward = x > f.left + f.width * 0.82;
    s += "<text " + look("label") + " x=\"" + pixels(leftward ? x - 12 : x + 12) + "\" y=\"" + pixels(y - 9) + "\"" +
         (leftward ? " text-anchor=\"end\"" : "") + ">";
    for (std::size_t i = 0; i < here.size(); ++i) {
      if (i) s += ", ";
      s += "<tspan " + labelLook(here[i]->cut ? std::string("cut") : uncut) + ">" +
           std::to_string(here[i]->number) + "</tspan>";
    }
    s += "</text></g>";
  }
  s += "</g>";
}

const TreeMark* treeNumbered(const Scene& scene, int number) {
  for (const TreeMark& t : scene.trees)
    if (t.number == number) return &t;
  return nullptr;
}

std::string worldPoints(const Scene& scene, const std::vector<int>& numbers) {
  std::string points;
  for (int n : numbers) {
    const TreeMark* t = treeNumbered(scene, n);
    if (!t) continue;
    if (!points.empty()) points += ' ';
    points += std::to_string(t->x) + "," + std::to_string(t->y);
  }
  return points;
}

// The fence in world coordinates, under the frame's transform, with strokes
// that keep their width: a polygon of the sides, a segment walked there and
// back (drawn doubled), or nothing for a single point.
void drawFence(std::string& s, const Scene& scene, const Frame& f) {
  if (scene.cut != Known::whole || scene.corners.size() < 2) return;
  s += "<g class=\"world\" transform=\"matrix(" + format("%.9g 0 0 %.9g %.9g %.9g", f.scale, -f.scale,
                                                          f.left - f.minX * f.scale, f.top + f.maxY * f.scale) +
       ")\">";
  if (scene.corners.size() == 2) {
    std::string points = worldPoints(scene, scene.corners);
    s += "<polyline " + look("fence doubled") + " points=\"" + points + "\"/>";
    s += "<polyline " + look("fence-gap") + " points=\"" + points + "\"/>";
  } else if (std::vector<int> walk = outline(scene.sides); !walk.empty()) {
    s += "<polygon " + look("fence") + " points=\"" + worldPoints(scene, walk) + "\"/>";
  } else {
    for (auto [a, b] : scene.sides) s += "<polyline " + look("fence side") + " points=\"" + worldPoints(scene, {a, b}) + "\"/>";
  }
  s += "</g>";
}

void drawAxes(std::string& s, const Frame& f) {
  s += "<g class=\"axes\">";
  s += "<rect " + look("plot") + " x=\"" + pixels(f.left) + "\" y=\"" + pixels(f.top) + "\" width=\"" + pixels(f.width) +
       "\" height=\"" + pixels(f.height) + "\"/>";
  std::string grid, labels;
  double bottom = f.top + f.height, right = f.left + f.width;
  for (std::int64_t v = static_cast<std::int64_t>(std::ceil(f.minX / static_cast<double>(f.tick))) * f.tick;
       static_cast<double>(v) <= f.maxX; v += f.tick) {
    std::string x = pixels(f.px(static_cast<double>(v)));
    grid += "<line " + look(v == 0 ? "axis" : "grid") + " x1=\"" + x + "\" y1=\"" +
            pixels(f.top) + "\" x2=\"" + x + "\" y2=\"" + pixels(bottom) + "\"/>";
    labels += "<text " + look("tick") + " x=\"" + x + "\" y=\"" + pixels(bottom + 16) + "\" text-anchor=\"middle\">" +
              std::to_string(v) + "</text>";
  }
  for (std::int64_t v = static_cast<std::int64_t>(std::ceil(f.minY / static_cast<double>(f.tick))) * f.tick;
       static_cast<double>(v) <= f.maxY; v += f.tick) {
    std::string y = pixels(f.py(static_cast<double>(v)));
    grid += "<line " + look(v == 0 ? "axis" : "grid") + " x1=\"" + pixels(f.left) + "\" y1=\"" + y +
            "\" x2=\"" + pixels(right) + "\" y2=\"" + y + "\"/>";
    labels += "<text " + look("tick") + " x=\"" + pixels(f.left - 6) + "\" y=\"" + pixels(f.py(static_cast<double>(v)) + 4) +
              "\" text-anchor=\"end\">" + std::to_string(v) + "</text>";
  }
  s += grid + labels;
  s += "<text " + look("axis-name") + " x=\"" + pixels(right) + "\" y=\"" + pixels(bottom + 32) +
       "\" text-anchor=\"end\">x</text>";
  s += "<text " + look("axis-name") + " x=\"" + pixels(f.left - 6) + "\" y=\"" + pixels(f.top - 6) +
       "\" text-anchor=\"end\">y</text>";
  s += "</g>";
}

// ---- The report ----

std::string cell(const std::string& text, const std::string& title = "") {
  return "<td" + (title.empty() ? std::string() : " title=\"" + title + "\"") + ">" + text + "</td>";
}

std::string missingCell() { return "<td class=\"unknown\" title=\"not read\">\u2014</td>"; }

std::string integerCell(std::int32_t v, Known known) {
  if (known == Known::no) return missingCell();
  std::string text = std::to_string(v);
  if (known == Known::partly) text += " <small>so far</small>";
  return cell(text);
}

std::string realCell(std::optional<double> v) {
  if (!v) return missingCell();
  return cell(realText(*v), format("%.17g", *v));
}

// The order of two numbers, as the sign of their difference.
std::string relationCell(bool known, int order) {
  if (!known) return "<td class=\"relation\"></td>";
  const char* sign = order < 0 ? "&lt;" : order > 0 ? "&gt;" : "=";
  return std::string("<td class=\"relation\">") + sign + "</td>";
}

int orderOf(std::int32_t a, std::int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

std::string row(std::string_view label, const std::string& cells) {
  return "<tr><th scope=\"row\">" + std::string(label) + "</th>" + cells + "</tr>";
}

const char* const stageNames[] = {
    "Opening the files",
    "Reading the forest from the test input",
    "Reading the contestant's cut (the output's first line)",
    "Reading the jury's cut (the answer's first line)",
    "Testing value, count and fence against the jury's",
    "Reading the contestant's left-over wood",
    "Testing the left-over wood, comparing with the jury, checking the output's end",
};

// The file that the stage reads, or -1.
int fileOfStage(Stage stage) {
  switch (stage) {
    case Stage::readingForest: return 0;
    case Stage::readingCut:
    case Stage::readingWood: return 1;
    case Stage::readingJury: return 2;
    default: return -1;
  }
}

// A file name as the page shows it: escaped, with a chance to break the line
// after each slash.
std::string pathText(std::string_view name) {
  std::string out;
  for (char c : escaped(nameText(name))) {
    out += c;
    if (c == '/') out += "<wbr>";
  }
  return out;
}

// `output`: whether this is the contestant's output, whose absence is a
// verdict of its own.
std::string fileStateText(const FileState& f, bool output) {
  if (f.name.empty()) return "not opened";
  if (!f.present) return output ? "missing" : "missing: reads as empty";
  std::string bytes = std::to_string(f.taken) + (f.taken == 1 ? " byte" : " bytes");
  if (f.atEnd) return "all " + bytes + " of its data read";
  return f.taken == 0 ? "nothing read" : "stopped after " + bytes;
}

std::string progress(const Scene& scene) {
  std::string s = "<ol class=\"stages\">";
  int reached = static_cast<int>(scene.stage);
  for (int i = 0; i < static_cast<int>(std::size(stageNames)); ++i) {
    const char* state = i < reached ? "done" : i == reached ? "ended" : "not-reached";
    s += std::string("<li class=\"") + state + "\">" + stageNames[i];
    if (i == reached) s += " <em>\u2190 the check ended here</em>";
    s += "</li>";
  }
  s += "</ol>";
  if (int f = fileOfStage(scene.stage); f >= 0) {
    const FileState& file = scene.files[f];
    std::string role = fileRoles[f];
    role[0] = static_cast<char>(role[0] - 'A' + 'a');
    s += "<p class=\"stopped\">Reading stopped in the " + role + " after " + std::to_string(file.taken) +
         (file.taken == 1 ? " byte" : " bytes") + (file.atEnd ? ", at the end of its data" : "") + ".</p>";
  }
  s += "<table class=\"files\"><colgroup><col class=\"role\"><col class=\"name\"><col></colgroup>"
       "<tr><th>File</th><th>Name</th><th>Reading</th></tr>";
  for (int i = 0; i < 3; ++i)
    s += row(fileRoles[i], "<td class=\"name\">" + pathText(scene.files[i].name) + "</td>" +
                               cell(fileStateText(scene.files[i], i == 1)));
  return s + "</table>";
}

std::string forestLine(const Scene& scene) {
  if (!scene.declaredTrees) return "The number of trees was not read.";
  int n = *scene.declaredTrees;
  std::string s = "n = " + std::to_string(n);
  if (n > maxTrees)
    return s + ": more than the " + std::to_string(maxTrees) + " trees a forest may hold, so no tree was read.";
  if (n < 1) return s + ": no trees.";
  if (static_cast<int>(scene.trees.size()) < n) s += ", of which " + std::to_string(scene.trees.size()) + " read";
  return s + ".";
}

std::string fenceLine(const Scene& scene) {
  if (scene.cut != Known::whole) return "No fence is drawn: the contestant's cut was not read to its end.";
  std::string length = realText(scene.fenceLength);
  switch (scene.corners.size()) {
    case 0: return "No tree stands: no fence.";
    case 1: return "The standing trees stand at one point: no fence, length 0.";
    case 2: return "The standing trees lie on one line: the fence goes out and back (drawn doubled), length " + length + ".";
    default: return "Fence: " + std::to_string(outline(scene.sides).size()) + " sides, length " + length + ".";
  }
}

std::string treeTable(const Scene& scene) {
  if (scene.trees.empty()) return "";
  std::vector<int> walk = outline(scene.sides);
  if (scene.corners.size() == 2) walk = scene.corners;
  std::string s = "<table class=\"trees\"><tr><th>Tree</th><th>x</th><th>y</th><th>Value</th><th>Wood</th>"
                  "<th>State</th><th>Fence corner</th></tr>";
  for (const TreeMark& t : scene.trees) {
    std::string state = t.cut ? "cut" : scene.cut == Known::whole ? "standing" : "\u2014";
    bool corner = scene.cut == Known::whole && std::find(walk.begin(), walk.end(), t.number) != walk.end();
    s += "<tr class=\"" + std::string(t.cut ? "cut" : "standing") + "\"><th scope=\"row\">" + std::to_string(t.number) +
         "</th>" + cell(std::to_string(t.x)) + cell(std::to_string(t.y)) + cell(std::to_string(t.value)) +
         cell(std::to_string(t.wood)) + cell(state) + cell(corner ? "\u25CF" : "") + "</tr>";
  }
  return s + "</table>";
}

constexpr std::string_view style = R"(
:root { color-scheme: light; }
body { margin: 0; background: #f4f1ea; color: #222; font: 14px/1.45 "DejaVu Sans", "Segoe UI", system-ui, sans-serif; }
main { display: flex; flex-wrap: wrap; gap: 24px; padding: 24px; align-items: flex-start; }
section { background: #fff; border-radius: 10px; box-shadow: 0 1px 3px rgba(0,0,0,.12); padding: 16px 20px; }
section.report { flex: 1 1 420px; max-width: 540px; }
h1 { font-size: 15px; margin: 0 0 8px; color: #555; font-weight: normal; }
h2 { font-size: 13px; text-transform: uppercase; letter-spacing: .06em; color: #777; margin: 20px 0 6px; }
.verdict { margin: 0; padding: 12px 14px; border-radius: 8px; font-size: 17px; border-left: 6px solid; }
.verdict .description { font-weight: bold; margin-right: .35em; }
.verdict.accepted { background: #e6f4ea; border-color: #2e7d32; }
.verdict.accepted .description { color: #1b5e20; }
.verdict.rejected { background: #fdecea; border-color: #c62828; }
.verdict.rejected .description { color: #b71c1c; }
.verdict.extra { background: #e0f4f7; border-color: #00838f; }
.verdict.extra .description { color: #006064; }
.verdict.partial { background: #fff6d6; border-color: #c79100; }
.verdict.partial .description { color: #8a6500; }
.verdict.failure { background: #fdecea; border-color: #7b1fa2; }
.verdict.failure .description { color: #6a1b9a; }
.comment { white-space: pre-wrap; overflow-wrap: anywhere; }
table { border-collapse: collapse; width: 100%; }
th, td { padding: 4px 8px; border-bottom: 1px solid #eee; text-align: right; font-variant-numeric: tabular-nums; }
table.numbers td, table.trees td { white-space: nowrap; }
table.trees th:first-child, table.numbers th:first-child { text-align: left; }
th[scope=row] { text-align: left; }
table.files { table-layout: fixed; margin-top: 10px; }
table.files col.role { width: 27%; }
table.files col.name { width: 39%; }
table.files th, table.files td { text-align: left; }
table.files td.name { overflow-wrap: anywhere; font-family: "DejaVu Sans Mono", monospace; font-size: 12px; }
table.numbers td.relation { text-align: center; color: #888; width: 1.5em; }
td.unknown { color: #aaa; }
small { color: #888; }
tr.cut td, tr.cut th { color: #8d6e63; }
ol.stages { margin: 0; padding-left: 1.6em; }
ol.stages li.done { color: #2e7d32; }
ol.stages li.ended { font-weight: bold; }
ol.stages li.not-reached { color: #aaa; }
ol.stages em { font-style: normal; color: #777; font-weight: normal; }
p.stopped { margin: 8px 0; }
p.note { margin: 8px 0 0; color: #555; max-width: 664px; }
.legend { display: flex; gap: 18px; margin: 6px 0 0; color: #555; font-size: 13px; }
.legend span::before { content: ""; display: inline-block; width: 12px; height: 12px; margin-right: 6px; vertical-align: -1px; border-radius: 50%; }
.legend .standing::before { background: #43a047; border: 1.5px solid #1b5e20; width: 9px; height: 9px; }
.legend .cut::before { background: #f3ece6; border: 2px solid #8d6e63; width: 8px; height: 8px; }
.legend .unknown::before { background: #9e9e9e; border: 1.5px solid #616161; width: 9px; height: 9px; }
.legend .fence::before { border-radius: 0; height: 0; border-top: 3px solid #e65100; vertical-align: 3px; }
svg { display: block; }
)";

}  // namespace

std::string escaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string nameText(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    auto [c, length] = utf8::decode(bytes.substr(i));
    if (length == 0) {
      out += "\uFFFD";
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) out += cp866::toUtf8(bytes.substr(i, 1));
    else if (c >= 0x80 && c < 0xA0) out += "\uFFFD";
    else out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

std::vector<int> outline(const std::vector<std::pair<int, int>>& sides) {
  std::map<int, std::vector<int>> neighbours;
  for (auto [a, b] : sides) {
    if (a == b) return {};
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  }
  if (neighbours.size() < 3) return {};
  for (const auto& [corner, next] : neighbours)
    if (next.size() != 2) return {};
  std::vector<int> walk{neighbours.begin()->first};
  int previous = walk[0];
  int current = std::min(neighbours[walk[0]][0], neighbours[walk[0]][1]);
  while (current != walk[0]) {
    walk.push_back(current);
    const std::vector<int>& next = neighbours[current];
    int following = next[0] == previous ? next[1] : next[0];
    previous = current;
    current = following;
    if (walk.size() > neighbours.size()) return {};
  }
  if (walk.size() != neighbours.size()) return {};  // more than one cycle
  return walk;
}

std::string realText(double v) {
  double magnitude = std::fabs(v);
  if (std::isinf(v)) return v > 0 ? "beyond 1.8e308" : "beyond -1.8e308";
  if (magnitude >= 1e15) return format("%.6e", v);
  if (magnitude != 0 && magnitude < 1e-6) return format("%.2e", v);
  std::string s = format("%.6f", v);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

Frame frameFor(const std::vector<TreeMark>& trees) {
  Frame f;
  if (trees.empty()) {
    f.minX = f.minY = -5;
    f.maxX = f.maxY = 5;
  } else {
    f.minX = f.maxX = trees[0].x;
    f.minY = f.maxY = trees[0].y;
    for (const TreeMark& t : trees) {
      f.minX = std::min<double>(f.minX, t.x);
      f.maxX = std::max<double>(f.maxX, t.x);
      f.minY = std::min<double>(f.minY, t.y);
      f.maxY = std::max<double>(f.maxY, t.y);
    }
  }
  // A margin around the trees, and some breadth for a forest on one line.
  double span = std::max({f.maxX - f.minX, f.maxY - f.minY, 4.0});
  double pad = span * 0.08;
  for (auto [low, high] : {std::pair{&f.minX, &f.maxX}, {&f.minY, &f.maxY}}) {
    double breadth = std::max(*high - *low + 2 * pad, span * 0.4);
    double centre = (*low + *high) / 2;
    *low = centre - breadth / 2;
    *high = centre + breadth / 2;
  }
  f.scale = plotSize / std::max(f.maxX - f.minX, f.maxY - f.minY);
  f.left = marginLeft;
  f.top = marginTop;
  f.width = (f.maxX - f.minX) * f.scale;
  f.height = (f.maxY - f.minY) * f.scale;
  f.svgWidth = marginLeft + f.width + marginRight;
  f.svgHeight = marginTop + f.height + marginBottom;
  f.tick = niceStep(std::max(f.maxX - f.minX, f.maxY - f.minY));
  return f;
}

std::string picture(const Scene& scene) {
  Frame f = frameFor(scene.trees);
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels(f.svgWidth) + "\" height=\"" +
                  pixels(f.svgHeight) + "\" viewBox=\"0 0 " + pixels(f.svgWidth) + " " + pixels(f.svgHeight) +
                  "\" font-family=\"DejaVu Sans, Segoe UI, sans-serif\" role=\"img\" "
                  "aria-label=\"The forest, the cut and the fence\">";
  drawAxes(s, f);
  drawFence(s, scene, f);
  drawTrees(s, scene, f);
  if (scene.trees.empty())
    s += "<text " + look("empty") + " x=\"" + pixels(f.left + f.width / 2) + "\" y=\"" + pixels(f.top + f.height / 2 - 12) +
         "\" text-anchor=\"middle\">No tree to draw</text>";
  return s + "</svg>";
}

std::string standaloneSvg(const Scene& scene) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + picture(scene) + "\n";
}

std::string numbers(const Scene& scene) {
  bool cut = scene.cut == Known::whole, jury = scene.jury == Known::whole;
  std::string s = "<table class=\"numbers\"><tr><th></th><th>Contestant</th><th></th><th>Against</th></tr>";
  s += row("Value of the cut", integerCell(scene.cutValue, scene.cut) + relationCell(cut && jury, orderOf(scene.cutValue, scene.juryValue)) +
                                   integerCell(scene.juryValue, scene.jury) );
  s += row("Trees cut", integerCell(scene.cutCount, scene.cut) + relationCell(cut && jury, orderOf(scene.cutCount, scene.juryCount)) +
                            integerCell(scene.juryCount, scene.jury));
  s += row("Cut wood / fence length",
           integerCell(scene.cutWood, scene.cut) +
               relationCell(cut, scene.woodAgainstFence) +
               realCell(cut ? std::optional(scene.fenceLength) : std::nullopt));
  s += row("Left-over wood: stated / true",
           realCell(scene.statedWood) + relationCell(scene.statedWood && cut, scene.statedAgainstTrue) +
               realCell(cut ? std::optional(scene.trueWood) : std::nullopt));
  s += row("Deviation / tolerance", realCell(scene.deviation) + relationCell(scene.deviation.has_value(), scene.deviationAgainstTolerance) +
                                        realCell(scene.tolerance));
  s += "</table><p class=\"note\"><small>Against: the jury's value and count, the length of the fence, the true "
       "left-over wood and the tolerance.</small></p>";
  return s;
}

std::string page(const Scene& scene) {
  const report::Verdict& v = scene.verdict;
  std::string description = fromCp866(v.description.view()), comment = fromCp866(v.comment.view());
  std::string s =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>fence-view: " + description + "</title><style>" + std::string(style) + "</style></head>\n<body><main>";
  s += "<section class=\"forest\"><h1>The forest, the cut and the fence</h1>" + picture(scene);
  s += "<p class=\"legend\"><span class=\"standing\">standing tree</span><span class=\"cut\">cut tree</span>";
  if (scene.cut != Known::whole) s += "<span class=\"unknown\">cut or standing: not known</span>";
  else if (scene.corners.size() >= 2) s += "<span class=\"fence\">fence</span>";
  s += "</p>";
  s += "<p class=\"note\">" + forestLine(scene) + " " + fenceLine(scene) + "</p>";
  if (!scene.trees.empty()) s += "<h2>Trees</h2>" + treeTable(scene);
  s += "</section>\n";
  s += "<section class=\"report\"><h1>The verdict of fence-check</h1>";
  s += "<p class=\"verdict " + std::string(verdictClass(v)) + "\" lang=\"ru\"><span class=\"description\">" +
       description + "</span> <span class=\"comment\">" + comment + "</span></p>";
  s += "<h2>The cut against the jury's</h2>" + numbers(scene);
  s += "<h2>How far the check came</h2>" + progress(scene);
  s += "</section></main></body></html>\n";
  return s;
}

}  // namespace view
