// fence-solve [<input file>]: the jury's answer for a test input (standard
// input without a name), the optimal cut in the contestant's format.
#include <cstdio>
#include <string>

#include "framework/version/version.h"
#include "tools/forest_text.h"
#include "tools/solver.h"

namespace {

int failWith(const std::string& reason) {
  std::fprintf(stderr, "fence-solve: %s\n", reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto line = version::requested(argc, argv, "fence-solve")) return std::fputs(line->c_str(), stdout) < 0;
  if (argc > 2) {
    std::fprintf(stderr, "usage: fence-solve [<input file>]\n");
    return 2;
  }
  std::string name = argc == 2 ? argv[1] : "standard input";
  std::FILE* file = argc == 2 ? std::fopen(argv[1], "rb") : stdin;
  if (!file) return failWith("cannot open " + name);
  std::string text;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  bool readFailed = std::ferror(file);
  if (file != stdin) std::fclose(file);
  if (readFailed) return failWith("cannot read " + name);

  forest_text::Parsed forest = forest_text::parseLoose(text);
  if (!forest.error.empty()) return failWith(name + ": " + forest.error);
  std::optional<Answer> answer = solve(forest.trees);
  if (!answer) return failWith(name + ": no cut leaves enough wood for the fence");
  std::string out = formatAnswer(*answer);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return failWith("cannot write the answer");
  return 0;
}
