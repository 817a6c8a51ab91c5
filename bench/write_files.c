/* The floor of a delivery in files: creates each file named on the command
   line and writes one short line into it, with the calls a front end needs
   for it (open, write, close) and nothing else. */
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static const char line[] = "ok\r\n";
  for (int i = 1; i < argc; ++i) {
    int fd = open(argv[i], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || write(fd, line, strlen(line)) != (ssize_t)strlen(line) || close(fd) != 0) return 1;
  }
  return 0;
}
