// fence-gen <family> <seed> [<n>]: a test input of the family on standard
// output, the same for the same arguments. fence-gen --families: each
// family on a line of its own, for the package's test descriptions.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/platform/platform.h"
#include "framework/version/version.h"
#include "tools/forest_text.h"
#include "tools/generator.h"

namespace {

// The usage with every family; with `options`, what the options do as well.
std::string usageText(bool options) {
  std::string text = "usage: fence-gen <family> <seed> [<n>]\n       fence-gen --families\n";
  if (options)
    text += "       fence-gen --help | --version\n\n"
            "Writes a test input of the family on standard output, the same for the same arguments: seed is a whole\n"
            "number from 0 to 2^64 - 1, n the number of trees (the family's own choice without it). Exit 0; 1 when\n"
            "standard output cannot take it; 2 for a wrong command line.\n\n"
            "Options (alone on the command line):\n"
            "  --families  each family on a line: name, fewest and most trees, what it makes, what it is for\n"
            "  --help      show this text and exit\n"
            "  --version   show the program's name and version and exit\n\n";
  text += "families:\n";
  for (const generator::Family& f : generator::families()) {
    std::string name(f.name);
    name.resize(std::max<std::size_t>(name.size(), 11), ' ');
    text.append("  ").append(name).append(" ").append(f.what);
    text.append(" (n " + std::to_string(f.minTrees) + ".." + std::to_string(f.maxTrees) + ")\n");
  }
  return text;
}

int usage() {
  platform::writeStandardError(usageText(false));
  return 2;
}

// Standard output that cannot take the text: the reason on standard error.
int written(const std::string& text) {
  if (platform::writeStandardOutput(text)) return 0;
  platform::writeStandardError("fence-gen: cannot write to standard output\n");
  return 1;
}

// Name, sizes, what it makes and what it is for, separated by tabs.
int listFamilies() {
  std::string text;
  for (const generator::Family& f : generator::families())
    text.append(f.name)
        .append("\t")
        .append(std::to_string(f.minTrees))
        .append("\t")
        .append(std::to_string(f.maxTrees))
        .append("\t")
        .append(f.what)
        .append("\t")
        .append(f.purpose)
        .append("\n");
  return written(text);
}

int failWith(const std::string& reason) {
  platform::writeStandardError("fence-gen: " + reason + "\n");
  return 2;
}

template <typename T>
bool parseNumber(const char* text, T& value) {
  const char* end = text + std::strlen(text);
  auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc() && stop == end && end != text;
}

}  // namespace

int main(int argc, char** argv) {
  // (Which also makes a reader that has gone a failure to write, not the end
  // of the program.)
  platform::start(argc, argv);
  if (auto line = version::requested(argc, argv, "fence-gen")) return written(*line);
  if (version::helpRequested(argc, argv)) return written(usageText(true));
  if (argc == 2 && std::strcmp(argv[1], "--families") == 0) return listFamilies();
  if (argc < 3 || argc > 4) return usage();
  std::uint64_t seed = 0;
  if (!parseNumber(argv[2], seed)) return failWith("the seed must be a whole number from 0 to 2^64 - 1");
  int n = 0;
  if (argc == 4 && (!parseNumber(argv[3], n) || n < 1))
    return failWith("n must be a whole number from 1 to " + std::to_string(forest_text::maxTrees));
  generator::Generated forest = generator::generate(argv[1], seed, n);
  if (!forest.error.empty()) {
    std::string names;
    bool known = false;
    for (const generator::Family& f : generator::families()) {
      names.append(names.empty() ? "" : ", ").append(f.name);
      known = known || f.name == argv[1];
    }
    return failWith(known ? forest.error : forest.error + " (families: " + names + ")");
  }
  return written(forest_text::format(forest.trees));
}
