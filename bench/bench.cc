// Benchmark of fence-check, its sibling executables and the reference
// solution against reference programs, run side by side.
//
//   fence-bench <fence-check> --floor <static no-op>
//               [--write-files <static program that creates files>]
//               [--same-calls <static program making a typical check's calls>] [--huge] [--quick]
//               [--soft <fence-check built with the software real>]
//               [--single <folder of the one-file checker's builds>]
//               [--dynamic <fence-check linked dynamically>] [--only <text>]
//
// The other front ends and fence-solve are taken from fence-check's
// directory. Generates its data in a temporary directory and prints one
// table. Each row runs its program, its reference and a second copy of the
// program (the A/A pair) in rounds, the order rotating from round to round;
// it shows the medians of the times, the median of the per-round ratios with
// the range of the medians of ten blocks of rounds, the same for the A/A
// pair, whether the ratio lies beyond the A/A pair's range, the program's
// peak resident memory and whether its verdict was the expected one. A row
// may add to its reference the difference of two more commands, timed in the
// same rounds: the validator's, which must create two files, is held against
// fence-check writing one plus what a second file costs a static C program.
// Exits
// non-zero when a verdict is not. --only keeps the rows whose case holds the
// text.
//
// Every program timed, the references too, runs from a copy written fresh
// into the temporary directory: an executable just written by the linker
// starts measurably slower than a copy of it, and both sides of a row must
// be alike. A program that writes a result file writes it into a directory
// made fresh for that run, so that every run creates its file.
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr long long GiB = 1024LL * 1024 * 1024;

struct Run {
  double seconds;
  int exitCode;
  std::string output;  // the first bytes of standard output
};

// The arguments as exec takes them, ended by a null pointer.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

// A command line, with the file to give it as standard input (none: empty).
// An argument that starts with freshDir names a path in a directory made
// fresh for each run.
struct Command {
  std::vector<std::string> argv;
  std::string input = "/dev/null";
};

const std::string freshDir = "{fresh}";

// Runs a program with standard output in a pipe, as a judging system
// captures it.
Run spawn(const Command& command) {
  const std::vector<std::string>& argv = command.argv;
  std::vector<char*> args = argvOf(argv);
  int out[2];
  if (pipe(out) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, command.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    std::perror(args[0]);
    std::exit(2);
  }
  close(out[1]);
  int status = 0;
  waitpid(pid, &status, 0);  // the outputs measured are far below a pipe's capacity
  auto end = std::chrono::steady_clock::now();
  char buffer[256];
  ssize_t n = read(out[0], buffer, sizeof buffer);
  close(out[0]);
  posix_spawn_file_actions_destroy(&actions);
  return {std::chrono::duration<double>(end - start).count(), WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0)};
}

// The peak resident memory of the program itself, in KiB: read from its
// VmHWM just before it exits. (ru_maxrss of a child counts the parent's
// memory too, since exec records the high-water mark of the address space
// it replaces.)
long peakMemoryKiB(const Command& command) {
  std::vector<char*> args = argvOf(command.argv);
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(command.input.c_str(), O_RDONLY), out = open("/dev/null", O_WRONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  long peak = -1;
  int status;
  waitpid(pid, &status, 0);  // stopped at exec
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::string statusPath = "/proc/" + std::to_string(pid) + "/status";
      if (FILE* f = std::fopen(statusPath.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
          if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6);
        std::fclose(f);
      }
    }
    int signal = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  return peak;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Writes `prefix`, then `size` bytes repeating `pattern` (whole copies of it
// but for the last), then `suffix`.
void writeFile(const std::string& path, const std::string& prefix, const std::string& pattern, long long size,
               const std::string& suffix) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::exit(2);
  }
  std::fwrite(prefix.data(), 1, prefix.size(), f);
  std::string block;
  while (size > 0 && block.size() < (1 << 20)) block += pattern;
  for (long long left = size; left > 0; left -= static_cast<long long>(block.size()))
    std::fwrite(block.data(), 1, static_cast<std::size_t>(std::min(left, static_cast<long long>(block.size()))), f);
  std::fwrite(suffix.data(), 1, suffix.size(), f);
  if (std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::exit(2);
  }
}

// A pattern of the given characters in an irregular order, so that no run
// has a fixed length.
std::string mixOf(const std::string& chars, std::size_t length) {
  std::string s;
  unsigned state = 12345;
  for (std::size_t i = 0; i < length; ++i) {
    state = state * 1103515245u + 12345u;
    s += chars[(state >> 16) % chars.size()];
  }
  return s;
}

// Tree numbers 1 to 14 in an irregular order, each followed by one space,
// as a jury's list of `count` numbers.
std::string treeNumbers(std::size_t count) {
  std::string s;
  unsigned state = 54321;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    s += std::to_string(1 + (state >> 16) % 14) + " ";
  }
  return s;
}

// A copy of the program written now, in `folder` under the same name, for
// running.
std::string freshCopy(const std::string& program, const std::string& folder) {
  std::string copy = folder + "/" + std::filesystem::path(program).filename().string();
  int in = open(program.c_str(), O_RDONLY | O_CLOEXEC);
  int out = in < 0 ? -1 : open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
  if (in < 0 || out < 0) {
    std::perror(in < 0 ? program.c_str() : copy.c_str());
    std::exit(2);
  }
  char buffer[1 << 16];
  for (ssize_t n; (n = read(in, buffer, sizeof buffer)) != 0;) {
    if (n < 0 || write(out, buffer, static_cast<std::size_t>(n)) != n) {
      std::perror(copy.c_str());
      std::exit(2);
    }
  }
  close(in);
  if (close(out) != 0) {
    std::perror(copy.c_str());
    std::exit(2);
  }
  return copy;
}

std::string formatSeconds(double s) {
  char buffer[32];
  if (s < 0.01) std::snprintf(buffer, sizeof buffer, "%.3f ms", s * 1000);
  else std::snprintf(buffer, sizeof buffer, "%.3f s", s);
  return buffer;
}

struct Case {
  std::string name;
  Command program;
  Command reference;
  int rounds;          // a multiple of `blocks`
  int exitCode;        // the program's expected exit code
  std::string output;  // and the expected start of its standard output
  // When given, each round's reference time is the reference's plus
  // `plus`'s minus `minus`'s, all three timed in that round.
  std::optional<std::pair<Command, Command>> added = std::nullopt;
  std::string referenceName = "";  // shown instead of the reference's program
};

// Rounds of a row are cut into this many blocks; the range of the ratios'
// block medians shows how far a ratio moves within one run.
constexpr int blocks = 10;

// A ratio as the median of the per-round ratios and the lowest and highest
// median of a block of consecutive rounds.
struct Spread {
  double median, low, high;
};

Spread spreadOf(const std::vector<double>& ratios) {
  Spread s{median(ratios), 0, 0};
  std::size_t perBlock = ratios.size() / blocks;
  for (int b = 0; b < blocks; ++b) {
    auto first = ratios.begin() + static_cast<std::ptrdiff_t>(perBlock * static_cast<std::size_t>(b));
    double m = median(std::vector<double>(first, first + static_cast<std::ptrdiff_t>(perBlock)));
    s.low = b == 0 ? m : std::min(s.low, m);
    s.high = b == 0 ? m : std::max(s.high, m);
  }
  return s;
}

// The name a command is shown by: its program's file name, with its first
// argument for wc.
std::string nameOf(const Command& c) {
  std::string name = std::filesystem::path(c.argv[0]).filename().string();
  return name == "wc" ? "wc -l" : name;
}

}  // namespace

int main(int argc, char** argv) {
  std::string builtChecker = argc > 1 ? argv[1] : "", builtSoft, builtFloor, builtSingle, builtDynamic, only,
              builtWriteFiles, builtSameCalls;
  bool huge = false, quick = false;
  for (int i = 2; i < argc; ++i) {
    huge = huge || std::strcmp(argv[i], "--huge") == 0;
    quick = quick || std::strcmp(argv[i], "--quick") == 0;
    if (std::strcmp(argv[i], "--soft") == 0 && i + 1 < argc) builtSoft = argv[++i];
    if (std::strcmp(argv[i], "--floor") == 0 && i + 1 < argc) builtFloor = argv[++i];
    if (std::strcmp(argv[i], "--single") == 0 && i + 1 < argc) builtSingle = argv[++i];
    if (std::strcmp(argv[i], "--dynamic") == 0 && i + 1 < argc) builtDynamic = argv[++i];
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    if (std::strcmp(argv[i], "--write-files") == 0 && i + 1 < argc) builtWriteFiles = argv[++i];
    if (std::strcmp(argv[i], "--same-calls") == 0 && i + 1 < argc) builtSameCalls = argv[++i];
  }
  if (builtChecker.empty() || builtFloor.empty()) {
    std::fprintf(stderr,
                 "usage: %s <fence-check> --floor <static no-op> [--write-files <program>] [--same-calls <program>] "
                 "[--huge] [--quick] "
                 "[--soft <fence-check>] "
                 "[--single <folder>] [--dynamic <fence-check linked dynamically>] [--only <text>]\n",
                 argv[0]);
    return 2;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string dirTemplate = std::string(tmp && *tmp ? tmp : "/tmp") + "/fence-bench-XXXXXX";
  if (!mkdtemp(dirTemplate.data())) {
    std::perror("mkdtemp");
    return 2;
  }
  const std::string dir = dirTemplate;
  auto path = [&](const std::string& name) { return dir + "/" + name; };
  // Made before a run and removed after it, outside the time measured.
  int runCount = 0;
  std::vector<std::string> freshDirectories;
  auto fresh = [&](Command c) {
    std::string folder;
    for (std::string& a : c.argv) {
      if (!a.starts_with(freshDir)) continue;
      if (folder.empty()) {
        folder = path("run-" + std::to_string(++runCount));
        std::filesystem::create_directory(folder);
        freshDirectories.push_back(folder);
      }
      a = folder + a.substr(freshDir.size());
    }
    return c;
  };
  auto removeFreshDirectories = [&] {
    for (const std::string& d : freshDirectories) std::filesystem::remove_all(d);
    freshDirectories.clear();
  };

  // 14 trees: the corners of a 30 by 40 rectangle and nine trees on its sides
  // and inside it, all of value 100 and no wood, and one far tree of value 1
  // with ample wood. The one best cut is that far tree; it leaves 30000 - 140.
  const std::string trees =
      "0 0 0\n30 0 0\n30 40 0\n0 40 0\n15 0 0\n30 20 0\n15 40 0\n0 20 0\n10 10 0\n20 10 0\n10 30 0\n20 30 0\n15 20 0\n";
  auto forestOf = [&](const std::string& value) {
    std::string text = "14\n";
    for (std::size_t line = 0, at = 0; line < 13; ++line) {
      std::size_t end = trees.find('\n', at);
      std::string t = trees.substr(at, end - at);  // x y wood
      std::size_t last = t.rfind(' ');
      text += t.substr(0, last) + " " + value + t.substr(last) + "\n";
      at = end + 1;
    }
    return text + "1000 1000 1 30000\n";
  };
  // The copies, each in a folder of its own so that it keeps its name.
  int copies = 0;
  auto copyOf = [&](const std::string& program) {
    std::string folder = path("bin-" + std::to_string(++copies));
    std::filesystem::create_directory(folder);
    return freshCopy(program, folder);
  };
  const std::string builtBin = std::filesystem::path(builtChecker).parent_path().string();
  const std::string checker = copyOf(builtChecker), validator = copyOf(builtBin + "/fence-validator"),
                    cms = copyOf(builtBin + "/fence-cms-checker"),
                    exitCodeChecker = copyOf(builtBin + "/fence-exit-code-checker"),
                    dmoj = copyOf(builtBin + "/fence-dmoj-checker"),
                    solve = copyOf(builtBin + "/fence-solve"), floor = copyOf(builtFloor),
                    trueProgram = copyOf("/bin/true"), wcProgram = copyOf("/usr/bin/wc"),
                    softChecker = builtSoft.empty() ? "" : copyOf(builtSoft),
                    writeFiles = builtWriteFiles.empty() ? "" : copyOf(builtWriteFiles),
                    sameCalls = builtSameCalls.empty() ? "" : copyOf(builtSameCalls),
                    dynamicChecker = builtDynamic.empty() ? "" : copyOf(builtDynamic);
  auto check = [&](const std::string& out, const std::string& ans = "forest.ans") {
    return Command{{checker, path(ans == "numbers.ans" ? "worthless.in" : "forest.in"), path(out), path(ans)}};
  };
  // fence-check as a judge runs it with a result file: the same work as the
  // validator's, which writes judgemessage.txt.
  auto checkToFile = [&](const std::string& out) {
    return Command{{checker, path("forest.in"), path(out), path("forest.ans"), freshDir + "/result.txt"}};
  };
  auto validate = [&](const std::string& out) {
    return Command{{validator, path("forest.in"), path("forest.ans"), freshDir}, path(out)};
  };
  auto judgeCms = [&](const std::string& out) {
    return Command{{cms, path("forest.in"), path("forest.ans"), path(out)}};
  };
  auto judgeByExitCode = [&](const std::string& out) {
    return Command{{exitCodeChecker, path("forest.in"), path(out), path("forest.ans")}};
  };
  auto judgeDmoj = [&](const std::string& out) {
    return Command{{dmoj, path("forest.in"), path(out), path("forest.ans")}};
  };
  auto wc = [&](const std::string& out) { return Command{{wcProgram, "-l", path(out)}}; };
  const Command noOp{{floor}}, binTrue{{trueProgram}};
  int bigRounds = 10, smallRounds = quick ? 50 : 500;
  // "ОШИБКА Решение лучше" in code page 866.
  const std::string juryBeaten = "\x8E\x98\x88\x81\x8A\x80 \x90\xA5\xE8\xA5\xAD\xA8\xA5 \xAB\xE3\xE7\xE8\xA5";
  std::vector<Case> cases = {
      // The floor: a static C program that returns at once.
      {"typical", check("typical.out"), noOp, smallRounds, 0, "ok "},
      {"nothing", binTrue, noOp, smallRounds, 0, ""},
      {"typical", check("typical.out"), binTrue, smallRounds, 0, "ok "},
      {"trailing white space", check("trailing.out"), wc("trailing.out"), bigRounds, 0, "ok "},
      {"blank first line", check("blank-line.out"), wc("blank-line.out"), bigRounds, 0, "ok "},
      {"white space before the wood", check("before-wood.out"), wc("before-wood.out"), bigRounds, 0, "ok "},
      {"long label", check("label.out"), wc("label.out"), bigRounds, 0, "ok "},
      {"tree numbers as the jury's answer", check("typical.out", "numbers.ans"), wc("numbers.ans"), bigRounds, 5,
       juryBeaten},
      // The other front ends against fence-check on the same files.
      {"typical, verdict in a file", validate("typical.out"), checkToFile("typical.out"), smallRounds, 42, ""},
      {"typical", judgeCms("typical.out"), check("typical.out"), smallRounds, 0, "1.0\n"},
      {"typical", judgeByExitCode("typical.out"), check("typical.out"), smallRounds, 0, ""},
      {"typical", judgeDmoj("typical.out"), check("typical.out"), smallRounds, 0, "Accepted"},
      {"trailing white space, standard input", validate("trailing.out"), checkToFile("trailing.out"), bigRounds, 42,
       ""},
      {"trailing white space", judgeCms("trailing.out"), check("trailing.out"), bigRounds, 0, "1.0\n"},
      // The reference solution on 14 trees.
      {"14 trees solved", Command{{solve, path("solve.in")}}, noOp, smallRounds, 0,
       "Cut these trees: 1 2 3 4 9 10 12\n"},
  };
  // The validator's delivery is two files where fence-check's is one. What a
  // second file costs by itself: a static C program creating the validator's
  // two files against the same program creating one; and the validator
  // against fence-check with that difference added, both doing the same
  // delivery.
  if (!writeFiles.empty()) {
    const Command twoFiles{{writeFiles, freshDir + "/judgemessage.txt", freshDir + "/teammessage.txt"}},
        oneFile{{writeFiles, freshDir + "/result.txt"}};
    cases.push_back({"typical, verdict in files: the floor, two files against one", twoFiles, oneFile, smallRounds, 0,
                     ""});
    cases.push_back({"typical, verdict in files, the same delivery", validate("typical.out"), checkToFile("typical.out"),
                     smallRounds, 42, "", std::pair{twoFiles, oneFile}, "fence-check + second file"});
  }
  // The system calls of a typical check without the check: how close to the
  // floor a program can come that makes them.
  if (!sameCalls.empty()) {
    Command calls = check("typical.out");
    calls.argv[0] = sameCalls;
    cases.push_back({"typical: the floor, its system calls alone", calls, noOp, smallRounds, 0, "ok "});
    cases.push_back({"typical", check("typical.out"), calls, smallRounds, 0, "ok "});
  }
  if (huge) cases.push_back({"huge (5 GiB)", check("huge.out"), wc("huge.out"), bigRounds, 0, "ok "});
  // The same typical check with the software real, against long double.
  if (!softChecker.empty()) {
    Command soft = check("typical.out");
    soft.argv[0] = softChecker;
    cases.push_back({"typical, software real against long double", soft, check("typical.out"), smallRounds, 0, "ok "});
    Command longSoft = check("long-wood.out");
    longSoft.argv[0] = softChecker;
    cases.push_back({"a wood of 255 digits, software real against long double", longSoft, check("long-wood.out"),
                     smallRounds, 0, "ok "});
  }
  // The one-file checker as the judges build it, against fence-check on the
  // same files: Polygon's codes and ejudge's take the output second, CMS's
  // the answer second. The builds that the judges' commands link
  // dynamically are also held against fence-check linked so.
  if (!builtSingle.empty()) {
    for (const char* build : {"check", "check-static", "check-ejudge", "check-cms"}) {
      std::string program = copyOf(builtSingle + "/" + build);
      bool cmsOrder = std::strcmp(build, "check-cms") == 0;
      bool dynamic = std::strcmp(build, "check") == 0 || std::strcmp(build, "check-ejudge") == 0;
      for (const char* out : {"typical.out", "trailing.out"}) {
        Command single{{program, path("forest.in"), path(cmsOrder ? "forest.ans" : out),
                        path(cmsOrder ? out : "forest.ans")}};
        bool trailing = std::strcmp(out, "trailing.out") == 0;
        const char* name = trailing ? "trailing white space" : "typical";
        cases.push_back({name, single, check(out), trailing ? bigRounds : smallRounds, 0, cmsOrder ? "1.0\n" : ""});
        if (dynamic && !dynamicChecker.empty()) {
          Command linkedAlike = check(out);
          linkedAlike.argv[0] = dynamicChecker;
          cases.push_back({trailing ? "trailing white space, both linked dynamically" : "typical, both linked dynamically",
                           single, linkedAlike, trailing ? bigRounds : smallRounds, 0, ""});
        }
      }
    }
  }

  // Only the files that the rows to be run read are written.
  std::erase_if(cases, [&](const Case& c) { return !only.empty() && c.name.find(only) == std::string::npos; });
  auto write = [&](const std::string& name, const std::string& prefix, const std::string& pattern, long long bytes,
                   const std::string& suffix) {
    bool used = false;
    for (const Case& c : cases)
      for (const Command* command : {&c.program, &c.reference})  // the added commands read no data
        used = used || command->input == path(name) ||
               std::find(command->argv.begin(), command->argv.end(), path(name)) != command->argv.end();
    if (used) writeFile(path(name), prefix, pattern, bytes, suffix);
  };
  write("forest.in", forestOf("100"), "", 0, "");
  // The same forest with the thirteen trees of no value: the same best cut,
  // and a jury's list of any length of these tree numbers is worth less
  // than the contestant's only when it names tree 14 less than twice.
  write("worthless.in", forestOf("0"), "", 0, "");
  write("forest.ans", "14\n", "", 0, "");
  const std::string list = "14", wood = "\n29860\n";
  long long size = quick ? GiB / 16 : GiB;
  write("typical.out", list + wood, "", 0, "");
  write("trailing.out", list + wood, mixOf(" \t\r\n", 4099), size, "");
  write("blank-line.out", list, mixOf(" \t", 4099), size, wood);
  write("before-wood.out", list + "\n", "\n\n\r\n\n", size, "29860\n");
  write("label.out", "", mixOf("Cut: Trees:abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 4099), size,
        " " + list + wood);
  // A gigabyte of tree numbers as the jury's answer: every one is read and
  // checked, and the list, far worse than the contestant's cut, ends the
  // check as a checker failure.
  write("numbers.ans", "", treeNumbers(30011), size, "\n");
  if (huge) write("huge.out", list + wood, mixOf(" \t\r\n", 4099), 5 * GiB, "");
  // The longest wood a token holds, just below the true one: 255 digits to convert.
  write("long-wood.out", list + "\n29859." + std::string(249, '9') + "\n", "", 0, "");

  // 14 trees, as fence-gen's largest family makes them (seed 19, the
  // slowest of its first twenty for fence-solve): the optimum cuts seven.
  write("solve.in",
        "14\n-4962 4517 4 4410\n-5072 2434 729 3231\n-7140 -165 611 6047\n-5823 2794 647 5687\n"
        "3770 -4269 971 6281\n-7252 -7178 738 5299\n1284 -2140 82 2296\n5799 -1534 645 609\n"
        "-2367 -393 137 1652\n3775 -9639 567 6246\n-5615 -8115 807 6736\n5567 4665 488 8101\n"
        "6686 -3187 587 5191\n7988 -4487 990 619\n",
        "", 0, "");

  std::printf("| case | program | time | reference | time | ratio | block medians | A/A | block medians | beyond "
              "A/A | peak memory | verdict |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  bool allOk = true;
  for (const Case& c : cases) {
    // The A/A pair: the program and a second copy of it, byte for byte.
    Command twin = c.program;
    twin.argv[0] = copyOf(c.program.argv[0]);
    std::vector<const Command*> commands = {&c.program, &c.reference, &twin};
    if (c.added) commands.insert(commands.end(), {&c.added->first, &c.added->second});
    const int count = static_cast<int>(commands.size());
    for (const Command* command : commands) spawn(fresh(*command));  // warm the caches
    removeFreshDirectories();
    long rss = peakMemoryKiB(fresh(c.program));
    removeFreshDirectories();
    std::string verdict = "as expected";
    std::vector<double> times[3], ratios, twins;
    for (int round = 0; round < c.rounds; ++round) {
      double seconds[5];
      for (int k = 0; k < count; ++k) {
        int which = (round + k) % count;
        Run r = spawn(fresh(*commands[static_cast<std::size_t>(which)]));
        seconds[which] = r.seconds;
        if ((which == 0 || which == 2) && (r.exitCode != c.exitCode || !r.output.starts_with(c.output)))
          verdict = "NOT as expected (exit " + std::to_string(r.exitCode) + ")";
        else if (which > 2 && r.exitCode != 0)
          verdict = "NOT as expected (an added command's exit " + std::to_string(r.exitCode) + ")";
      }
      removeFreshDirectories();
      if (c.added) seconds[1] += seconds[3] - seconds[4];
      for (int k = 0; k < 3; ++k) times[k].push_back(seconds[k]);
      ratios.push_back(seconds[0] / seconds[1]);
      twins.push_back(seconds[2] / seconds[0]);
    }
    Spread ratio = spreadOf(ratios), aa = spreadOf(twins);
    // Beyond the noise: no block median of the ratio lies within the range
    // of the A/A pair's.
    bool beyond = ratio.low > aa.high || ratio.high < aa.low;
    allOk = allOk && verdict == "as expected";
    std::printf("| %s | %s | %s | %s | %s | %.3f | %.3f-%.3f | %.3f | %.3f-%.3f | %s | %.1f MiB | %s |\n",
                c.name.c_str(), nameOf(c.program).c_str(), formatSeconds(median(times[0])).c_str(),
                c.referenceName.empty() ? nameOf(c.reference).c_str() : c.referenceName.c_str(), formatSeconds(median(times[1])).c_str(), ratio.median, ratio.low,
                ratio.high, aa.median, aa.low, aa.high, beyond ? "yes" : "no", static_cast<double>(rss) / 1024,
                verdict.c_str());
    std::fflush(stdout);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return allOk ? 0 : 1;
}
