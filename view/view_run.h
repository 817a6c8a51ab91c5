// fence-view's checks: the judging core's state when a check ended, as the
// pages take it, and a whole run of checks over a folder of tests, each in a
// process of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/index_page.h"
#include "view/view_page.h"

namespace view {

// The scene of a check that ended with the verdict: what the judging's
// record holds (the judging measures both fences for a delivery that draws
// them: fence::deliverWith), and how far each reader took its file, with
// the beginning of each file read again for the page.
Scene sceneOfCheck(const core::report::Verdict& v, const fence::Record& record);

// The outcome of a run over a folder: 0, or fail with the comment of what
// could not be read or written.
struct RunResult {
  int exitCode = 0;
  Text comment;
};

// One check for each test input NAME.in under `tests` (any depth), judged as
// fence-check judges it, with NAME.ans beside it and the output
// `outputs`/NAME.out; writes each test's page as `index`/NAME.in.html and
// the index page as `index`/index.html. Each check ends a process of its
// own, this program started again with testOfRunOption and the parameters
// of testOfRunParameters, which calls judgeTestOfRun; it writes the test's
// page and its row of the index. A folder below `tests` that cannot be
// opened or read ends the run with fail and its name, as `tests` itself
// does, before any check; so does an empty name for any of the three
// folders. A check's process that cannot be started or waited for, or whose
// row cannot be read, ends the run with fail and the test's name, as does
// one that ends in any other way than with a row and 0; one that failed to
// write the page or the row has said so on standard error, and ends the run
// with fail and an empty comment.
RunResult writeIndex(std::string_view tests, std::string_view outputs, std::string_view index);

// The option that makes fence-view one check of a run, and the four
// parameters after it that name the three folders and the test (each as
// hexadecimal digits, which every system passes as they are); false when
// the parameters are not such.
inline constexpr std::string_view testOfRunOption = "--index-test";
std::vector<std::string> testOfRunParameters(std::string_view tests, std::string_view outputs, std::string_view index,
                                             std::string_view name);
bool fromTestOfRunParameters(const std::vector<std::string_view>& parameters, std::string& tests,
                             std::string& outputs, std::string& index, std::string& name);

// In the process that writeIndex starts for the test `name`: judges it,
// writes its page and writes its row of the index to standard output as
// rowText; never returns. The process ends with 0, or with fail and one line
// on standard error when the page or the row cannot be written.
[[noreturn]] void judgeTestOfRun(std::string_view tests, std::string_view outputs, std::string_view index,
                                 std::string_view name);

// A row of the index as bytes, and back: false for bytes that are no row.
std::string rowText(const IndexRow& row);
bool rowFromText(std::string_view text, IndexRow& row);

}  // namespace view
