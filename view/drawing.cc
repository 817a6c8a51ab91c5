/*
 * Builds the SVG text of one cut's drawing by appending markup to a single string. picture gets
 * the world-to-pixel Frame from frameFor, and the steps after it share that frame: axes, then
 * fence, then trees. SVG paints in document order, so the opaque plot must come first and the
 * markers last. The fence alone stays in world coordinates, under a transform equal to Frame's px
 * and py. Only numbers and literals enter the markup, so nothing is escaped here; a string from
 * outside would have to be.
 */
#include "view/drawing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "page_parts.h"
#include "view/labels.h"

namespace view {
namespace {

// One decimal moves a mark by at most 0.05 pixels. That suits positions and sizes, but not the
// fence's transform, whose scale may itself be far below 0.1.
std::string pixels(double v) { return format("%.1f", v); }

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
  // at throws for a state outside the table, so callers must pass "standing", "cut" or "unknown".
  return "class=\"" + std::string(state) + "\" fill=\"" + std::string(fills.at(state)) + "\"";
}

constexpr double marginLeft = 60, marginRight = 56, marginTop = 20, marginBottom = 40;

// The distance between grid lines: the smallest of 1, 2 or 5 times a power of ten that is at least
// an eighth of the span, so at most nine lines fit. For a span of 11.6 an eighth is 1.45 and the
// step is 2; for 100 it is 12.5, so 10 is too small and 20 is taken. The span must be finite.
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

// Only a whole cut lets an unnamed tree be called standing; a tree already named is called cut as
// soon as anything of the cut is known. Five ints of up to 11 characters and 28 characters of text
// make 83, within format's 96-byte buffer, and the state is appended outside it.
std::string treeTitle(const TreeMark& t, Known cut, Whose whose) {
  bool isCut = cutIn(t, whose);
  std::string state = cut == Known::no ? "" : isCut ? ", cut" : cut == Known::whole ? ", standing" : "";
  return format("Tree %d at (%d, %d): value %d, wood %d", t.number, t.x, t.y, t.value, t.wood) + state;
}

// The trees grouped by point, in the order of the points.
std::map<std::pair<int, int>, std::vector<const TreeMark*>> treesByPoint(const Scene& scene) {
  // The map orders the points by x, then y, which fixes the order of markers and labels. It holds
  // pointers into scene.trees, so that vector must outlive the map unchanged.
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
    // A spot keeps the centre of the point that opened it, and a later point joins when less than
    // 3 pixels from there. Of points at 0, 2 and 4 pixels along x, the second joins the first,
    // while the third opens a spot of its own.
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
      // The stump's cross: a stroke down to the right, a move straight up, a stroke down to the
      // left. For a centre of (100, 50) and an arm of 4 it runs from (96, 46) to (104, 54), then
      // from (104, 46) to (96, 54).
      s += "<path " + look("stump") + " d=\"M" + pixels(x - arm) + " " + pixels(y - arm) + "l" + pixels(2 * arm) + " " +
           pixels(2 * arm) + "m0 " + pixels(-2 * arm) + "l" + pixels(-2 * arm) + " " + pixels(2 * arm) + "\"/>";
    }
    s += "</g>";
  }
  s += "</g>";
  if (!withLabels) return;
  std::vector<LabelSpot> labelSpots;
  for (Spot& p : spots) {
    // placeLabels estimates the width from this text, so it must keep the same numbers, order and
    // separators as the tspans written below.
    std::sort(p.trees.begin(), p.trees.end(), [](const TreeMark* a, const TreeMark* b) { return a->number < b->number; });
    std::string text;
    for (const TreeMark* t : p.trees) text += (text.empty() ? "" : ", ") + std::to_string(t->number);
    labelSpots.push_back({p.x, p.y, p.radius, text});
  }
  std::vector<LabelBox> boxes = placeLabels(labelSpots, {f.left, f.top, f.width, f.height});
  std::string leaders, labels;
  for (std::size_t k = 0; k < spots.size(); ++k) {
    const Spot& p = spots[k];
    const LabelBox& b = boxes[k];
    double nearX = std::clamp(p.x, b.x, b.x + b.width), nearY = std::clamp(p.y, b.y, b.y + b.height);
    double gap = std::hypot(nearX - p.x, nearY - p.y);
    // placeLabels tries distances of 3, 11, 19 and so on pixels beyond the marker, so this limit
    // leaves labels on the first ring without a line. It also keeps gap above zero for the
    // divisions below.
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
  // The matrix repeats Frame::px and py; y takes the negative scale because SVG's y grows
  // downwards. With left 60, minX -0.8 and a scale of 37.93, x = 0 lands at 60 + 0.8 * 37.93,
  // about 90.3. Nine digits matter, since an error in the scale is multiplied by the coordinate.
  s += "<g class=\"world\" transform=\"matrix(" + format("%.9g 0 0 %.9g %.9g %.9g", f.scale, -f.scale,
                                                          f.left - f.minX * f.scale, f.top + f.maxY * f.scale) +
       ")\">";
  if (corners.size() == 2) {
    std::string points = worldPoints(scene, corners);
    // The second stroke, 2.4 wide in the plot's background colour, splits this one, 7 wide, into
    // two rails of 2.3 each. In the other order the wide stroke would hide the gap.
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
  // Starts at the first multiple of the tick not below minX: from -0.8 to 10.8 with a tick of 2,
  // the lines stand at 0, 2 and so on to 10. Counting in integers avoids summed rounding and lets
  // v == 0 find the axis exactly. The tick must be at least 1, as niceStep ensures.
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

}  // namespace

// Lists each corner's neighbours, then walks from the lowest number, leaving each corner by the
// side it did not come in on. For the sides (3,1), (1,2), (2,3), corner 1 has the neighbours 3 and
// 2; the walk takes the lower, 2, then 3, and ends on meeting 1 again, giving 1, 2, 3.
std::vector<int> outline(const std::vector<std::pair<int, int>>& sides) {
  std::map<int, std::vector<int>> neighbours;
  for (auto [a, b] : sides) {
    if (a == b) return {};
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  }
  // One side given twice would pass the test of two neighbours below, yet it joins only two
  // corners and encloses nothing.
  if (neighbours.size() < 3) return {};
  // Two neighbours at each corner rule out open ends and branches, and make the indexes 0 and 1
  // below valid.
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
  // Two separate triangles pass the neighbour test, but the walk closes after 3 of their 6
  // corners.
  if (walk.size() != neighbours.size()) return {};  // more than one cycle
  return walk;
}

// Takes the trees' bounding box, widens it and fits its longer side to size.plot. Trees from x = 0
// to 10, all at y = 0, have a span of 10 and a pad of 0.8: x then runs from -0.8 to 10.8, while y,
// whose 1.6 is less than 0.4 of the span, gets a breadth of 4, from -2 to 2. At 440 pixels the
// scale is 440 / 11.6, about 37.93.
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
  // The span's floor of 4 keeps both breadths at 1.6 or more, so even a single tree leaves the
  // scale below a divisor above zero.
  double pad = span * 0.08;
  // low and high point into f, so breadth and centre must both be computed before either bound is
  // overwritten.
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

std::string picture(const Scene& scene, Whose whose, Size size) {
  Frame f = frameFor(scene.trees, size);
  const char* label = whose == Whose::jury ? "The forest, the jury's cut and its fence" : "The forest, the cut and the fence";
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"" +
                  std::string(whose == Whose::jury ? "jury" : "contestant") + "\" width=\"" + pixels(f.svgWidth) +
                  "\" height=\"" + pixels(f.svgHeight) + "\" viewBox=\"0 0 " + pixels(f.svgWidth) + " " +
                  pixels(f.svgHeight) + "\" font-family=\"DejaVu Sans, Segoe UI, sans-serif\" role=\"img\" aria-label=\"" +
                  label + "\">";
  drawAxes(s, f, !size.thumbnail);
  // The jury's fence is drawn whenever the scene holds one; the contestant's only when the cut is
  // whole.
  if (whose == Whose::jury) {
    if (scene.juryFence) drawFence(s, scene, scene.juryFence->corners, scene.juryFence->sides, f);
  } else if (scene.cut == Known::whole) {
    drawFence(s, scene, scene.corners, scene.sides, f);
  }
  drawTrees(s, scene, whose, f, !size.thumbnail);
  // Without trees the frame is centred on the origin, so the x axis crosses its middle; the text's
  // baseline stands 12 pixels above that line.
  if (scene.trees.empty() && !size.thumbnail)
    s += "<text " + look("empty") + " x=\"" + pixels(f.left + f.width / 2) + "\" y=\"" + pixels(f.top + f.height / 2 - 12) +
         "\" text-anchor=\"middle\">No tree to draw</text>";
  return s + "</svg>";
}

std::string standaloneSvg(const Scene& scene) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + picture(scene) + "\n";
}

}  // namespace view
