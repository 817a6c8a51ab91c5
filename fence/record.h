// The record of one judging: what each check did, filled by the judging as
// it runs and handed with the verdict to the delivery, which only reads it.
// Every explanation of a verdict (the jury's notes, the contestants' message,
// the page, the index) is made from it; none reads the judging's state or
// measures again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fence/findings.h"
#include "fence/forest.h"
#include "framework/core/report.h"
#include "framework/real/real.h"

namespace fence {

// The checks of one judging, in the order it runs them.
enum class Step : std::uint8_t {
  files,       // the three files open (the contestant's output exists)
  testInput,   // the forest read from the test input
  cut,         // the contestant's first line read, every tree in the forest and named once
  juryList,    // the jury's first line read, every tree in the forest and named once
  value,       // the cut's value at most the jury's
  count,       // at equal value, the cut's trees at most the jury's
  fence,       // the wood of the cut at least the fence's length
  wood,        // the stated left-over wood read, within the tolerance of the true one
  comparison,  // the cut no better than the jury's
  end,         // nothing but white space after the answer
};
inline constexpr int stepCount = static_cast<int>(Step::end) + 1;

// The steps' names in English, in the order of Step.
inline constexpr std::string_view stepNames[] = {"files", "forest", "cut",  "jury's list", "value",
                                                 "count", "fence",  "wood", "comparison",  "end"};
static_assert(sizeof stepNames / sizeof stepNames[0] == stepCount, "a name for every Step");

// What became of one check.
enum class Outcome : std::uint8_t {
  notReached,
  running,  // entered and not yet over: only while the judging runs
  held,
  failed,
};

// A fence as the judging measured it: its length in the checker's reals,
// the wood of its cut less that length (what is left over), the corners it
// chose (tree numbers, ascending) and the pairs of them it summed as sides,
// in the order it summed them.
struct MeasuredFence {
  Real length{}, leftOver{};
  std::uint8_t corners[maxTrees] = {};
  std::uint8_t cornerCount = 0;
  std::uint8_t sides[maxTrees][2] = {};
  std::uint8_t sideCount = 0;
};

// Three-way orders, as the judging's comparisons found them: below 0, 0 or
// above 0 for the first figure against the second.
struct Record {
  Outcome outcome[stepCount] = {};
  Step at = Step::files;  // the check running, or the last one entered

  // The forest as far as it was read, with the contestant's cut as far as
  // it was read; the jury's cut likewise.
  Forest forestRead{};
  bool isJuryCut[maxTrees + 1] = {};
  // Sums over the cut trees, as far as the lists were read.
  std::int32_t cutValue = 0, cutCount = 0, cutWood = 0;
  std::int32_t juryValue = 0, juryCount = 0, juryWood = 0;

  // value and count: the cut's figure against the jury's (also for the
  // comparison, which holds them the other way round).
  std::int8_t valueOrder = 0, countOrder = 0;
  // The contestant's fence, once measured: by the fence check, or as soon as
  // the cut is read for a delivery that draws it; the jury's only for such a
  // delivery, once the jury's list is read.
  std::optional<MeasuredFence> fence, juryFence;
  std::int8_t woodAgainstFence = 0;  // the cut's wood against the fence's length
  // The wood check: the stated left-over wood once read, its distance from
  // the true one (the fence's leftOver) and how they compare.
  std::optional<Real> statedWood;
  Real deviation{};
  std::int8_t statedAgainstTrue = 0, deviationAgainstTolerance = 0;

  // What decided the verdict (the judging's finding, or the read fault).
  Finding finding;
};

// The outcome of a step.
inline Outcome outcomeOf(const Record& r, Step s) { return r.outcome[static_cast<int>(s)]; }

// How one verdict leaves the process, with the record of the judging that
// reached it: an object carrying its own settings. It may turn the verdict
// into a failure (when its own report cannot be written) and returns the
// exit code.
class Delivery {
 public:
  virtual int deliver(core::report::Verdict& verdict, const Record& record) = 0;

 protected:
  ~Delivery() = default;
};

}  // namespace fence
