// The page of fence-view, free of effects: the state that one check reached
// in, one self-contained HTML page out. The page holds inline CSS and an
// inline SVG and no script, under a policy that lets none run; every text
// taken from a file or the command line is escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fence/judging.h"
#include "framework/core/report.h"

namespace view {

// How much of a list the check read before it ended.
enum class Known : std::uint8_t { no, partly, whole };

struct TreeMark {
  int number;
  int x, y, value, wood;
  bool cut;  // named in the contestant's list (as far as it was read)
};

// One of the three files as the check left it.
struct FileState {
  std::string_view name;  // as given on the command line; empty when never opened
  bool present = false;   // the file opened (a missing input or answer reads as empty)
  std::uint64_t taken = 0;  // bytes of its data taken
  bool atEnd = false;     // its data is used up
};

struct Scene {
  report::Verdict verdict;  // exactly as the judging core delivered it
  Stage stage = Stage::opening;
  std::optional<int> declaredTrees;  // n, once the test input gave it
  std::vector<TreeMark> trees;       // the trees read, in number order
  Known cut = Known::no;             // the contestant's list
  Known jury = Known::no;            // the jury's list
  // Once the whole cut is known: the fence's corner trees as the checker
  // selects them, and the pairs of them that it counts as sides.
  std::vector<int> corners;
  std::vector<std::pair<int, int>> sides;
  std::int32_t cutValue = 0, cutCount = 0, cutWood = 0, juryValue = 0, juryCount = 0;
  // The check's reals as the page shows them (rounded to doubles), the
  // stated wood and its deviation once read, and how each pair compares as
  // the checker's own reals do: below 0, 0 or above 0.
  double fenceLength = 0, trueWood = 0, tolerance = 0;
  std::optional<double> statedWood, deviation;
  int woodAgainstFence = 0, statedAgainstTrue = 0, deviationAgainstTolerance = 0;
  FileState files[3];                     // the test input, the output, the answer
};

// The whole page.
std::string page(const Scene& scene);

// The pieces, each free of effects.

// UTF-8 text with &, <, >, " and ' as character references.
std::string escaped(std::string_view utf8);

// A file name's bytes as UTF-8 text: valid UTF-8 stays, control characters
// show as their code page 866 glyphs, anything else becomes U+FFFD.
std::string nameText(std::string_view bytes);

// The sides of a fence as one closed walk of tree numbers, beginning at the
// lowest number and going on to its lower-numbered neighbour; empty when the
// sides do not form exactly one cycle.
std::vector<int> outline(const std::vector<std::pair<int, int>>& sides);

// A real as the page shows it: up to six decimals without trailing zeros,
// exponent form for very large or very small magnitudes.
std::string realText(double v);

// World coordinates to the picture's pixels, one scale for both axes, y up.
struct Frame {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;  // the world shown
  double scale = 1;                               // pixels per unit
  double left = 0, top = 0, width = 0, height = 0;  // the plot in pixels
  double svgWidth = 0, svgHeight = 0;
  std::int64_t tick = 1;  // distance of grid lines, in units
  double px(double x) const { return left + (x - minX) * scale; }
  double py(double y) const { return top + (maxY - y) * scale; }
};
Frame frameFor(const std::vector<TreeMark>& trees);

// The inline SVG: axes, grid, trees and fence. Every mark carries its look
// as presentation attributes: no style sheet, script or external reference.
std::string picture(const Scene& scene);

// The same drawing as a standalone SVG document (an XML declaration, the
// picture, a line end).
std::string standaloneSvg(const Scene& scene);

// The table of the cut against the jury's, the wood against the fence and
// the stated left-over against the true one.
std::string numbers(const Scene& scene);

}  // namespace view
