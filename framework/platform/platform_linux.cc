// The platform layer on Linux.
#include <linux/kd.h>
#include <signal.h>

#include <cerrno>
#include <new>
#include <string>

#include "console_buffer.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866.h"
#include "system_linux.h"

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

// Whether standard input, output and error were closed when the process
// began (and /dev/null was put there): kept across the checks of one
// process, since only the first start can see it.
bool standardClosed[3] = {};

// Waits until the descriptor is ready for `events`, after a call that would
// have blocked on a descriptor left non-blocking.
bool waitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  int ready;
  while ((ready = sys::poll(&p, 1, -1)) < 0 && errno == EINTR) {
  }
  return ready > 0;
}

// A call of read(2) or write(2), retried when a signal interrupts it or when
// it would block (after waiting until it cannot).
template <typename Call>
ssize_t retried(int fd, short events, Call call) {
  for (;;) {
    ssize_t n = call();
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN && waitFor(fd, events)) continue;
    return n;
  }
}

// One write(2) to the descriptor, retried as above.
auto writeTo(int fd) {
  return [fd](const char* data, std::size_t size) -> std::ptrdiff_t {
    return retried(fd, POLLOUT, [&] { return sys::write(fd, data, size); });
  };
}

// open(2), retried when a signal interrupts it.
int openRetried(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  while ((fd = sys::open(path.c_str(), flags, mode)) < 0 && errno == EINTR) {
  }
  return fd;
}

// close(2), which on Linux releases the descriptor even when a signal
// interrupts it: that is no failure, and never retried.
bool closed(int fd) { return sys::close(fd) == 0 || errno == EINTR; }

// A console that stopped reading loses the text, not the verdict.
void toStandardOutput(std::string_view bytes) { writeAll(bytes, writeTo(STDOUT_FILENO)); }

std::string zeroEnded(std::string_view name) { return std::string(name); }

// Keeps descriptors 0 to 2 taken, so that no file of the check becomes the
// console. One poll tells whether any is closed (POLLNVAL); only then is
// /dev/null opened into the gaps, each opening taking the lowest closed one,
// which is so known to have been closed.
void occupyStandardDescriptors() {
  pollfd standard[3] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  int ready;
  while ((ready = sys::poll(standard, 3, 0)) < 0 && errno == EINTR) {
  }
  bool anyClosed = ready < 0;  // when poll itself fails, fill the gaps as if it had found one
  for (const pollfd& p : standard) anyClosed = anyClosed || (p.revents & POLLNVAL) != 0;
  if (!anyClosed) return;
  for (;;) {
    int fd = openRetried("/dev/null", O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    if (fd > STDERR_FILENO) {
      closed(fd);
      return;
    }
    standardClosed[fd] = true;
  }
}

void knowConsole() {
  if (state.consoleKnown) return;
  state.consoleKnown = true;
  state.consoleIsTerminal = sys::isatty(STDOUT_FILENO) == 1;
  int mode;
  state.consoleIsVirtualConsole = state.consoleIsTerminal && sys::ioctl(STDOUT_FILENO, KDGETMODE, &mode) == 0;
}

void sleepMilliseconds(int ms) {
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (sys::nanosleep(&left, &left) != 0 && errno == EINTR) {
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
  if (sys::ioctl(STDOUT_FILENO, KDMKTONE, (static_cast<unsigned long>(milliseconds) << 16) | period) != 0) return;
  sleepMilliseconds(milliseconds);
  sys::ioctl(STDOUT_FILENO, KDMKTONE, 0UL);
}

namespace {

// What an opened file is, as far as cutting it goes.
enum class Kind { regular, other, unknown };

// Clears O_NONBLOCK, with which every file is opened so that opening never
// blocks, where it can matter: a regular file ignores it, so one fstat spares
// the pair of fcntl calls there. False when it cannot be cleared.
bool makeBlocking(int fd, Kind& kind) {
  struct stat st;
  bool known = sys::fstat(fd, &st) == 0;
  kind = !known ? Kind::unknown : S_ISREG(st.st_mode) ? Kind::regular : Kind::other;
  if (kind == Kind::regular) return true;
  int flags = sys::fcntl(fd, F_GETFL);
  return flags != -1 && ((flags & O_NONBLOCK) == 0 || sys::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0);
}

template <typename Call>
int retriedCall(Call call) {
  int result;
  while ((result = call()) != 0 && errno == EINTR) {
  }
  return result;
}

// Leaves a file that was not written whole empty, so that no part of it can
// be taken for the whole: cut through its descriptor (-1 once closed), else
// through its name, else removed. A FIFO or a device has nothing to cut, and
// a file of a kind unknown is never removed.
void leaveEmpty(int fd, const std::string& path, Kind kind) {
  if (kind == Kind::other) return;
  if (fd >= 0 && retriedCall([&] { return sys::ftruncate(fd, 0); }) == 0) return;
  if (retriedCall([&] { return sys::truncate(path.c_str(), 0); }) == 0) return;
  if (kind == Kind::regular) sys::unlink(path.c_str());
}

}  // namespace

bool openForReading(std::string_view name, File& file) {
  int fd = openRetried(zeroEnded(name), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    file.absent = errno == ENOENT || errno == ENOTDIR;
    return false;
  }
  // A descriptor left non-blocking would turn a slow writer into a read
  // failure: a file that cannot be made blocking is not opened.
  Kind kind;
  if (!makeBlocking(fd, kind)) {
    int error = errno;
    closed(fd);
    errno = error;
    return false;
  }
  file.handle = fd;
  return true;
}

std::ptrdiff_t readSome(File file, char* buffer, std::size_t capacity) {
  int fd = static_cast<int>(file.handle);
  return retried(fd, POLLIN, [&] { return sys::read(fd, buffer, capacity); });
}

void closeFile(File& file) {
  if (file.handle >= 0) closed(static_cast<int>(file.handle));
  file.handle = -1;
}

bool fileLength(std::string_view name, std::int64_t& length) {
  int fd = openRetried(zeroEnded(name), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = sys::fstat(fd, &st) == 0;
  length = ok ? static_cast<std::int64_t>(st.st_size) : 0;
  closed(fd);
  return ok;
}

bool standardInput(File& file) {
  // Read as a file is: a descriptor left non-blocking by the caller would
  // turn a slow writer into a read failure. Where it cannot be cleared,
  // readSome still waits for the writer.
  int flags = sys::fcntl(STDIN_FILENO, F_GETFL);
  if (flags != -1 && (flags & O_NONBLOCK) != 0) sys::fcntl(STDIN_FILENO, F_SETFL, flags & ~O_NONBLOCK);
  file.handle = STDIN_FILENO;
  return true;
}

bool writeWholeFile(std::string_view name, std::string_view bytes) {
  // Non-blocking while opening, so that a FIFO with no reader fails instead
  // of hanging the check.
  std::string path = zeroEnded(name);
  int fd = openRetried(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  Kind kind;
  bool ok = makeBlocking(fd, kind) && writeAll(bytes, writeTo(fd));
  if (!ok) leaveEmpty(fd, path, kind);
  if (!closed(fd)) {
    // Bytes the system took may yet be lost.
    if (ok) leaveEmpty(-1, path, kind);
    ok = false;
  }
  return ok;
}

// A descriptor that was closed when the process began takes nothing, as
// /dev/full would not: the protocols that deliver there then fail as they
// do on a full disk, instead of delivering to /dev/null.
bool writeStandardOutput(std::string_view bytes) {
  return standardClosed[STDOUT_FILENO] ? bytes.empty() : writeAll(bytes, writeTo(STDOUT_FILENO));
}

bool writeStandardError(std::string_view bytes) {
  return standardClosed[STDERR_FILENO] ? bytes.empty() : writeAll(bytes, writeTo(STDERR_FILENO));
}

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
