/*
 * Builds plain text from a verdict and what the checks recorded. The jury's text prints figures
 * only after testing the step's outcome or the value's presence, so a judging that stopped early
 * gives a shorter text. The contestants' text is handed the finding alone, not the record, so the
 * record's other figures stay out of it.
 */
#include "frontends/messages.h"

#include <cstdio>

#include "fence/judging.h"
#include "framework/text/cp866.h"

namespace messages {
namespace {

// A real as a person reads it: up to ten significant digits, an exponent
// only for very large or small values.
std::string shown(double x) {
  // The longest finite result, such as -1.234567891e-308, takes 17 characters and a terminating
  // zero, so it fits.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", x);
  return buffer;
}

std::string shown(std::int32_t n) { return std::to_string(n); }

std::string trees(std::int32_t n) { return shown(n) + (n == 1 ? " tree" : " trees"); }

std::string_view outcomeName(fence::Outcome o) {
  switch (o) {
    case fence::Outcome::held: return "held";
    case fence::Outcome::failed: return "failed";
    default: return "not reached";
  }
}

// True once the step has run, whichever way it ended: a fence that proved too long still has
// figures to print.
bool reached(const fence::Record& r, fence::Step s) {
  fence::Outcome o = fence::outcomeOf(r, s);
  return o == fence::Outcome::held || o == fence::Outcome::failed;
}

}  // namespace

std::string juryNotes(const core::report::Verdict& v, const fence::Record& r) {
  using fence::Step;
  std::string notes = fence::findingLine(v, r.finding) + "\nChecks: ";
  for (int i = 0; i < fence::stepCount; ++i)
    notes.append(i ? ", " : "").append(fence::stepNames[i]).append(" ").append(outcomeName(r.outcome[i]));
  notes += "\n";
  if (fence::outcomeOf(r, Step::cut) == fence::Outcome::held) {
    notes += "Cut: value " + shown(r.cutValue) + ", " + trees(r.cutCount);
    if (fence::outcomeOf(r, Step::juryList) == fence::Outcome::held)
      notes += "; jury: value " + shown(r.juryValue) + ", " + trees(r.juryCount);
    notes += "\n";
  }
  // The fence is dereferenced below, so its presence is tested as well as the outcome.
  if (reached(r, Step::fence) && r.fence)
    notes += "Wood of the cut: " + shown(r.cutWood) + "; fence length: " + shown(toDouble(r.fence->length)) +
             (fence::outcomeOf(r, Step::fence) == fence::Outcome::held ? " (fits)" : " (too long)") + "\n";
  // The stated wood is read only once the fence is measured.
  if (r.statedWood && r.fence)
    notes += "Left-over wood: stated " + shown(toDouble(*r.statedWood)) + ", true " +
             shown(toDouble(r.fence->leftOver)) + ", tolerance " + shown(toDouble(fence::woodTolerance)) + "\n";
  return notes;
}

std::string teamMessage(const core::report::Verdict& v, const fence::Finding& finding) {
  // The verdict's comment is left out; only the description needs converting.
  return cp866::toUtf8(v.description.view(), /*keepLineEnds=*/false) + "\n" + fence::findingLine(v, finding) + "\n";
}

}  // namespace messages
