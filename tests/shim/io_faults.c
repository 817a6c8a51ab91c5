/* Test-only, preloaded into a dynamically linked program: fails one call of
 * the C library's file interface, as a file system, a disk or a pipe may
 * fail it, and can log every such call.
 *
 *   IO_FAULT=KIND:N   the Nth call of KIND's class is faulted:
 *                     open        open/openat fails (EIO)
 *                     read        read fails (EIO)
 *                     short-read  read takes at most one byte
 *                     write       write fails (EIO)
 *                     short-write write takes half the bytes (at least one)
 *                     disk-full   write takes half the bytes, and every later
 *                                 write to that descriptor fails (ENOSPC), as
 *                                 on a disk that fills up
 *                     close       close closes, then reports EIO
 *                     fstat       fstat fails (EIO)
 *   IO_FAULT_LOG=PATH one line per call of the five classes, in order:
 *                     "open FD PATH", "read FD", "write FD", "close FD",
 *                     "fstat FD" (FD the descriptor, or what open returned),
 *                     with "!" before the line of the faulted call.
 *
 * The log is written with the system's own calls, never through the
 * functions this file replaces. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

enum Class { OPEN, READ, WRITE, CLOSE, FSTAT, CLASSES };

static const char* const classNames[CLASSES] = {"open", "read", "write", "close", "fstat"};

static struct {
  int ready;
  enum Class faultClass;
  const char* kind; /* as IO_FAULT names it */
  long faultAt;     /* 0: no fault */
  long calls[CLASSES];
  int fullDescriptor; /* after a disk-full fault: the descriptor whose writes fail, or -1 */
  int log;      /* descriptor of the log, or -1 */
} shim;

static void setUp(void) {
  if (shim.ready) return;
  shim.ready = 1;
  shim.log = -1;
  shim.fullDescriptor = -1;
  const char* fault = getenv("IO_FAULT");
  if (fault != NULL) {
    static const struct {
      const char* kind;
      enum Class c;
    } kinds[] = {{"open", OPEN},        {"read", READ},   {"short-read", READ}, {"write", WRITE},
                 {"short-write", WRITE}, {"disk-full", WRITE}, {"close", CLOSE},    {"fstat", FSTAT}};
    const char* colon = strchr(fault, ':');
    for (size_t i = 0; colon != NULL && i < sizeof kinds / sizeof kinds[0]; ++i) {
      if (strlen(kinds[i].kind) == (size_t)(colon - fault) && strncmp(fault, kinds[i].kind, colon - fault) == 0) {
        shim.kind = kinds[i].kind;
        shim.faultClass = kinds[i].c;
        shim.faultAt = atol(colon + 1);
      }
    }
    if (shim.faultAt <= 0) {
      static const char message[] = "io_faults: IO_FAULT must be KIND:N with N from 1\n";
      syscall(SYS_write, 2, message, sizeof message - 1);
      _exit(99);
    }
  }
  const char* log = getenv("IO_FAULT_LOG");
  if (log != NULL) {
    long fd = syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    /* Far from the numbers the program's own files take. */
    if (fd >= 0) {
      long high = syscall(SYS_fcntl, fd, F_DUPFD_CLOEXEC, 200);
      syscall(SYS_close, fd);
      shim.log = (int)high;
    }
  }
}

static void logCall(int faulted, enum Class c, long fd, const char* path) {
  if (shim.log < 0) return;
  char line[4200];
  int n = snprintf(line, sizeof line, "%s%s %ld%s%s\n", faulted ? "!" : "", classNames[c], fd, path ? " " : "",
                   path ? path : "");
  if (n > (int)sizeof line - 1) n = (int)sizeof line - 1;
  syscall(SYS_write, shim.log, line, n);
}

/* Counts the call; true when it is the one to fault. */
static int faultThis(enum Class c) {
  setUp();
  return ++shim.calls[c] == shim.faultAt && shim.faultClass == c;
}

static int is(const char* kind) { return shim.kind != NULL && strcmp(shim.kind, kind) == 0; }

#define NEXT(name)                           \
  static __typeof__(&name) next_##name;      \
  if (!next_##name) next_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

static int opened(int fd, const char* path, int faulted) {
  logCall(faulted, OPEN, fd, path);
  return fd;
}

// The opening calls, with or without a folder's descriptor first (PARAMS
// and ARGS name it); the mode is taken only where the flags say there is one.
#define OPENING(name, PARAMS, ARGS)                                             \
  int name PARAMS {                                                             \
    NEXT(name);                                                                 \
    mode_t mode = 0;                                                            \
    if (flags & (O_CREAT | __O_TMPFILE)) {                                      \
      va_list args;                                                             \
      va_start(args, flags);                                                    \
      mode = va_arg(args, mode_t);                                              \
      va_end(args);                                                             \
    }                                                                           \
    if (faultThis(OPEN)) {                                                      \
      opened(-1, path, 1);                                                      \
      errno = EIO;                                                              \
      return -1;                                                                \
    }                                                                           \
    int saved = errno;                                                          \
    int fd = next_##name ARGS;                                                  \
    int error = errno;                                                          \
    opened(fd, path, 0);                                                        \
    errno = fd < 0 ? error : saved;                                             \
    return fd;                                                                  \
  }

OPENING(open, (const char* path, int flags, ...), (path, flags, mode))
OPENING(open64, (const char* path, int flags, ...), (path, flags, mode))
OPENING(openat, (int dir, const char* path, int flags, ...), (dir, path, flags, mode))
OPENING(openat64, (int dir, const char* path, int flags, ...), (dir, path, flags, mode))

ssize_t read(int fd, void* buffer, size_t count) {
  NEXT(read);
  int faulted = faultThis(READ);
  logCall(faulted, READ, fd, NULL);
  if (faulted && is("read")) {
    errno = EIO;
    return -1;
  }
  if (faulted && count > 1) count = 1;
  return next_read(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  NEXT(write);
  int faulted = faultThis(WRITE);
  logCall(faulted, WRITE, fd, NULL);
  int full = fd == shim.fullDescriptor;
  if (full || (faulted && is("write"))) {
    errno = full ? ENOSPC : EIO;
    return -1;
  }
  if (faulted) {
    if (count > 1) count /= 2;
    if (is("disk-full")) shim.fullDescriptor = fd;
  }
  return next_write(fd, buffer, count);
}

int close(int fd) {
  NEXT(close);
  int faulted = faultThis(CLOSE);
  if (fd == shim.fullDescriptor) shim.fullDescriptor = -1;
  logCall(faulted, CLOSE, fd, NULL);
  int result = next_close(fd);
  if (faulted) {
    errno = EIO;
    return -1;
  }
  return result;
}

#define FSTAT(name, type)                        \
  int name(int fd, type* st) {                   \
    NEXT(name);             \
    int faulted = faultThis(FSTAT);              \
    logCall(faulted, FSTAT, fd, NULL);           \
    if (faulted) {                               \
      errno = EIO;                               \
      return -1;                                 \
    }                                            \
    return next_##name(fd, st);                  \
  }

FSTAT(fstat, struct stat)
FSTAT(fstat64, struct stat64)
