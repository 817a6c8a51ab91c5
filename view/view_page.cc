#include "view/view_page.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <map>

#include "fence/tree_limit.h"
#include "framework/core/charset.h"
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

constexpr double thumbnailMargin = 4;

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
      {"leader", "stroke=\"#8a8477\" stroke-width=\"1\""},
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


bool cutIn(const TreeMark& t, Whose whose) { return whose == Whose::jury ? t.juryCut : t.cut; }

Known knownIn(const Scene& scene, Whose whose) { return whose == Whose::jury ? scene.jury : scene.cut; }

std::string treeTitle(const TreeMark& t, Known cut, Whose whose) {
  bool isCut = cutIn(t, whose);
  std::string state = cut == Known::no ? "" : isCut ? ", cut" : cut == Known::whole ? ", standing" : "";
  return format("Tree %d at (%d, %d): value %d, wood %d", t.number, t.x, t.y, t.value, t.wood) + state;
}

// The trees grouped by point, in the order of the points.
std::map<std::pair<int, int>, std::vector<const TreeMark*>> treesByPoint(const Scene& scene) {
  std::map<std::pair<int, int>, std::vector<const TreeMark*>> atPoint;
  for (const TreeMark& t : scene.trees) atPoint[{t.x, t.y}].push_back(&t);
  return atPoint;
}

constexpr double treeRadius = 7, ringRadius = 11.5;

// One marker for each point: a standing tree, a stump for a cut one, a ring
// around a point where several trees stand. Then the numbers: one label for
// each spot of the picture (trees at one point, or so close that their
// markers fall on one another), where placeLabels puts it (the same places
// in both cuts' drawings), above every marker; a label set apart from its
// spot is tied to it by a thin line, drawn beneath all labels.
void drawTrees(std::string& s, const Scene& scene, Whose whose, const Frame& f, bool withLabels) {
  auto atPoint = treesByPoint(scene);
  Known known = knownIn(scene, whose);
  // Until the whole cut is read, a tree not named yet is neither.
  std::string uncut = known == Known::whole ? "standing" : "unknown";
  double scale = withLabels ? 1 : 0.6;  // thumbnails: smaller marks
  struct Spot {
    double x, y, radius;
    std::vector<const TreeMark*> trees;
  };
  std::vector<Spot> spots;
  s += "<g class=\"trees\">";
  for (const auto& [point, here] : atPoint) {
    double x = f.px(point.first), y = f.py(point.second), radius = here.size() > 1 ? ringRadius : treeRadius;
    auto near = std::find_if(spots.begin(), spots.end(), [&](const Spot& p) { return std::hypot(p.x - x, p.y - y) < 3; });
    if (near == spots.end()) near = spots.insert(spots.end(), Spot{x, y, radius, {}});
    near->radius = std::max(near->radius, radius);
    near->trees.insert(near->trees.end(), here.begin(), here.end());
    bool anyStanding = std::any_of(here.begin(), here.end(), [&](const TreeMark* t) { return !cutIn(*t, whose); });
    std::string cx = pixels(x), cy = pixels(y);
    s += "<g class=\"point\"><title>";
    for (std::size_t i = 0; i < here.size(); ++i) {
      if (i) s += '\n';
      s += treeTitle(*here[i], known, whose);
    }
    s += "</title>";
    if (here.size() > 1)
      s += "<circle " + look("together") + " cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"" + pixels(ringRadius * scale) + "\"/>";
    if (anyStanding) {
      s += "<circle " + look(uncut) + " cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"" + pixels(treeRadius * scale) + "\"/>";
    } else {
      double arm = 4 * scale;
      s += "<circle " + look("stump") + " cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"" + pixels(6.5 * scale) + "\"/>";
      s += "<path " + look("stump") + " d=\"M" + pixels(x - arm) + " " + pixels(y - arm) + "l" + pixels(2 * arm) + " " +
           pixels(2 * arm) + "m0 " + pixels(-2 * arm) + "l" + pixels(-2 * arm) + " " + pixels(2 * arm) + "\"/>";
    }
    s += "</g>";
  }
  s += "</g>";
  if (!withLabels) return;
  std::vector<LabelSpot> labelSpots;
  for (Spot& p : spots) {
    std::sort(p.trees.begin(), p.trees.end(), [](const TreeMark* a, const TreeMark* b) { return a->number < b->number; });
    std::string text;
    for (const TreeMark* t : p.trees) text += (text.empty() ? "" : ", ") + std::to_string(t->number);
    labelSpots.push_back({p.x, p.y, p.radius, text});
  }
  std::vector<LabelBox> boxes = placeLabels(labelSpots, f);
  std::string leaders, labels;
  for (std::size_t k = 0; k < spots.size(); ++k) {
    const Spot& p = spots[k];
    const LabelBox& b = boxes[k];
    double nearX = std::clamp(p.x, b.x, b.x + b.width), nearY = std::clamp(p.y, b.y, b.y + b.height);
    double gap = std::hypot(nearX - p.x, nearY - p.y);
    if (gap > p.radius + 9) {
      double ux = (nearX - p.x) / gap, uy = (nearY - p.y) / gap;
      leaders += "<line " + look("leader") + " x1=\"" + pixels(p.x + ux * p.radius) + "\" y1=\"" +
                 pixels(p.y + uy * p.radius) + "\" x2=\"" + pixels(nearX) + "\" y2=\"" + pixels(nearY) + "\"/>";
    }
    labels += "<text " + look("label") + " x=\"" + pixels(b.x + 2) + "\" y=\"" + pixels(b.y + b.height - 3.5) + "\">";
    for (std::size_t i = 0; i < p.trees.size(); ++i) {
      if (i) labels += ", ";
      labels += "<tspan " + labelLook(cutIn(*p.trees[i], whose) ? std::string("cut") : uncut) + ">" +
                std::to_string(p.trees[i]->number) + "</tspan>";
    }
    labels += "</text>";
  }
  s += "<g class=\"labels\">" + leaders + labels + "</g>";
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
void drawFence(std::string& s, const Scene& scene, const std::vector<int>& corners,
               const std::vector<std::pair<int, int>>& sides, const Frame& f) {
  if (corners.size() < 2) return;
  s += "<g class=\"world\" transform=\"matrix(" + format("%.9g 0 0 %.9g %.9g %.9g", f.scale, -f.scale,
                                                          f.left - f.minX * f.scale, f.top + f.maxY * f.scale) +
       ")\">";
  if (corners.size() == 2) {
    std::string points = worldPoints(scene, corners);
    s += "<polyline " + look("fence doubled") + " points=\"" + points + "\"/>";
    s += "<polyline " + look("fence-gap") + " points=\"" + points + "\"/>";
  } else if (std::vector<int> walk = outline(sides); !walk.empty()) {
    s += "<polygon " + look("fence") + " points=\"" + worldPoints(scene, walk) + "\"/>";
  } else {
    for (auto [a, b] : sides) s += "<polyline " + look("fence side") + " points=\"" + worldPoints(scene, {a, b}) + "\"/>";
  }
  s += "</g>";
}

void drawAxes(std::string& s, const Frame& f, bool numbered) {
  s += "<g class=\"axes\">";
  s += "<rect " + look("plot") + " x=\"" + pixels(f.left) + "\" y=\"" + pixels(f.top) + "\" width=\"" + pixels(f.width) +
       "\" height=\"" + pixels(f.height) + "\"/>";
  std::string grid, labels;
  double bottom = f.top + f.height, right = f.left + f.width;
  for (std::int64_t v = static_cast<std::int64_t>(std::ceil(f.minX / static_cast<double>(f.tick))) * f.tick;
       static_cast<double>(v) <= f.maxX; v += f.tick) {
    std::string x = pixels(f.px(static_cast<double>(v)));
    grid += "<line " + look(v == 0 ? "axis" : "grid") + " x1=\"" + x + "\" y1=\"" + pixels(f.top) + "\" x2=\"" + x +
            "\" y2=\"" + pixels(bottom) + "\"/>";
    labels += "<text " + look("tick") + " x=\"" + x + "\" y=\"" + pixels(bottom + 16) + "\" text-anchor=\"middle\">" +
              std::to_string(v) + "</text>";
  }
  for (std::int64_t v = static_cast<std::int64_t>(std::ceil(f.minY / static_cast<double>(f.tick))) * f.tick;
       static_cast<double>(v) <= f.maxY; v += f.tick) {
    std::string y = pixels(f.py(static_cast<double>(v)));
    grid += "<line " + look(v == 0 ? "axis" : "grid") + " x1=\"" + pixels(f.left) + "\" y1=\"" + y + "\" x2=\"" +
            pixels(right) + "\" y2=\"" + y + "\"/>";
    labels += "<text " + look("tick") + " x=\"" + pixels(f.left - 6) + "\" y=\"" +
              pixels(f.py(static_cast<double>(v)) + 4) + "\" text-anchor=\"end\">" + std::to_string(v) + "</text>";
  }
  s += grid;
  if (numbered) {
    s += labels;
    s += "<text " + look("axis-name") + " x=\"" + pixels(right) + "\" y=\"" + pixels(bottom + 32) +
         "\" text-anchor=\"end\">x</text>";
    s += "<text " + look("axis-name") + " x=\"" + pixels(f.left - 6) + "\" y=\"" + pixels(f.top - 6) +
         "\" text-anchor=\"end\">y</text>";
  }
  s += "</g>";
}

// A label's width in pixels at the labels' 12 px bold, on the wide side of
// DejaVu Sans Bold's advances (0.70 em a digit), with the halo.
double labelWidth(std::string_view text) {
  double w = 0;
  for (char c : text) w += c == ',' ? 5.0 : c == ' ' ? 4.5 : 8.7;
  return w + 4;
}
constexpr double labelHeight = 15;

double overlap(const LabelBox& a, const LabelBox& b) {
  double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}
// ---- The report ----

std::string cell(const std::string& text, const std::string& title = "") {
  return "<td" + (title.empty() ? std::string() : " title=\"" + title + "\"") + ">" + text + "</td>";
}

std::string missingCell() { return "<td class=\"unknown\" title=\"not read\">\u2014</td>"; }

std::string integerCell(std::int32_t v, Known known, std::string_view caption = {}) {
  if (known == Known::no) return missingCell();
  std::string text = std::to_string(v);
  if (known == Known::partly) text += " <small>so far</small>";
  if (!caption.empty()) text = "<small>" + std::string(caption) + "</small> " + text;
  return cell(text);
}

std::string realCell(std::optional<double> v, std::string_view caption = {}) {
  if (!v) return missingCell();
  std::string text = realText(*v);
  if (!caption.empty()) text = "<small>" + std::string(caption) + "</small> " + text;
  return cell(text, format("%.17g", *v));
}

// The order of two numbers, as the sign of their difference.
std::string relationCell(bool known, int order) {
  if (!known) return "<td class=\"relation\"></td>";
  const char* sign = order < 0 ? "&lt;" : order > 0 ? "&gt;" : "=";
  return std::string("<td class=\"relation\">") + sign + "</td>";
}

int orderOf(std::int32_t a, std::int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

std::string row(std::string_view label, const std::string& cells, std::string_view cls = {}) {
  return "<tr" + (cls.empty() ? std::string() : " class=\"" + std::string(cls) + "\"") + "><th scope=\"row\">" +
         std::string(label) + "</th>" + cells + "</tr>";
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
  if (scene.cut != Known::whole) return "No fence is drawn for the contestant: the cut was not read to its end.";
  std::string length = realText(scene.fenceLength);
  switch (scene.corners.size()) {
    case 0: return "No tree stands: no fence.";
    case 1: return "The standing trees stand at one point: no fence, length 0.";
    case 2: return "The standing trees lie on one line: the fence goes out and back (drawn doubled), length " + length + ".";
    default: return "The contestant's fence: " + std::to_string(outline(scene.sides).size()) + " sides, length " + length + ".";
  }
}

// The corners of a fence in the order drawn (both ends of a segment).
std::vector<int> cornerWalk(const std::vector<int>& corners, const std::vector<std::pair<int, int>>& sides) {
  return corners.size() == 2 ? corners : outline(sides);
}

std::string treeTable(const Scene& scene) {
  if (scene.trees.empty()) return "";
  std::vector<int> walk = cornerWalk(scene.corners, scene.sides);
  std::vector<int> juryWalk = scene.juryFence ? cornerWalk(scene.juryFence->corners, scene.juryFence->sides) : std::vector<int>{};
  std::string s = "<table class=\"trees\"><tr><th>Tree</th><th>x</th><th>y</th><th>Value</th><th>Wood</th>"
                  "<th>Contestant</th><th>Jury</th></tr>";
  auto state = [](bool cut, Known known, bool corner) {
    return cut ? std::string("cut") : known == Known::whole ? corner ? "standing, corner" : "standing" : "\u2014";
  };
  for (const TreeMark& t : scene.trees) {
    bool corner = scene.cut == Known::whole && std::find(walk.begin(), walk.end(), t.number) != walk.end();
    bool juryCorner = std::find(juryWalk.begin(), juryWalk.end(), t.number) != juryWalk.end();
    s += "<tr class=\"" + std::string(t.cut ? "cut" : "standing") + "\"><th scope=\"row\">" + std::to_string(t.number) +
         "</th>" + cell(std::to_string(t.x)) + cell(std::to_string(t.y)) + cell(std::to_string(t.value)) +
         cell(std::to_string(t.wood)) + cell(state(t.cut, scene.cut, corner)) +
         cell(state(t.juryCut, scene.jury, juryCorner)) + "</tr>";
  }
  return s + "</table>";
}

// What a cut amounts to, in large figures beside its drawing.
std::string cutFigures(std::int32_t count, std::int32_t value, std::int32_t wood, Known known,
                       const std::optional<double>& fence, const std::optional<double>& left, std::string_view who) {
  if (known == Known::no) return "<p class=\"figures\"><span class=\"unknown\">The " + std::string(who) + "'s list was not read.</span></p>";
  std::string s = "<p class=\"figures\"><b>" + std::to_string(count) + "</b> " + (count == 1 ? "tree" : "trees") +
                  " felled, value <b>" + std::to_string(value) + "</b>";
  if (known == Known::partly) s += " <small>(so far)</small>";
  s += "<br><small>wood " + std::to_string(wood);
  if (fence && left) s += " for a fence of " + realText(*fence) + ": " + realText(*left) + " left over";
  return s + "</small></p>";
}
constexpr std::string_view style = R"(
:root { color-scheme: light; }
body { margin: 0; background: #f4f1ea; color: #222; font: 14px/1.45 "DejaVu Sans", "Segoe UI", system-ui, sans-serif; }
main { padding: 20px 24px; max-width: 1240px; }
section { background: #fff; border-radius: 10px; box-shadow: 0 1px 3px rgba(0,0,0,.12); padding: 14px 18px; }
section.head { margin-bottom: 16px; }
div.cuts, div.details { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }
section.cut { flex: 0 0 auto; padding-bottom: 6px; }
section.report { flex: 1 1 460px; min-width: 0; }
div.details { margin-top: 16px; }
h1 { font-size: 15px; margin: 0 0 8px; color: #555; font-weight: normal; }
h2 { font-size: 13px; text-transform: uppercase; letter-spacing: .06em; color: #777; margin: 16px 0 6px; }
section.cut h2, section.report h2:first-child { margin-top: 0; }
a { color: #1565c0; }
p.back { margin: 0 0 6px; }
.verdict { margin: 0; padding: 12px 14px; border-radius: 8px; font-size: 17px; border-left: 6px solid; }
.verdict .description, .verdict-cell .description { font-weight: bold; margin-right: .35em; }
.accepted .description { color: #1b5e20; }
.rejected .description { color: #b71c1c; }
.extra .description { color: #006064; }
.partial .description { color: #8a6500; }
.failure .description { color: #6a1b9a; }
.verdict.accepted { background: #e6f4ea; border-color: #2e7d32; }
.verdict.rejected { background: #fdecea; border-color: #c62828; }
.verdict.extra { background: #e0f4f7; border-color: #00838f; }
.verdict.partial { background: #fff6d6; border-color: #c79100; }
.verdict.failure { background: #f3e5f5; border-color: #7b1fa2; }
p.gloss { margin: 6px 0 0 20px; color: #444; font-style: italic; }
.comment { white-space: pre-wrap; overflow-wrap: anywhere; }
p.figures { margin: 0 0 4px; font-size: 16px; }
p.figures b { font-size: 20px; }
p.figures small { font-size: 13px; }
p.figures .unknown { color: #999; }
table { border-collapse: collapse; width: 100%; }
th, td { padding: 4px 8px; border-bottom: 1px solid #eee; text-align: right; font-variant-numeric: tabular-nums; }
thead th { font-size: 12px; color: #777; font-weight: normal; vertical-align: bottom; }
table.numbers td, table.trees td { white-space: nowrap; }
table.numbers th[scope=row] { font-weight: normal; max-width: 15em; }
table.trees th:first-child, table.numbers th:first-child { text-align: left; }
th[scope=row] { text-align: left; }
table.numbers td small { display: block; font-size: 11px; line-height: 1.1; }
table.numbers tr.decided { background: #fff3c4; outline: 2px solid #e0a800; }
table.numbers tr.decided th { font-weight: bold; }
table.numbers td.outcome { text-align: left; white-space: normal; }
td.passed { color: #2e7d32; }
td.failed { color: #c62828; font-weight: bold; }
td.outcome b.decided { display: inline-block; margin-top: 2px; padding: 0 6px; border-radius: 4px; background: #c62828; color: #fff; font-size: 11px; font-weight: bold; white-space: nowrap; }
table.files { table-layout: fixed; margin-top: 10px; }
table.files col.role { width: 27%; }
table.files col.name { width: 39%; }
table.files th, table.files td { text-align: left; }
table.files td.name, .name { overflow-wrap: anywhere; font-family: "DejaVu Sans Mono", monospace; font-size: 12px; }
table.numbers td.relation { text-align: center; color: #555; width: 1.2em; font-weight: bold; }
td.unknown { color: #aaa; }
small { color: #888; }
tr.cut td, tr.cut th { color: #8d6e63; }
ol.stages { margin: 0; padding-left: 1.6em; }
ol.stages li.done { color: #2e7d32; }
ol.stages li.ended { font-weight: bold; }
ol.stages li.not-reached { color: #aaa; }
ol.stages em { font-style: normal; color: #777; font-weight: normal; }
p.stopped { margin: 8px 0; }
p.note { margin: 8px 0 0; color: #555; }
pre.printed { margin: 0; padding: 6px 8px; background: #fbfaf6; border: 1px solid #e8e4da; border-radius: 6px; font: 13px/1.4 "DejaVu Sans Mono", monospace; white-space: pre; overflow-x: auto; }
pre.printed .line-number { display: inline-block; width: 2.2em; margin-right: .8em; color: #aaa; text-align: right; user-select: none; }
pre.printed mark { background: #ffd54f; outline: 2px solid #e65100; border-radius: 2px; }
pre.printed mark.at { background: none; color: #e65100; font-weight: bold; }
pre.printed .eod { color: #7b1fa2; text-decoration: underline; }
pre.printed small.cut { font-family: "DejaVu Sans", sans-serif; font-style: italic; }
.legend { display: flex; gap: 18px; margin: 10px 0 0; color: #555; font-size: 13px; }
.legend span::before { content: ""; display: inline-block; width: 12px; height: 12px; margin-right: 6px; vertical-align: -1px; border-radius: 50%; }
.legend .standing::before { background: #43a047; border: 1.5px solid #1b5e20; width: 9px; height: 9px; }
.legend .cut::before { background: #f3ece6; border: 2px solid #8d6e63; width: 8px; height: 8px; }
.legend .unknown::before { background: #9e9e9e; border: 1.5px solid #616161; width: 9px; height: 9px; }
.legend .fence::before { border-radius: 0; height: 0; border-top: 3px solid #e65100; vertical-align: 3px; }
svg { display: block; }
p.counts { display: flex; flex-wrap: wrap; gap: 10px; margin: 10px 0 0; }
span.count { padding: 6px 12px; border-radius: 6px; border-left: 5px solid; background: #f6f6f6; font-size: 15px; }
span.count b { font-size: 18px; margin-right: .25em; }
span.count.accepted { background: #e6f4ea; border-color: #2e7d32; }
span.count.rejected { background: #fdecea; border-color: #c62828; }
span.count.extra { background: #e0f4f7; border-color: #00838f; }
span.count.partial { background: #fff6d6; border-color: #c79100; }
span.count.failure { background: #f3e5f5; border-color: #7b1fa2; }
table.index th, table.index td { text-align: left; vertical-align: middle; }
table.index td.thumbnail { width: 1%; padding: 2px 8px; }
table.index tr.accepted th { border-left: 5px solid #2e7d32; }
table.index tr.rejected th { border-left: 5px solid #c62828; }
table.index tr.extra th { border-left: 5px solid #00838f; }
table.index tr.partial th { border-left: 5px solid #c79100; }
table.index tr.failure th { border-left: 5px solid #7b1fa2; }
table.index td.comment { max-width: 40em; }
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


std::string pathText(std::string_view name) {
  std::string out;
  for (char c : escaped(nameText(name))) {
    out += c;
    if (c == '/') out += "<wbr>";
  }
  return out;
}

Frame frameFor(const std::vector<TreeMark>& trees, Size size) {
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
  f.scale = size.plot / std::max(f.maxX - f.minX, f.maxY - f.minY);
  f.left = size.thumbnail ? thumbnailMargin : marginLeft;
  f.top = size.thumbnail ? thumbnailMargin : marginTop;
  f.width = (f.maxX - f.minX) * f.scale;
  f.height = (f.maxY - f.minY) * f.scale;
  f.svgWidth = f.left + f.width + (size.thumbnail ? thumbnailMargin : marginRight);
  f.svgHeight = f.top + f.height + (size.thumbnail ? thumbnailMargin : marginBottom);
  f.tick = niceStep(std::max(f.maxX - f.minX, f.maxY - f.minY));
  return f;
}

std::vector<LabelBox> placeLabels(const std::vector<LabelSpot>& spots, const Frame& frame) {
  // Directions in order of preference: up and right first, then the other
  // diagonals and sides, then the eighths between them (y grows downwards).
  static const double degrees[] = {-45, 0, 45, -135, 180, 135, -90, 90, -22.5, 22.5, -67.5, -112.5, 157.5, -157.5, 112.5, 67.5};
  const LabelBox plot{frame.left, frame.top, frame.width, frame.height};
  std::vector<LabelBox> markers;
  for (const LabelSpot& p : spots) markers.push_back({p.x - p.radius - 1, p.y - p.radius - 1, 2 * p.radius + 2, 2 * p.radius + 2});
  std::vector<LabelBox> placed;
  for (const LabelSpot& p : spots) {
    double w = labelWidth(p.text), h = labelHeight;
    LabelBox best{p.x + p.radius + 3, p.y - h, w, h};
    double bestCost = -1;
    for (int ring = 0; ring < 40 && bestCost != 0; ++ring) {
      double d = p.radius + 3 + ring * 8;
      for (double angle : degrees) {
        double ux = std::cos(angle * std::numbers::pi / 180), uy = std::sin(angle * std::numbers::pi / 180);
        double ax = p.x + d * ux, ay = p.y + d * uy;
        LabelBox b{ux > 0.38 ? ax : ux < -0.38 ? ax - w : ax - w / 2, uy > 0.38 ? ay : uy < -0.38 ? ay - h : ay - h / 2, w, h};
        // What it covers: other labels, any tree's marker, the outside of the plot.
        double cost = w * h - overlap(b, plot);
        for (const LabelBox& other : placed) cost += overlap(b, other) * 4;
        for (const LabelBox& m : markers) cost += overlap(b, m);
        cost = std::max(cost, 0.0) + (cost > 0.01 ? ring + 1 : 0);  // nearer wins among equals
        if (cost < 0.01) cost = 0;
        if (bestCost < 0 || cost < bestCost) {
          best = b;
          bestCost = cost;
          if (cost == 0) break;
        }
      }
    }
    placed.push_back(best);
  }
  return placed;
}

std::string picture(const Scene& scene, Whose whose, Size size) {
  Frame f = frameFor(scene.trees, size);
  const char* label = whose == Whose::jury ? "The forest, the jury's cut and its fence" : "The forest, the cut and the fence";
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"" +
                  std::string(whose == Whose::jury ? "jury" : "contestant") + "\" width=\"" + pixels(f.svgWidth) +
                  "\" height=\"" + pixels(f.svgHeight) + "\" viewBox=\"0 0 " + pixels(f.svgWidth) + " " +
                  pixels(f.svgHeight) + "\" font-family=\"DejaVu Sans, Segoe UI, sans-serif\" role=\"img\" aria-label=\"" +
                  label + "\">";
  drawAxes(s, f, !size.thumbnail);
  if (whose == Whose::jury) {
    if (scene.juryFence) drawFence(s, scene, scene.juryFence->corners, scene.juryFence->sides, f);
  } else if (scene.cut == Known::whole) {
    drawFence(s, scene, scene.corners, scene.sides, f);
  }
  drawTrees(s, scene, whose, f, !size.thumbnail);
  if (scene.trees.empty() && !size.thumbnail)
    s += "<text " + look("empty") + " x=\"" + pixels(f.left + f.width / 2) + "\" y=\"" + pixels(f.top + f.height / 2 - 12) +
         "\" text-anchor=\"middle\">No tree to draw</text>";
  return s + "</svg>";
}

std::string standaloneSvg(const Scene& scene) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + picture(scene) + "\n";
}

std::optional<Test> decidingTest(const Scene& scene) {
  switch (scene.finding.check) {
    case Check::valueAboveJury:
    case Check::valueBelowJury: return Test::value;
    case Check::countAboveJury:
    case Check::countBelowJury: return Test::count;
    case Check::fenceTooLong: return Test::fence;
    case Check::woodOff: return Test::deviation;
    default: return std::nullopt;
  }
}

std::string numbers(const Scene& scene) {
  bool cut = scene.cut == Known::whole, jury = scene.jury == Known::whole, both = cut && jury;
  std::optional<Test> decided = decidingTest(scene);
  // Each test passed, failed, or not reached.
  auto outcome = [&](Test t, bool known, bool passed) {
    std::string cls = decided == t ? "decided" : "";
    std::string text = !known ? "<td class=\"outcome unknown\">not reached</td>"
                       : passed ? "<td class=\"outcome passed\">\u2713 holds</td>"
                                : "<td class=\"outcome failed\">\u2717 fails</td>";
    if (decided == t) text.insert(text.size() - 5, "<br><b class=\"decided\">decided the verdict</b>");
    return std::pair{text, cls};
  };
  std::string s = "<table class=\"numbers\"><thead><tr><th>The checker's test</th><th>The contestant's figure</th>"
                  "<th></th><th>The figure it is held to</th><th>Outcome</th></tr></thead><tbody>";
  auto add = [&](Test t, std::string_view label, const std::string& cells, bool known, bool passed) {
    auto [text, cls] = outcome(t, known, passed);
    s += row(label, cells + text, cls);
  };
  add(Test::value, "Value at most the jury's",
      integerCell(scene.cutValue, scene.cut, "value") +
          relationCell(both, orderOf(scene.cutValue, scene.juryValue)) +
          integerCell(scene.juryValue, scene.jury, "the jury's value"),
      both, scene.cutValue <= scene.juryValue);
  bool equalValue = scene.cutValue == scene.juryValue;
  add(Test::count, "At equal value, trees at most the jury's",
      integerCell(scene.cutCount, scene.cut, "trees") +
          relationCell(both, orderOf(scene.cutCount, scene.juryCount)) +
          integerCell(scene.juryCount, scene.jury, "the jury's trees"),
      both, !equalValue || scene.cutCount <= scene.juryCount);
  add(Test::fence, "Cut wood at least the fence length",
      integerCell(scene.cutWood, scene.cut, "wood") + relationCell(cut, scene.woodAgainstFence) +
          realCell(cut ? std::optional(scene.fenceLength) : std::nullopt, "fence length"),
      cut && scene.stage > Stage::testingCut, scene.woodAgainstFence >= 0);
  s += row("Stated left-over wood against the true one",
           realCell(scene.statedWood, "stated") + relationCell(scene.statedWood && cut, scene.statedAgainstTrue) +
               realCell(cut ? std::optional(scene.trueWood) : std::nullopt, "true") + "<td class=\"outcome\"></td>",
           "");
  add(Test::deviation, "Their difference at most the tolerance",
      realCell(scene.deviation, "difference") +
          relationCell(scene.deviation.has_value(), scene.deviationAgainstTolerance) +
          realCell(scene.tolerance, "tolerance"),
      scene.deviation.has_value(), scene.deviationAgainstTolerance <= 0);
  s += "</tbody></table>";
  return s;
}

std::string gloss(const Scene& scene) {
  int at = fileOfFinding(scene.finding);
  if (at < 0) at = static_cast<int>(scene.finding.fault.role);
  return glossOf(scene.verdict, scene.finding, nameText(scene.files[at].name));
}

int stoppedIn(const Scene& scene) { return fileOfFinding(scene.finding); }

std::string printed(const FileState& file, bool mark) {
  if (file.name.empty()) return "<p class=\"note\">Not opened.</p>";
  if (!file.present) return "<p class=\"note\">Missing.</p>";
  if (!file.headRead) return "<p class=\"note\">Could not be read again for this page.</p>";
  constexpr std::size_t maxLines = 16, maxLine = 96;
  const std::string& data = file.head;
  // The reader's own token separators and token limit.
  auto blank = [&](std::size_t i) { return spaceChars.contains(static_cast<unsigned char>(data[i])); };
  // The stopping token: the one that ends where reading stopped, or else the
  // one that begins there; an empty mark at a blank or the end.
  std::size_t from = 0, to = 0;
  bool marked = mark && file.taken <= data.size();
  if (marked) {
    std::size_t t = static_cast<std::size_t>(file.taken);
    from = to = t;
    if (t > 0 && !blank(t - 1)) {
      while (from > 0 && !blank(from - 1)) --from;
    } else {
      while (to < data.size() && !blank(to) && to - from < Text::capacity) ++to;
    }
  }
  // One piece of a line, as the console shows it; byte 26 (the reader's
  // endMarker) ends the data.
  auto shown = [&](std::size_t a, std::size_t b) {
    std::string out;
    for (std::size_t i = a; i < b; ++i) {
      std::string glyph = escaped(cp866::toUtf8(std::string_view(&data[i], 1)));
      out += static_cast<unsigned char>(data[i]) == endMarker ? "<span class=\"eod\" title=\"byte 26: the data end here\">" + glyph + "</span>" : glyph;
    }
    return out;
  };
  std::string s = "<pre class=\"printed\">";
  std::size_t at = 0, line = 0;
  bool markShown = false;
  auto caret = [] { return std::string("<mark class=\"at\" title=\"reading stopped here\">\u2038</mark>"); };
  while (at < data.size() && line < maxLines) {
    std::size_t end = data.find('\n', at);
    bool ended = end != std::string::npos;
    if (!ended) end = data.size();
    std::size_t cut = std::min(end, at + maxLine);
    s += "<span class=\"line-number\">" + std::to_string(++line) + "</span>";
    if (marked && !markShown && from >= at && (from < cut || from == end)) {
      std::size_t markEnd = std::min(to, cut);
      s += shown(at, from);
      s += from == markEnd ? caret() : "<mark title=\"reading stopped at this token\">" + shown(from, markEnd) + "</mark>";
      s += shown(markEnd, cut);
      markShown = true;
    } else {
      s += shown(at, cut);
    }
    if (cut < end)
      s += "<small class=\"cut\"> \u2026 " + std::string(ended || file.length == data.size() ? "" : "at least ") +
           std::to_string(end - cut) + " more bytes on this line</small>";
    s += "\n";
    at = ended ? end + 1 : end;
  }
  if (data.empty()) s += "<small class=\"cut\">(empty)</small>\n";
  // Stopped at the very end, after a last line end.
  if (marked && !markShown && from == data.size() && at == data.size()) {
    s += "<span class=\"line-number\"></span>" + caret() + " <small class=\"cut\">the end of the data</small>\n";
    markShown = true;
  }
  s += "</pre>";
  std::uint64_t shownBytes = at, total = std::max<std::uint64_t>(file.length.value_or(0), data.size());
  if (total > shownBytes)
    s += "<p class=\"note\"><small>" + std::to_string(total - shownBytes) + " more bytes not shown (" +
         std::to_string(total) + " in all)</small></p>";
  else if (!file.length && data.size() == headLimit)
    s += "<p class=\"note\"><small>The rest not shown.</small></p>";
  if (mark && !markShown)
    s += "<p class=\"note\">Reading stopped after byte " + std::to_string(file.taken) + ", beyond the lines shown.</p>";
  return s;
}

namespace {

// The start of a page up to its <main>: no script, nothing from outside,
// the style sheet inline. `title` is escaped already.
std::string documentStart(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>fence-view: " + title + "</title><style>" + std::string(style) + "</style></head>\n<body><main>";
}


}  // namespace

std::string page(const Scene& scene, std::string_view indexLink) {
  const report::Verdict& v = scene.verdict;
  std::string description = fromCp866(v.description.view()), comment = fromCp866(v.comment.view());
  std::string english = escaped(gloss(scene));
  std::string s = documentStart(description);
  // The verdict first, exactly as fence-check gives it, with its gloss.
  s += "<section class=\"head\">";
  if (!indexLink.empty()) s += "<p class=\"back\"><a href=\"" + linkTo(indexLink) + "\">\u2190 all tests of this run</a></p>";
  s += "<h1>The verdict of fence-check</h1>";
  s += "<p class=\"verdict " + std::string(verdictClass(v)) + "\" lang=\"ru\"><span class=\"description\">" +
       description + "</span> <span class=\"comment\">" + comment + "</span></p>";
  if (!english.empty()) s += "<p class=\"gloss\">" + english + "</p>";
  s += "<p class=\"note\">" + forestLine(scene) + " " + fenceLine(scene) + "</p></section>\n";

  // Both cuts side by side, drawn to the same scale.
  Size size;
  std::optional<double> juryFence, juryLeft;
  if (scene.juryFence) {
    juryFence = scene.juryFence->length;
    juryLeft = static_cast<double>(scene.juryWood) - scene.juryFence->length;
  }
  std::optional<double> cutFence, cutLeft;
  if (scene.cut == Known::whole) cutFence = scene.fenceLength, cutLeft = scene.trueWood;
  s += "<div class=\"cuts\">";
  s += "<section class=\"cut\"><h2>The contestant's cut</h2>" +
       cutFigures(scene.cutCount, scene.cutValue, scene.cutWood, scene.cut, cutFence, cutLeft, "contestant") +
       picture(scene, Whose::contestant, size) + "</section>";
  s += "<section class=\"cut\"><h2>The jury's cut</h2>" +
       cutFigures(scene.juryCount, scene.juryValue, scene.juryWood, scene.jury, juryFence, juryLeft, "jury") +
       picture(scene, Whose::jury, size) + "</section>";
  s += "</div>";
  s += "<p class=\"legend\"><span class=\"standing\">standing tree</span><span class=\"cut\">cut tree</span>"
       "<span class=\"unknown\">cut or standing: not known</span><span class=\"fence\">fence</span></p>\n";

  s += "<div class=\"details\">";
  s += "<section class=\"report\"><h2>What decided it</h2>" + numbers(scene);
  s += "<h2>How far the check came</h2>" + progress(scene) + "</section>";
  int stopped = stoppedIn(scene);
  s += "<section class=\"report\"><h2>The contestant's output as printed</h2>" + printed(scene.files[1], stopped == 1);
  s += "<h2>The jury's answer as printed</h2>" + printed(scene.files[2], stopped == 2);
  if (stopped == 0) s += "<h2>The test input as printed</h2>" + printed(scene.files[0], true);
  if (!scene.trees.empty()) s += "<h2>Trees</h2>" + treeTable(scene);
  s += "</section></div></main></body></html>\n";
  return s;
}

std::string linkTo(std::string_view path) {
  std::string out;
  for (char c : path) {
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' || c == '_' || c == '.' ||
        c == '/' || c == '~')
      out += c;
    else
      out += format("%%%02X", b);
  }
  return out;
}

std::string indexPage(std::string_view tests, std::string_view outputs, const std::vector<IndexRow>& rows) {
  // The count of each verdict, accepted first, then by colour and description.
  auto rank = [](const report::Verdict& v) {
    std::string_view c = verdictClass(v);
    return c == "accepted" ? 0 : c == "extra" ? 1 : c == "partial" ? 2 : c == "rejected" ? 3 : 4;
  };
  std::map<std::string, std::pair<int, const IndexRow*>> byDescription;
  for (const IndexRow& r : rows) {
    auto& [count, first] = byDescription[fromCp866(r.verdict.description.view())];
    if (count++ == 0) first = &r;
  }
  std::map<std::pair<int, std::string>, std::pair<int, const IndexRow*>> counts;
  for (const auto& [description, entry] : byDescription) counts[{rank(entry.second->verdict), description}] = entry;
  std::string s = documentStart(std::to_string(rows.size()) + " tests") +
                  "<section class=\"head\"><h1>The verdicts of fence-check on " + std::to_string(rows.size()) +
                  (rows.size() == 1 ? " test" : " tests") + "</h1>";
  s += "<p class=\"note\">Tests: <span class=\"name\">" + pathText(tests) + "</span><br>Outputs: <span class=\"name\">" +
       pathText(outputs) + "</span></p><p class=\"counts\">";
  for (const auto& [key, entry] : counts)
    s += "<span class=\"count " + std::string(verdictClass(entry.second->verdict)) + "\" lang=\"ru\"><b>" +
         std::to_string(entry.first) + "</b> " + key.second + "</span>";
  if (rows.empty()) s += "No test: no file ending in .in in the tests' folder.";
  s += "</p></section>\n<section class=\"index\"><table class=\"index\"><thead><tr><th>Test</th><th>Forest</th>"
       "<th>Verdict</th><th>Comment</th></tr></thead><tbody>";
  for (const IndexRow& r : rows) {
    std::string description = fromCp866(r.verdict.description.view());
    s += "<tr class=\"" + std::string(verdictClass(r.verdict)) + "\"><th scope=\"row\"><a href=\"" + linkTo(r.link) +
         "\">" + pathText(r.name) + "</a></th><td class=\"thumbnail\"><a href=\"" + linkTo(r.link) + "\">" +
         r.thumbnail + "</a></td><td class=\"verdict-cell\" lang=\"ru\"><span class=\"description\">" + description +
         "</span></td><td class=\"comment\"><span lang=\"ru\">" + fromCp866(r.verdict.comment.view()) + "</span>";
    std::string english = escaped(r.gloss);
    if (!english.empty()) s += "<br><small class=\"gloss\">" + english + "</small>";
    s += "</td></tr>";
  }
  s += "</tbody></table></section></main></body></html>\n";
  return s;
}

}  // namespace view
