// The pages of fence-view, free of effects: the state that one check reached
// in, one self-contained HTML page out (and a whole run's index page,
// indexPage below). The page holds inline CSS and inline SVG and no script,
// under a policy that lets none run; every text taken from a file or the
// command line is escaped.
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
  bool cut;               // named in the contestant's list (as far as it was read)
  bool juryCut = false;   // named in the jury's list (as far as it was read)
};

// One of the three files as the check left it.
struct FileState {
  std::string_view name;  // as given on the command line; empty when never opened
  bool present = false;   // the file opened (a missing input or answer reads as empty)
  std::uint64_t taken = 0;  // bytes of its data taken
  bool atEnd = false;     // its data is used up
  // Its first bytes as read again for the page (at most headLimit), and its
  // length in bytes when known.
  std::string head;
  bool headRead = false;
  std::optional<std::uint64_t> length;
};

// The most of a file's beginning that a page shows.
inline constexpr std::size_t headLimit = 64 * 1024;

// A cut and its fence as the checker selects it: the corner trees, and the
// pairs of them that it counts as sides.
struct Fence {
  std::vector<int> corners;
  std::vector<std::pair<int, int>> sides;
  double length = 0;
  int woodAgainstLength = 0;  // as the checker's reals compare: below 0, 0 or above 0
};

struct Scene {
  report::Verdict verdict;  // exactly as the judging core delivered it
  Finding finding;          // what decided it (decidedBy)
  Stage stage = Stage::opening;
  std::optional<int> declaredTrees;  // n, once the test input gave it
  std::vector<TreeMark> trees;       // the trees read, in number order
  Known cut = Known::no;             // the contestant's list
  Known jury = Known::no;            // the jury's list
  // Once the whole contestant's cut is known.
  std::vector<int> corners;
  std::vector<std::pair<int, int>> sides;
  std::int32_t cutValue = 0, cutCount = 0, cutWood = 0, juryValue = 0, juryCount = 0;
  // The check's reals as the page shows them (rounded to doubles), the
  // stated wood and its deviation once read, and how each pair compares as
  // the checker's own reals do: below 0, 0 or above 0.
  double fenceLength = 0, trueWood = 0, tolerance = 0;
  std::optional<double> statedWood, deviation;
  int woodAgainstFence = 0, statedAgainstTrue = 0, deviationAgainstTolerance = 0;
  // Once the jury's whole list is known: the wood of its trees and the fence
  // the checker would build for it.
  std::int32_t juryWood = 0;
  std::optional<Fence> juryFence;
  FileState files[3];                     // the test input, the output, the answer
};

// The whole page; `indexLink`, when given, is the relative path of the index
// page that lists it (written as linkTo writes it).
std::string page(const Scene& scene, std::string_view indexLink = {});

// The pieces, each free of effects.

// UTF-8 text with &, <, >, " and ' as character references.
std::string escaped(std::string_view utf8);

// A file name's bytes as UTF-8 text: valid UTF-8 stays, control characters
// show as their code page 866 glyphs, anything else becomes U+FFFD.
std::string nameText(std::string_view bytes);

// A file name as the page shows it: escaped, with a chance to break the line
// after each slash.
std::string pathText(std::string_view name);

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

// How a drawing is made: the longer side of its plot in pixels, and whether
// it is a thumbnail (no axes' numbers, no tree numbers, small margins).
struct Size {
  double plot = 440;
  bool thumbnail = false;
};
Frame frameFor(const std::vector<TreeMark>& trees, Size size = {});

// Whose cut a drawing shows.
enum class Whose : std::uint8_t { contestant, jury };

// The inline SVG: axes, grid, trees and fence of one cut. Every mark carries
// its look as presentation attributes: no style sheet, script or external
// reference.
std::string picture(const Scene& scene, Whose whose = Whose::contestant, Size size = {});

// The contestant's drawing as a standalone SVG document (an XML declaration,
// the picture, a line end).
std::string standaloneSvg(const Scene& scene);

// Where the tree numbers go: for each point, the box of its label, placed
// clear of every other label and every tree's marker where the picture has
// room. The estimate of a label's width errs on the wide side.
struct LabelBox {
  double x, y, width, height;  // the box; the text's baseline is y + height - 3
};
struct LabelSpot {
  double x, y;          // the point's centre, in pixels
  double radius;        // of its marker
  std::string text;     // its numbers, as shown
};
std::vector<LabelBox> placeLabels(const std::vector<LabelSpot>& spots, const Frame& frame);

// The checker's tests in its order, as rows of the table.
enum class Test : std::uint8_t { value, count, fence, stated, deviation };
// The test that decided the verdict, if one of them did (a verdict of
// reading decides none): the scene's finding's row.
std::optional<Test> decidingTest(const Scene& scene);

// The table of the checker's tests: each figure of the contestant against
// the one it is held to, the deciding row marked.
std::string numbers(const Scene& scene);

// An English gloss of the verdict, for a jury that does not read Russian:
// the table of findings' (glossOf), with the name of the file at fault as
// the page shows names.
std::string gloss(const Scene& scene);

// The file where reading ended the check, or -1: its stop is marked.
int stoppedIn(const Scene& scene);

// A file's first lines as printed, every byte as a code page 866 console
// shows it, escaped; with `mark`, the token at or before the stop marked.
std::string printed(const FileState& file, bool mark);

// A relative path's bytes as a link: every byte but letters, digits and
// "-_.~/" percent-encoded.
std::string linkTo(std::string_view path);

// A whole run on one page: a row per test with its verdict and comment, a
// thumbnail of its contestant's drawing, and a link to its page; the count
// of each verdict at the top.
struct IndexRow {
  std::string name;       // the test's path in its folder, without ".in"
  std::string link;       // the path of its page, relative to the index (written by linkTo)
  report::Verdict verdict;
  std::string thumbnail;  // picture(scene, Whose::contestant, {64, true})
  std::string gloss;      // gloss(scene), not yet escaped
};
std::string indexPage(std::string_view tests, std::string_view outputs, const std::vector<IndexRow>& rows);

}  // namespace view
