// fence-view's checks: the judging core's state when a check ended, as the
// pages take it, and a whole run of checks over a folder of tests.
#pragma once

#include <string>
#include <string_view>

#include "view/view_page.h"

namespace view {

// The scene of a check that ended with the verdict: what the judging's
// record holds (the judging measures both fences for a delivery that draws
// them: fence::deliverWith), and how far each reader took its file, with
// the beginning of each file read again for the page.
Scene sceneOfCheck(const core::report::Verdict& v, const fence::Record& record);

// One whole check of the three named files, opened as fence-check opens
// them, with every module's state reset before it; the scene it ended in.
// The scene's file names are views of the arguments.
Scene judgeFiles(const std::string& input, const std::string& output, const std::string& answer);

// The outcome of a run over a folder: 0, or fail with the comment of what
// could not be read or written.
struct RunResult {
  int exitCode = 0;
  Text comment;
};

// One check for each test input NAME.in under `tests` (any depth), judged as
// fence-check judges it, with NAME.ans beside it and the output
// `outputs`/NAME.out; writes each test's page as `index`/NAME.in.html and
// the index page as `index`/index.html. Each check runs through the judging
// core in this process, its state reset before it. A folder below `tests`
// that cannot be opened or read ends the run with fail and its name, as
// `tests` itself does, before any check; so does an empty name for any of
// the three folders.
RunResult writeIndex(std::string_view tests, std::string_view outputs, std::string_view index);

}  // namespace view
