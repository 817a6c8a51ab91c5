/*
 * Gathers the figures of a finished check and words them for the jury and for contestants.
 * figuresOfCheck reads the judging state as far as the stage reached allows, and juryNotes tests
 * the same stages again, so it prints only figures that were filled in. teamMessage is given no
 * figures at all.
 */
#include "frontends/messages.h"

#include <cstdio>

#include "framework/text/cp866.h"

namespace messages {
namespace {

// Compares stages by their numeric value, so the enumerators of fence::Stage must stay in the
// order the check passes through them.
bool atLeast(fence::Stage s, fence::Stage reached) { return static_cast<int>(s) >= static_cast<int>(reached); }

// A real as a person reads it: up to ten significant digits, an exponent
// only for very large or small values.
std::string shown(double x) {
  // The longest finite result, such as -1.234567891e-308, has 17 characters and fits with its NUL.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", x);
  return buffer;
}

std::string shown(std::int32_t n) { return std::to_string(n); }

std::string trees(std::int32_t n) { return shown(n) + (n == 1 ? " tree" : " trees"); }

}  // namespace

Figures figuresOfCheck() {
  Figures f;
  f.stage = fence::judging.stage;
  if (atLeast(f.stage, fence::Stage::readingJury)) {
    f.cutValue = fence::cutValue();
    f.cutCount = fence::cutCount();
    f.cutWood = fence::cutWood();
  }
  if (atLeast(f.stage, fence::Stage::testingCut)) {
    f.juryValue = fence::judging.juryValue;
    f.juryCount = fence::judging.juryCount;
    Real fence = fence::fenceOfCut();
    f.fence = toDouble(fence);
    f.fits = fence::woodSuffices(fence);
    if (atLeast(f.stage, fence::Stage::finishing)) {
      f.stated = toDouble(fence::judging.extraWood);
      f.left = toDouble(fence::woodLeftOver(fence));
    }
  }
  // Filled in at every stage, though juryNotes prints it only at finishing.
  f.tolerance = toDouble(fence::woodTolerance);
  return f;
}

std::string juryNotes(const core::report::Verdict& v, const fence::Finding& finding, const Figures& f) {
  std::string notes = fence::findingLine(v, finding) + "\n";
  if (atLeast(f.stage, fence::Stage::readingJury))
    notes +=
        "Cut: value " + shown(f.cutValue) + ", " + trees(f.cutCount) +
        (atLeast(f.stage, fence::Stage::testingCut) ? "; jury: value " + shown(f.juryValue) + ", " + trees(f.juryCount)
                                                    : "") +
        "\n";
  if (atLeast(f.stage, fence::Stage::testingCut))
    notes += "Wood of the cut: " + shown(f.cutWood) + "; fence length: " + shown(f.fence) +
             (f.fits ? " (fits)" : " (too long)") + "\n";
  if (atLeast(f.stage, fence::Stage::finishing))
    notes += "Left-over wood: stated " + shown(f.stated) + ", true " + shown(f.left) + ", tolerance " +
             shown(f.tolerance) + "\n";
  return notes;
}

std::string teamMessage(const core::report::Verdict& v, const fence::Finding& finding) {
  // With keepLineEnds false, a CR or LF inside the description becomes a glyph, so the description
  // stays on one line.
  return cp866::toUtf8(v.description.view(), /*keepLineEnds=*/false) + "\n" + fence::findingLine(v, finding) + "\n";
}

}  // namespace messages
