// The messages for each reader of a verdict, beyond the verdict line: the
// checks and their figures in English for the jury, and for contestants the
// verdict without any figure from the jury's answer or from the geometry.
// What decided the verdict is the record's Finding, said through the table
// of findings; the checks' outcomes and figures are the record's, as the
// judging filled it; the texts are made from both, free of effects.
#pragma once

#include <string>

#include "fence/record.h"
#include "framework/core/report.h"

namespace messages {

// For the jury, after the verdict line: the finding's line (findingLine);
// then "Checks: ", each step's name and outcome ("held", "failed", "not
// reached"), joined by ", "; then the figures of the checks the judging
// reached, one per line: the cut's value and trees once it is read whole,
// with the jury's once its list is; the cut's wood against the fence's
// length, once the fence check has run, with its outcome "(fits)" or "(too
// long)"; the stated against the true left-over wood, once read. Each line
// ended by LF; a few hundred bytes at most.
std::string juryNotes(const core::report::Verdict& v, const fence::Record& record);

// For contestants: the verdict's description (code page 866 converted) and
// the finding's line, each on its own line ended by LF. No digit from the
// answer file or the geometry: only the description of partial credit holds
// one, its points.
std::string teamMessage(const core::report::Verdict& v, const fence::Finding& finding);

}  // namespace messages
