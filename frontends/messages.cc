#include "frontends/messages.h"

#include <cstdio>

#include "fence/geometry.h"
#include "framework/text/cp866.h"

namespace messages {
namespace {

bool atLeast(Stage s, Stage reached) { return static_cast<int>(s) >= static_cast<int>(reached); }

// A real as a person reads it: up to ten significant digits, an exponent
// only for very large or small values.
std::string shown(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", x);
  return buffer;
}

std::string shown(std::int32_t n) { return std::to_string(n); }

std::string trees(std::int32_t n) { return shown(n) + (n == 1 ? " tree" : " trees"); }

bool beatsJury(const Figures& f) {
  return f.cutValue < f.juryValue || (f.cutValue == f.juryValue && f.cutCount < f.juryCount);
}

// Why a check ended where it did, told by the stage it had reached and, in
// the comparison with the jury, by the figures in the order judging tests
// them.
std::string reason(const report::Verdict& v, const Figures& f) {
  if (v.failed) {
    switch (f.stage) {
      case Stage::opening: return "the files could not be opened as given";
      case Stage::readingForest: return "the test input is faulty";
      case Stage::readingJury: return "the jury's answer is faulty";
      case Stage::finishing:
        if (beatsJury(f)) return "the cut is better than the jury's";
        return "the output could not be read";
      default: return "the output could not be read";
    }
  }
  if (v.code == ok) return "";
  if (report::isPartialCredit(v)) return "";
  if (v.code == presentationError) {
    switch (f.stage) {
      case Stage::opening: return "there is no output";
      case Stage::readingCut: return "the list of trees to fell is malformed";
      case Stage::readingWood: return "the left-over wood is missing or not a number";
      default: return "something follows the answer";
    }
  }
  switch (f.stage) {
    case Stage::readingCut: return "a tree number is outside the forest or named twice";
    case Stage::testingCut:
      if (f.cutValue > f.juryValue) return "a cut of less value exists";
      if (f.cutValue == f.juryValue && f.cutCount > f.juryCount) return "the same value can be cut with fewer trees";
      return "the wood of the felled trees is too short for the fence";
    case Stage::finishing: return "the stated left-over wood is off by more than the tolerance";
    default: return "";
  }
}

std::string verdictName(const report::Verdict& v) {
  if (v.failed) return "Judge error";
  if (v.code == ok) return "Accepted";
  if (v.code == wrongAnswer) return "Wrong answer";
  if (v.code == presentationError) return "Presentation error";
  return "Partial credit";
}

}  // namespace

Figures figuresOfCheck() {
  Figures f;
  f.stage = judging.stage;
  if (atLeast(f.stage, Stage::readingJury)) {
    f.cutValue = cutValue();
    f.cutCount = cutCount();
    f.cutWood = cutWood();
  }
  if (atLeast(f.stage, Stage::testingCut)) {
    f.juryValue = judging.juryValue;
    f.juryCount = judging.juryCount;
    // As the judging measured it, if it came so far; else measured here.
    Real fence = judging.fence ? *judging.fence : fenceLength();
    f.fence = toDouble(fence);
    f.fits = woodSuffices(fence);
    if (atLeast(f.stage, Stage::finishing)) {
      f.stated = toDouble(judging.extraWood);
      f.left = toDouble(woodLeftOver(fence));
    }
  }
  f.tolerance = toDouble(woodTolerance);
  return f;
}

std::string finding(const report::Verdict& v, const Figures& f) {
  std::string why = reason(v, f);
  return why.empty() ? verdictName(v) : verdictName(v) + ": " + why;
}

std::string juryNotes(const report::Verdict& v, const Figures& f) {
  std::string notes = finding(v, f) + "\n";
  if (atLeast(f.stage, Stage::readingJury))
    notes += "Cut: value " + shown(f.cutValue) + ", " + trees(f.cutCount) +
             (atLeast(f.stage, Stage::testingCut)
                  ? "; jury: value " + shown(f.juryValue) + ", " + trees(f.juryCount)
                  : "") +
             "\n";
  if (atLeast(f.stage, Stage::testingCut))
    notes += "Wood of the cut: " + shown(f.cutWood) + "; fence length: " + shown(f.fence) +
             (f.fits ? " (fits)" : " (too long)") + "\n";
  if (atLeast(f.stage, Stage::finishing))
    notes += "Left-over wood: stated " + shown(f.stated) + ", true " + shown(f.left) + ", tolerance " +
             shown(f.tolerance) + "\n";
  return notes;
}

std::string teamMessage(const report::Verdict& v, const Figures& f) {
  return cp866::toUtf8(v.description.view(), /*keepLineEnds=*/false) + "\n" + finding(v, f) + "\n";
}

}  // namespace messages
