// The platform layer on Linux.
#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "console_buffer.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866.h"

namespace platform {
namespace {

// Standard output's console bytes, up to their write.
void toStandardOutput(std::string_view bytes);

// All the layer's state, set whole by start.
struct State {
  int argCount = 0;
  char** args = nullptr;
  // Whether the console is a terminal and a virtual console, asked only when
  // the console is first used: a check with a result file never asks.
  bool consoleKnown = false;
  bool consoleIsTerminal = false;
  bool consoleIsVirtualConsole = false;
  bool colourWasSet = false;
  ConsoleBuffer console{toStandardOutput};
};
State state;

// One write(2) to the descriptor, retried when a signal interrupts it.
auto writeTo(int fd) {
  return [fd](const char* data, std::size_t size) -> std::ptrdiff_t {
    for (;;) {
      ssize_t n = ::write(fd, data, size);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  };
}

// A console that stopped reading loses the text, not the verdict.
void toStandardOutput(std::string_view bytes) { writeAll(bytes, writeTo(STDOUT_FILENO)); }

std::string zeroEnded(std::string_view name) { return std::string(name); }

// Keeps descriptors 0 to 2 taken, so that no file of the check becomes the
// console. One poll tells whether any is closed (POLLNVAL); only then is
// /dev/null opened into the gaps.
void occupyStandardDescriptors() {
  pollfd standard[3] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  int ready;
  while ((ready = ::poll(standard, 3, 0)) < 0 && errno == EINTR) {
  }
  bool anyClosed = ready < 0;  // when poll itself fails, fill the gaps as if it had found one
  for (const pollfd& p : standard) anyClosed = anyClosed || (p.revents & POLLNVAL) != 0;
  if (!anyClosed) return;
  for (;;) {
    int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    if (fd > STDERR_FILENO) {
      ::close(fd);
      return;
    }
  }
}

void knowConsole() {
  if (state.consoleKnown) return;
  state.consoleKnown = true;
  state.consoleIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  int mode;
  state.consoleIsVirtualConsole = state.consoleIsTerminal && ::ioctl(STDOUT_FILENO, KDGETMODE, &mode) == 0;
}

void sleepMilliseconds(int ms) {
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

void start(int argc, char** argv) {
  // Made anew in place and default-initialized: assigning a fresh State
  // would clear and copy the console's whole buffer for nothing.
  state.~State();
  ::new (static_cast<void*>(&state)) State;
  state.argCount = argc;
  state.args = argv;
  occupyStandardDescriptors();
  // A judge that stops reading the console must still get the exit code.
  ::signal(SIGPIPE, SIG_IGN);
}

int paramCount() { return state.argCount > 0 ? state.argCount - 1 : 0; }

std::string_view paramText(int i) {
  if (i < 0 || i >= state.argCount || state.args[i] == nullptr) return {};
  return state.args[i];
}

void setConsoleColour(int colour) {
  knowConsole();
  if (!state.consoleIsTerminal) return;
  static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int sgr = 30 + ansi[colour % 8] + (colour % 16 >= 8 ? 60 : 0);
  char code[8] = "\x1b[";
  code[2] = static_cast<char>('0' + sgr / 10);
  code[3] = static_cast<char>('0' + sgr % 10);
  code[4] = 'm';
  state.console.put({code, 5});
  state.colourWasSet = true;
}

void writeConsole(std::string_view text) {
  knowConsole();
  if (state.consoleIsTerminal) state.console.put(cp866::toUtf8(text, /*keepLineEnds=*/true));
  else state.console.put(text);
}

void tone(int hertz, int milliseconds) {
  knowConsole();
  if (!state.consoleIsVirtualConsole || hertz <= 0) return;
  unsigned long period = 1193180 / static_cast<unsigned long>(hertz);
  if (::ioctl(STDOUT_FILENO, KDMKTONE, (static_cast<unsigned long>(milliseconds) << 16) | period) != 0) return;
  sleepMilliseconds(milliseconds);
  ::ioctl(STDOUT_FILENO, KDMKTONE, 0UL);
}

namespace {

// Clears O_NONBLOCK, with which every file is opened so that opening never
// blocks, where it can matter: a regular file ignores it, so one fstat spares
// the pair of fcntl calls there.
bool makeBlocking(int fd) {
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return true;
  int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && ((flags & O_NONBLOCK) == 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0);
}

}  // namespace

bool openForReading(std::string_view name, File& file) {
  int fd = ::open(zeroEnded(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  makeBlocking(fd);
  file.handle = fd;
  return true;
}

std::ptrdiff_t readSome(File file, char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t n = ::read(static_cast<int>(file.handle), buffer, capacity);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

void closeFile(File& file) {
  if (file.handle >= 0) ::close(static_cast<int>(file.handle));
  file.handle = -1;
}

bool fileLength(std::string_view name, std::int64_t& length) {
  int fd = ::open(zeroEnded(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  length = ok ? static_cast<std::int64_t>(st.st_size) : 0;
  ::close(fd);
  return ok;
}

bool standardInput(File& file) {
  // Read as a file is: a descriptor left non-blocking by the caller would
  // turn a slow writer into a read failure.
  int flags = ::fcntl(STDIN_FILENO, F_GETFL);
  if (flags != -1 && (flags & O_NONBLOCK) != 0) ::fcntl(STDIN_FILENO, F_SETFL, flags & ~O_NONBLOCK);
  file.handle = STDIN_FILENO;
  return true;
}

bool writeWholeFile(std::string_view name, std::string_view bytes) {
  // Non-blocking while opening, so that a FIFO with no reader fails instead
  // of hanging the check.
  int fd = ::open(zeroEnded(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = makeBlocking(fd) && writeAll(bytes, writeTo(fd));
  // A file that was not written whole is left empty, so that no part of it
  // can be taken for the whole (a FIFO or a device has nothing to cut).
  if (!ok) (void)::ftruncate(fd, 0);
  if (::close(fd) != 0) {
    if (ok) (void)::truncate(zeroEnded(name).c_str(), 0);
    ok = false;
  }
  return ok;
}

bool writeStandardOutput(std::string_view bytes) { return writeAll(bytes, writeTo(STDOUT_FILENO)); }

bool writeStandardError(std::string_view bytes) { return writeAll(bytes, writeTo(STDERR_FILENO)); }

void endProcess(int exitCode) {
  if (state.colourWasSet) state.console.put("\x1b[39m");
  state.console.flush();
#if defined(FENCE_CHECK_FUZZING)
  throw ProcessEnded{exitCode & 0xFF};
#else
  ::_exit(exitCode & 0xFF);
#endif
}

}  // namespace platform
