// Test-only: runs the framework's start-up, then the reader operations named
// in FRAMEWORK_DRIVER (space-separated), and ends with `quit:CODE`. Each
// operation adds its result to a log that becomes the comment, unless
// DRIVER_COMMENT_FILE names a file that holds the comment's bytes. Operations: READER.OP with
// READER in {in, out, ans} and OP in {long, int, real, word, wordlen, fd, char, skip,
// blank, seekend, seekline, atend, atline, taken}.
#if !defined(_WIN32)
#include <limits.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/core/checker.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "tests/real_support.h"

namespace {

Text journal;

void log(std::string_view s) {
  if (!journal.empty()) journal.append(' ');
  journal.append(s);
}

void logNumber(const char* format, auto value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  log(buffer);
}

// The descriptor that holds the reader's file, as the operating system
// lists the process's open files; -1 when none does (and on Windows).
int descriptorOf(const core::FileReader& r) {
#if defined(_WIN32)
  (void)r;
  return -1;
#else
  char wanted[PATH_MAX];
  if (!r.isOpen() || !::realpath(std::string(r.name()).c_str(), wanted)) return -1;
  for (int fd = 0; fd < 1024; ++fd) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n < 0) continue;
    target[n] = '\0';
    if (std::strcmp(target, wanted) == 0) return fd;
  }
  return -1;
#endif
}

core::FileReader& readerNamed(std::string_view name) {
  if (name == "in") return core::inputReader;
  if (name == "out") return core::outputReader;
  if (name == "ans") return core::answerReader;
  std::abort();
}

void run(std::string_view op) {
  if (op.starts_with("quit:")) {
    Text comment = journal;
    if (const char* name = std::getenv("DRIVER_COMMENT_FILE")) {
      comment = Text();
      if (FILE* f = std::fopen(name, "rb")) {
        char buffer[1024];
        comment.append(std::string_view(buffer, std::fread(buffer, 1, sizeof buffer, f)));
        std::fclose(f);
      }
    }
    core::quit(static_cast<core::ResultCode>(std::atoi(op.data() + 5)), comment);
  }
  std::size_t dot = op.find('.');
  if (dot == std::string_view::npos) std::abort();
  core::FileReader& r = readerNamed(op.substr(0, dot));
  std::string_view what = op.substr(dot + 1);
  if (what == "long") logNumber("%ld", static_cast<long>(r.readLongint()));
  else if (what == "int") logNumber("%d", static_cast<int>(r.readInteger()));
  else if (what == "real") logNumber("%.18Lg", toLongDouble(r.readReal()));
  else if (what == "word") log(join({"[", r.readWord(core::spaceChars, core::spaceChars).view(), "]"}).view());
  else if (what == "wordlen") logNumber("%zu", r.readWord(core::spaceChars, core::spaceChars).size());
  else if (what == "fd") logNumber("%d", descriptorOf(r));
  else if (what == "char") logNumber("%d", static_cast<int>(r.nextChar()));
  else if (what == "skip") r.skip(core::spaceChars);
  else if (what == "blank") r.skip(core::blankChars);
  else if (what == "seekend") log(r.seekEnd() ? "T" : "F");
  else if (what == "seekline") log(r.seekLineEnd() ? "T" : "F");
  else if (what == "atend") log(r.atEnd() ? "T" : "F");
  else if (what == "atline") log(r.atLineEnd() ? "T" : "F");
  else if (what == "taken") logNumber("%llu", static_cast<unsigned long long>(r.taken()));
  else std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  platform::start(argc, argv);
  core::initChecker();
  const char* script = std::getenv("FRAMEWORK_DRIVER");
  std::string_view rest = script ? script : "quit:1";
  while (!rest.empty()) {
    std::size_t space = rest.find(' ');
    std::string_view op = rest.substr(0, space);
    if (!op.empty()) run(op);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  }
  core::quit(core::ResultCode::wrongAnswer, journal);
}
