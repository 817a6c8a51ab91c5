/* The floor of a typical check: a static C program that makes the system
   calls fence-check makes on a typical test (input, output and answer named
   on the command line, the verdict to the console) and nothing else: the
   standard descriptors polled, SIGPIPE ignored, each file opened, asked for
   its kind, opened again to be measured and read once, the console asked
   whether it is a terminal, the files closed, one line written. */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[3 * 65536];

int main(int argc, char** argv) {
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  poll(standard, 3, 0);
  signal(SIGPIPE, SIG_IGN);
  int fds[3] = {-1, -1, -1};
  for (int i = 1; i < argc && i <= 3; ++i) {
    struct stat st;
    fds[i - 1] = open(argv[i], O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    fstat(fds[i - 1], &st);
    int again = open(argv[i], O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    fstat(again, &st);
    close(again);
    if (read(fds[i - 1], buffer + (i - 1) * 64, 65536) < 0) return 1;
  }
  int terminal = isatty(1);
  for (int i = 0; i < 3; ++i) close(fds[i]);
  static const char line[] = "ok \x91\xE0\xE3\xA1\xAB\xA5\xAD\xAE \xA4\xA5\xE0\xA5\xA2\xEC\xA5\xA2: 1 \r\n";
  return write(1, line, sizeof line - 1) < 0 || terminal < 0;
}
