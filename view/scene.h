// What fence-view shows of one check: the judging's record, as the pages
// read it, with the files as the check left them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fence/record.h"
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

// A cut and its fence as the checker selected it: the corner trees, and the
// pairs of them that it counted as sides; its length and the wood left over.
struct Fence {
  std::vector<int> corners;
  std::vector<std::pair<int, int>> sides;
  double length = 0, leftOver = 0;
};

struct Scene {
  core::report::Verdict verdict;  // exactly as the judging core delivered it
  fence::Finding finding;         // what decided it
  // What became of each check, and the one running when the check ended.
  fence::Outcome outcome[fence::stepCount] = {};
  fence::Step at = fence::Step::files;
  std::optional<int> declaredTrees;  // n, once the test input gave it
  std::vector<TreeMark> trees;       // the trees read, in number order
  Known cut = Known::no;             // the contestant's list
  Known jury = Known::no;            // the jury's list
  // Once the whole contestant's cut is known.
  std::vector<int> corners;
  std::vector<std::pair<int, int>> sides;
  std::int32_t cutValue = 0, cutCount = 0, cutWood = 0, juryValue = 0, juryCount = 0;
  // The check's reals as the page shows them (rounded to doubles), the
  // stated wood and its deviation once read, and how each pair compared in
  // the checker's own reals, as the record says: below 0, 0 or above 0.
  double fenceLength = 0, trueWood = 0, tolerance = 0;
  std::optional<double> statedWood, deviation;
  int valueOrder = 0, countOrder = 0;  // the cut's value and trees against the jury's
  int woodAgainstFence = 0, statedAgainstTrue = 0, deviationAgainstTolerance = 0;
  // Once the jury's whole list is known: the wood of its trees and the fence
  // the checker would build for it.
  std::int32_t juryWood = 0;
  std::optional<Fence> juryFence;
  FileState files[3];                     // the test input, the output, the answer
};

}  // namespace view
