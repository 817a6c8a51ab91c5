// What fence-view shows of one check: the state the judging core reached,
// taken once the check has ended, as the pages read it.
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
  core::report::Verdict verdict;  // exactly as the judging core delivered it
  fence::Finding finding;         // what decided it (decidedBy)
  fence::Stage stage = fence::Stage::opening;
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

}  // namespace view
