// The processes on Windows.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/platform/platform.h"
#include "framework/platform/processes.h"
#include "system_windows.h"

namespace platform {

// Starts the program's own file with its standard output on a pipe, drains the pipe through
// readSome until its end, and only then waits for the exit code. Waiting first could hang: a
// process blocked on a full pipe never exits.
OwnRun runOwnProgram(const std::vector<std::string>& parameters) {
  OwnRun run;
  // The program's name quoted, as the start-up rules pass over it; the
  // parameters hold no character they would split at.
  std::string self(paramText(0));
  std::string line = "\"" + self + "\"";
  for (const std::string& p : parameters) line += " " + p;

  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!sys::CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return run;
  // Only the writing end goes to the new process.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  bool started = sys::CreateProcessA(self.c_str(), line.data(), TRUE, &startup, &process) != 0;
  // This process's copy must go before the reading starts: while any writing end is open the pipe
  // has no end, and the loop below would never see 0.
  sys::CloseHandle(writeEnd);
  bool read = started;
  if (started) {
    sys::CloseThreadHandle(process.hThread);
    char buffer[8192];
    File out;
    out.handle = reinterpret_cast<std::intptr_t>(readEnd);
    for (std::ptrdiff_t n; (n = readSome(out, buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        read = false;
        break;
      }
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Closed before the wait, so that after a failed read the process's further writes fail instead
  // of blocking it.
  sys::CloseHandle(readEnd);
  if (!started) return run;
  DWORD code = 0;
  bool ended = sys::WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
               sys::GetExitCodeProcess(process.hProcess, &code);
  sys::CloseHandle(process.hProcess);
  run.ran = read && ended;
  // Codes 0 to 255 pass unchanged; 0xC0000005, an access violation, masks to 5, differs, and gives
  // -1.
  run.exitCode = static_cast<int>(code & 0xFF) == static_cast<int>(code) ? static_cast<int>(code) : -1;
  return run;
}

}  // namespace platform
