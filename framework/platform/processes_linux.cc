// The processes on Linux.
#include <cerrno>
#include <string>
#include <vector>

#include "framework/platform/platform.h"
#include "framework/platform/processes.h"
#include "system_linux.h"

extern char** environ;

namespace platform {
namespace {

// The process's own file, as the kernel knows it; where /proc is not
// mounted, the name it was started by.
int spawnOwn(pid_t& pid, const posix_spawn_file_actions_t& actions, std::vector<char*>& argv) {
  int error = sys::posix_spawn(&pid, "/proc/self/exe", &actions, argv.data(), environ);
  if (error != ENOENT) return error;
  return sys::posix_spawn(&pid, argv[0], &actions, argv.data(), environ);
}

}  // namespace

OwnRun runOwnProgram(const std::vector<std::string>& parameters) {
  OwnRun run;
  std::string self(paramText(0));
  std::vector<std::string> words{self};
  words.insert(words.end(), parameters.begin(), parameters.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int ends[2];
  if (sys::pipe2(ends, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  pid_t pid = -1;
  int error = posix_spawn_file_actions_init(&actions);
  if (error == 0) {
    // The writing end becomes the process's standard output (dup2 clears
    // close-on-exec there); every other descriptor of this one closes.
    error = posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    if (error == 0) error = spawnOwn(pid, actions, argv);
    posix_spawn_file_actions_destroy(&actions);
  }
  sys::close(ends[1]);
  bool read = error == 0;
  if (read) {
    char buffer[8192];
    File out;
    out.handle = ends[0];
    for (std::ptrdiff_t n; (n = readSome(out, buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        read = false;
        break;
      }
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  sys::close(ends[0]);
  if (error != 0) return run;
  int status = 0;
  pid_t waited;
  while ((waited = sys::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  run.ran = read && waited == pid;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace platform
