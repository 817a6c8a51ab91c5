// The platform layer's processes: this same program run again in a process
// of its own, so that each check of fence-view's run over a folder ends its
// own process, as a check always does. Apart from platform.h, so that the
// checkers, which never start a process, carry none of it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// What a run of the program in a process of its own gave.
struct OwnRun {
  // The process was started, waited for, and its standard output read to
  // its end; when false, nothing below holds.
  bool ran = false;
  // Its exit code, or -1 when it did not exit (a signal ended it).
  int exitCode = -1;
  // Every byte it wrote to standard output.
  std::string output;
};

// Runs this program's own file again with the parameters (after its name),
// waits for it and takes its standard output; standard input and standard
// error are this process's. No parameter may be empty or hold a character
// 0 to 32, which Windows would split at.
OwnRun runOwnProgram(const std::vector<std::string>& parameters);

}  // namespace platform
