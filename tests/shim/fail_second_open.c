/* Test-only, preloaded into the framework driver: the second opening of the
 * file named by FAIL_SECOND_OPEN fails, as a file system may fail it between
 * two openings. Every other opening goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

/* One count for both wrappers below, so a first opening through open and a second through open64
   still make two. It is not reset: from the third on, openings go through again. */
static int openings;

/* The count goes up last, once the path matches the target exactly, so other files never use up
   the second opening. With the variable unset nothing is refused. */
static int refused(const char* path) {
  const char* target = getenv("FAIL_SECOND_OPEN");
  return target != NULL && strcmp(path, target) == 0 && ++openings == 2;
}

/* The next function of that name is looked up on the first call and kept per wrapper. The mode is
   read only with O_CREAT, since fetching an argument the caller did not pass is undefined. */
#define INTERPOSE(name)                                                   \
  int name(const char* path, int flags, ...) {                            \
    static int (*next)(const char*, int, ...);                            \
    if (!next) next = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name); \
    mode_t mode = 0;                                                      \
    if (flags & O_CREAT) {                                                \
      va_list args;                                                       \
      va_start(args, flags);                                              \
      mode = va_arg(args, mode_t);                                        \
      va_end(args);                                                       \
    }                                                                     \
    if (refused(path)) {                                                  \
      errno = EIO;                                                        \
      return -1;                                                          \
    }                                                                     \
    return next(path, flags, mode);                                       \
  }

INTERPOSE(open)
INTERPOSE(open64)
