// The messages for each reader of a verdict, beyond the verdict line: the
// figures of the check in English for the jury, and for contestants the
// verdict without any figure from the jury's answer or from the geometry.
// What decided the verdict is the judging's Finding, said through the table
// of findings; the figures are taken from the judging state once the check
// has ended; the texts are made from both, free of effects.
#pragma once

#include <cstdint>
#include <string>

#include "fence/judging.h"
#include "framework/core/report.h"

namespace messages {

// What the check had established when it ended. Which fields hold depends
// on how far it came: the cut's sums from readingJury on (the contestant's
// list is read whole), the jury's sums and the fence from testingCut on,
// the stated and true left-over wood at finishing.
struct Figures {
  fence::Stage stage = fence::Stage::opening;
  std::int32_t cutValue = 0, cutCount = 0, cutWood = 0;
  std::int32_t juryValue = 0, juryCount = 0;
  double fence = 0, stated = 0, left = 0, tolerance = 0;
  bool fits = false;  // the wood of the cut suffices, as judging decides it
};

// The figures of the check that has just ended, from the judging state.
Figures figuresOfCheck();

// For the jury, after the verdict line: the finding's line (findingLine),
// then the figures the check reached, one per line, each ended by LF. A few
// hundred bytes at most.
std::string juryNotes(const core::report::Verdict& v, const fence::Finding& finding, const Figures& f);

// For contestants: the verdict's description (code page 866 converted) and
// the finding's line, each on its own line ended by LF. No digit from the
// answer file or the geometry: only the description of partial credit holds
// one, its points.
std::string teamMessage(const core::report::Verdict& v, const fence::Finding& finding);

}  // namespace messages
