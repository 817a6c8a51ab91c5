// What the front ends share beyond the protocols' bytes: their start, the
// refusal of a wrong command line and a delivery that could not write, all
// with effects.
#pragma once

#include <string_view>

#include "framework/core/report.h"

namespace frontEnd {

// platform::start; then, when the command line is "--version" alone, the
// program's version line on standard output, and when it is "--help" alone,
// `help` (the usage and every option, in English) there; exit 0, or the
// failure's exit when standard output cannot take it.
void start(int argc, char** argv, std::string_view program, std::string_view help);

// For the front ends whose wrong command line is no verdict of a check
// (fence-validator and fence-view; the others deliver theirs as a checker
// failure through quit): the usage comment (protocols::usage with these
// parameters' names) as a failure line on standard error, after it `reason`
// (what was wrong, in English) on a line of its own where one is given,
// then exit 5.
[[noreturn]] void refuseCommandLine(std::string_view parameters, std::string_view reason = {});

// For a delivery that could not write `file` ("-" for standard output): the
// verdict becomes the failure that says so, whose line goes to standard
// error; the exit code of fail, for the delivery to return.
int cannotDeliver(core::report::Verdict& verdict, std::string_view file);

}  // namespace frontEnd
