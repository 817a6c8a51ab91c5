// What the front ends share beyond the protocols' bytes: their start and
// the refusal of a wrong command line, both with effects.
#pragma once

#include <string_view>

namespace frontEnd {

// platform::start; then, when the command line is "--version" alone, the
// program's version line on standard output and exit 0.
void start(int argc, char** argv, std::string_view program);

// For a front end whose protocol speaks on standard error: the usage comment
// (protocols::usage with these parameters' names) as a failure line there,
// then exit 5; no verdict is delivered.
[[noreturn]] void refuseCommandLine(std::string_view parameters);

}  // namespace frontEnd
