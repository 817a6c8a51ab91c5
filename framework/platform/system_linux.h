// The system calls of the platform layer on Linux, every one through this
// seam. A shipping build calls the system directly (each function here is an
// inline call of the one it is named after). A build with FENCE_CHECK_FAULTS
// fails the calls that its environment names, for the table of I/O faults:
//
//   FENCE_FAULTS=CALL:N:ERROR[,CALL:N:ERROR]...
//   FENCE_FAULTS=[PROCESS/]CALL:N:ERROR[,...]
//       the Nth call of CALL (open, read, write, close, fstat, fcntl,
//       ftruncate, truncate, unlink, poll, opendir, readdir, mkdir, stat,
//       lstat, isatty, ioctl, nanosleep, pipe2, posix_spawn, waitpid) fails
//       with ERROR (EIO, ENOSPC, EACCES, EINTR, EAGAIN, ENOMEM, EBADF, EMFILE,
//       ECHILD), in
//       the process named as fault_plan.h says; a close closes before it
//       fails. Two more kinds: read:N:short takes at most one byte,
//       write:N:short half the bytes, and write:N:full half of them with
//       every later write to that descriptor failing with ENOSPC, as on a
//       disk that fills up.
//   FENCE_FAULTS_LOG=PATH
//       one line per call, in each process's order: the process's name and
//       "/" (for a process the first one started), the call, the descriptor
//       it was given or returned (-1 for a failure; a process's number for
//       posix_spawn and waitpid, the reading end for pipe2), and the path it
//       was given if any (for pipe2 the writing end); "!" before the line of
//       a faulted call.
//   FENCE_FAULTS_PROCESS=NAME
//       set by posix_spawn here for the process it starts: its name.
#pragma once

#if !defined(_WIN32)

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#if defined(FENCE_CHECK_FAULTS)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <iterator>
#include <string>
#include <vector>

#include "fault_plan.h"
#endif

namespace platform::sys {

#if defined(FENCE_CHECK_FAULTS)
namespace faults {

enum Call { open, read, write, close, fstat, fcntl, ftruncate, truncate, unlink, poll, opendir, readdir, mkdir, stat,
            lstat, isatty, ioctl, nanosleep, pipe2, posix_spawn, waitpid, calls };
inline constexpr const char* callNames[calls] = {"open",  "read",     "write",   "close",     "fstat",  "fcntl",
                                                 "ftruncate", "truncate", "unlink", "poll",  "opendir", "readdir",
                                                 "mkdir", "stat",     "lstat",   "isatty",    "ioctl",  "nanosleep",
                                                 "pipe2", "posix_spawn", "waitpid"};
// The kinds beside an errno.
inline constexpr int shortTransfer = -1, diskFull = -2;

using faultPlan::Fault;

struct Seam {
  bool ready = false;
  Fault faults[faultPlan::most] = {};
  int faultCount = 0;
  long counted[calls] = {};
  int log = -1;
  int fullDescriptor = -1;
  char process[24] = {};  // this process's name
  long started = 0;       // the processes it has started
};
inline Seam seam;

[[noreturn]] inline void misread(const char* plan) {
  char line[300];
  int n = std::snprintf(line, sizeof line, "FENCE_FAULTS: not CALL:N:ERROR: %.200s\n", plan);
  if (n > 0) (void)::write(STDERR_FILENO, line, static_cast<std::size_t>(n));
  ::_exit(99);
}

inline void setUp() {
  if (seam.ready) return;
  seam.ready = true;
  static constexpr faultPlan::Error errors[] = {{"EIO", EIO},     {"ENOSPC", ENOSPC}, {"EACCES", EACCES},       {"EINTR", EINTR},
                {"EAGAIN", EAGAIN}, {"ENOMEM", ENOMEM}, {"EBADF", EBADF},       {"EMFILE", EMFILE},
                {"ECHILD", ECHILD}, {"short", shortTransfer},
                {"full", diskFull}};
  if (const char* name = std::getenv("FENCE_FAULTS_PROCESS"))
    std::strncpy(seam.process, name, sizeof seam.process - 1);
  if (const char* plan = std::getenv("FENCE_FAULTS")) {
    seam.faultCount = faultPlan::read(plan, callNames, calls, errors, static_cast<int>(std::size(errors)), seam.faults);
    if (seam.faultCount < 0) misread(plan);
  }
  if (const char* log = std::getenv("FENCE_FAULTS_LOG")) {
    // Far above the numbers the program's own files take.
    int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      seam.log = ::fcntl(fd, F_DUPFD_CLOEXEC, 200);
      ::close(fd);
    }
  }
}

// Counts the call; the fault that falls on it, if any.
inline const Fault* hit(Call c) {
  setUp();
  return faultPlan::hit(seam.faults, seam.faultCount, seam.counted, c, seam.process);
}

inline void note(bool faulted, Call c, long descriptor, const char* path = nullptr) {
  if (seam.log < 0) return;
  char line[4200];
  int n = std::snprintf(line, sizeof line, "%s%s%s%s %ld%s%s\n", faulted ? "!" : "", seam.process,
                        seam.process[0] != '\0' ? "/" : "", callNames[c], descriptor, path ? " " : "",
                        path ? path : "");
  if (n > static_cast<int>(sizeof line) - 1) n = static_cast<int>(sizeof line) - 1;
  if (n > 0) (void)::write(seam.log, line, static_cast<std::size_t>(n));
}

// A failure with the fault's errno, logged.
inline int failed(const Fault& f, Call c, long descriptor, const char* path = nullptr) {
  note(true, c, descriptor, path);
  errno = static_cast<int>(f.error);
  return -1;
}

}  // namespace faults

// Each call: the fault that falls on it, or the system's own call, logged.
#define FENCE_SEAM_BY_DESCRIPTOR(CALL, FD, ...)                                             \
  if (const faults::Fault* f = faults::hit(faults::CALL)) return faults::failed(*f, faults::CALL, FD); \
  faults::note(false, faults::CALL, FD);                                                     \
  return ::CALL(__VA_ARGS__)
#define FENCE_SEAM_BY_PATH(CALL, PATH, ...)                                                  \
  if (const faults::Fault* f = faults::hit(faults::CALL)) return faults::failed(*f, faults::CALL, -1, PATH); \
  int result = ::CALL(__VA_ARGS__);                                                          \
  faults::note(false, faults::CALL, result, PATH);                                           \
  return result
#else
#define FENCE_SEAM_BY_DESCRIPTOR(CALL, FD, ...) return ::CALL(__VA_ARGS__)
#define FENCE_SEAM_BY_PATH(CALL, PATH, ...) return ::CALL(__VA_ARGS__)
#endif

inline int open(const char* path, int flags, mode_t mode = 0) {
  FENCE_SEAM_BY_PATH(open, path, path, flags, mode);
}

inline ssize_t read(int fd, void* buffer, std::size_t count) {
#if defined(FENCE_CHECK_FAULTS)
  const faults::Fault* f = faults::hit(faults::read);
  if (f && f->error != faults::shortTransfer) return faults::failed(*f, faults::read, fd);
  faults::note(f != nullptr, faults::read, fd);
  if (f && count > 1) count = 1;
#endif
  return ::read(fd, buffer, count);
}

inline ssize_t write(int fd, const void* bytes, std::size_t count) {
#if defined(FENCE_CHECK_FAULTS)
  const faults::Fault* f = faults::hit(faults::write);
  if (fd == faults::seam.fullDescriptor) {
    static constexpr faults::Fault full{faults::write, 0, ENOSPC, {}};
    return faults::failed(full, faults::write, fd);
  }
  if (f && f->error > 0) return faults::failed(*f, faults::write, fd);
  faults::note(f != nullptr, faults::write, fd);
  if (f && count > 1) count /= 2;
  if (f && f->error == faults::diskFull) faults::seam.fullDescriptor = fd;
#endif
  return ::write(fd, bytes, count);
}

inline int close(int fd) {
#if defined(FENCE_CHECK_FAULTS)
  const faults::Fault* f = faults::hit(faults::close);
  if (fd == faults::seam.fullDescriptor) faults::seam.fullDescriptor = -1;
  int result = ::close(fd);
  if (f) return faults::failed(*f, faults::close, fd);
  faults::note(false, faults::close, fd);
  return result;
#else
  return ::close(fd);
#endif
}

inline int fstat(int fd, struct ::stat* st) { FENCE_SEAM_BY_DESCRIPTOR(fstat, fd, fd, st); }
inline int fcntl(int fd, int command) { FENCE_SEAM_BY_DESCRIPTOR(fcntl, fd, fd, command); }
inline int fcntl(int fd, int command, int argument) { FENCE_SEAM_BY_DESCRIPTOR(fcntl, fd, fd, command, argument); }
inline int ftruncate(int fd, off_t length) { FENCE_SEAM_BY_DESCRIPTOR(ftruncate, fd, fd, length); }
inline int isatty(int fd) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::isatty)) return faults::failed(*f, faults::isatty, fd) + 1;
  faults::note(false, faults::isatty, fd);
#endif
  return ::isatty(fd);
}
inline int poll(pollfd* fds, nfds_t count, int timeout) {
  FENCE_SEAM_BY_DESCRIPTOR(poll, count > 0 ? fds[0].fd : -1, fds, count, timeout);
}
// The console's questions and tones, asked only at a terminal.
inline int ioctl(int fd, unsigned long request, int* answer) { FENCE_SEAM_BY_DESCRIPTOR(ioctl, fd, fd, request, answer); }
inline int ioctl(int fd, unsigned long request, unsigned long argument) {
  FENCE_SEAM_BY_DESCRIPTOR(ioctl, fd, fd, request, argument);
}
inline int nanosleep(const timespec* length, timespec* left) {
  FENCE_SEAM_BY_DESCRIPTOR(nanosleep, -1, length, left);
}
inline int truncate(const char* path, off_t length) { FENCE_SEAM_BY_PATH(truncate, path, path, length); }
inline int unlink(const char* path) { FENCE_SEAM_BY_PATH(unlink, path, path); }
inline int mkdir(const char* path, mode_t mode) { FENCE_SEAM_BY_PATH(mkdir, path, path, mode); }
inline int stat(const char* path, struct ::stat* st) { FENCE_SEAM_BY_PATH(stat, path, path, st); }
inline int lstat(const char* path, struct ::stat* st) { FENCE_SEAM_BY_PATH(lstat, path, path, st); }

inline DIR* opendir(const char* path) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::opendir)) {
    faults::failed(*f, faults::opendir, -1, path);
    return nullptr;
  }
  DIR* d = ::opendir(path);
  faults::note(false, faults::opendir, d ? ::dirfd(d) : -1, path);
  return d;
#else
  return ::opendir(path);
#endif
}

inline dirent* readdir(DIR* d) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::readdir)) {
    faults::failed(*f, faults::readdir, ::dirfd(d));
    return nullptr;
  }
  faults::note(false, faults::readdir, ::dirfd(d));
#endif
  return ::readdir(d);
}

// Not faulted: a folder read to its end is closed whatever this answers.
inline int closedir(DIR* d) { return ::closedir(d); }

inline int pipe2(int (&ends)[2], int flags) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::pipe2)) return faults::failed(*f, faults::pipe2, -1);
  int result = ::pipe2(ends, flags);
  char writingEnd[24];
  std::snprintf(writingEnd, sizeof writingEnd, "%d", result == 0 ? ends[1] : -1);
  faults::note(false, faults::pipe2, result == 0 ? ends[0] : -1, writingEnd);
  return result;
#else
  return ::pipe2(ends, flags);
#endif
}

// Answers 0 or an error number, as posix_spawn does; in a build with faults
// the process started is given its name in its environment.
inline int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions, char* const* argv,
                       char* const* envp) {
#if defined(FENCE_CHECK_FAULTS)
  if (const faults::Fault* f = faults::hit(faults::posix_spawn)) {
    faults::note(true, faults::posix_spawn, -1, path);
    return static_cast<int>(f->error);
  }
  char name[24];
  faultPlan::childName(faults::seam.process, ++faults::seam.started, name);
  std::string named = std::string("FENCE_FAULTS_PROCESS=") + name;
  std::vector<char*> environment;
  for (char* const* e = envp; *e != nullptr; ++e)
    if (std::strncmp(*e, "FENCE_FAULTS_PROCESS=", 21) != 0) environment.push_back(*e);
  environment.push_back(named.data());
  environment.push_back(nullptr);
  int error = ::posix_spawn(pid, path, actions, nullptr, argv, environment.data());
  faults::note(false, faults::posix_spawn, error == 0 ? static_cast<long>(*pid) : -1, path);
  return error;
#else
  return ::posix_spawn(pid, path, actions, nullptr, argv, envp);
#endif
}

inline pid_t waitpid(pid_t pid, int* status, int options) {
  FENCE_SEAM_BY_DESCRIPTOR(waitpid, static_cast<long>(pid), pid, status, options);
}

#undef FENCE_SEAM_BY_DESCRIPTOR
#undef FENCE_SEAM_BY_PATH

}  // namespace platform::sys

#endif  // !defined(_WIN32)
