// Fuzz target: the whole check, start-up to verdict, on a test input, a
// contestant's output and a jury's answer taken apart from one input.
//
// The input is the three files joined by "\n~~~\n"; a fourth part, if any,
// asks for a result file (its first byte, if odd, also puts an old result
// file in place first). After each check the target asserts what must hold
// whatever the files: one verdict, an exit code the rules allow for it, a
// result file of exactly three lines or none, and nothing on the console
// when a result file was written.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fence/forest.h"
#include "fence/judging.h"
#include "framework/core/checker.h"
#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/platform/platform.h"
#include "framework/text/cp866_literal.h"
#include "fuzz_support.h"

namespace {

using fuzz::readFile;
using fuzz::require;
using fuzz::writeFile;

std::string workDir;
int console = -1;

std::string_view descriptionOf(int code) {
  switch (code) {
    case 0: return "ok";
    case 1: return "WA Неверный ответ"_cp866;
    case 2: return "PE Неверный формат вывода"_cp866;
    default: return "ОШИБКА"_cp866;
  }
}

// The console holds one report: a description and the comment line.
void checkConsole(const std::string& text, int exitCode) {
  require(exitCode == 0 || exitCode == 1 || exitCode == 2 || exitCode == 5, "exit code of a verdict");
  std::string_view description = descriptionOf(exitCode);
  require(text.compare(0, description.size(), description) == 0, "description matches the exit code");
  std::string_view line = std::string_view(text).substr(description.size());
  require(!line.empty() && line.size() <= 255 && line[0] == ' ', "one comment line");
  if (line.size() < 255) require(line.size() >= 4 && line.substr(line.size() - 3) == " \r\n", "line ends");
}

// The result file holds exactly three lines of a verdict other than a
// failure, each ended by CR LF.
void checkResultFile(const std::string& text) {
  std::size_t first = text.find("\r\n"), second = text.find("\r\n", first + 2), third = text.find("\r\n", second + 2);
  require(first != std::string::npos && second != std::string::npos && third == text.size() - 2, "three lines");
  std::string_view number(text.data(), first);
  std::string_view description(text.data() + first + 2, second - first - 2);
  require(number.size() == 18 && number.substr(0, 17) == ".Result Number = ", "first line");
  int code = number[17] - '0';
  require(code >= 0 && code <= 2, "a verdict number");
  require(description.substr(0, 22) == ".Result Description = " && description.substr(22) == descriptionOf(code),
          "description of that number");
  require(text.compare(second + 2, 18, ".Check Comments = ") == 0, "third line");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the system has it: each check writes its three files.
  char dir[] = "/dev/shm/fence-fuzz-XXXXXX";
  char fallback[] = "/tmp/fence-fuzz-XXXXXX";
  char* made = mkdtemp(dir);
  if (made == nullptr) made = mkdtemp(fallback);
  require(made != nullptr, "temporary directory");
  workDir = made;
  std::atexit([] {
    for (const char* name : {"/in", "/out", "/ans", "/res"}) unlink((workDir + name).c_str());
    rmdir(workDir.c_str());
  });
  // The console goes to a memory file that each check reads back.
  console = memfd_create("console", 0);
  require(console >= 0, "console");
  std::fflush(stdout);
  dup2(console, STDOUT_FILENO);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view parts[4];
  int count = fuzz::splitParts(std::string_view(reinterpret_cast<const char*>(data), size), parts);
  bool withResult = count == 4;
  bool oldResult = withResult && !parts[3].empty() && (parts[3][0] & 1);

  const std::string in = workDir + "/in", out = workDir + "/out", ans = workDir + "/ans", res = workDir + "/res";
  writeFile(in, parts[0]);
  writeFile(out, parts[1]);
  writeFile(ans, parts[2]);
  unlink(res.c_str());
  const std::string old = "old result\r\n";
  if (oldResult) writeFile(res, old);

  std::string program = "fence-check";
  char* argv[] = {program.data(), const_cast<char*>(in.c_str()), const_cast<char*>(out.c_str()),
                  const_cast<char*>(ans.c_str()), const_cast<char*>(res.c_str()), nullptr};
  // Back to the state of a process that has just started.
  core::resetFramework();
  fence::resetFence();
  require(ftruncate(console, 0) == 0 && lseek(console, 0, SEEK_SET) == 0, "console reset");
  int exitCode = -1;
  try {
    platform::start(withResult ? 5 : 4, argv);
    core::initChecker();
    fence::readForest();
    require(fence::forest.treeCount <= fence::maxTrees, "the forest holds at most 14 trees");
    fence::judge();
  } catch (const platform::ProcessEnded& end) {
    exitCode = end.exitCode;
  }
  require(exitCode >= 0, "every check ends in quit");

  std::string shown, written;
  lseek(console, 0, SEEK_SET);
  char buffer[1024];
  for (ssize_t n; (n = read(console, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
  bool resultExists = readFile(res, written);
  if (withResult && exitCode != 5) {
    require(shown.empty(), "nothing on the console when a result file was written");
    require(resultExists, "a result file");
    checkResultFile(written);
  } else {
    checkConsole(shown, exitCode);
    if (withResult) require(oldResult ? resultExists && written == old : !resultExists, "a failure leaves it");
  }
  return 0;
}
