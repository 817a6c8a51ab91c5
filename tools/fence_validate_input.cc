// fence-validate-input [arguments...] < input: the input validator of the
// problem package. Exit 42 when standard input is a test input exactly as
// the statement allows; 43 with a one-line reason on standard error
// otherwise. Arguments are accepted and ignored.
#include <cstdio>
#include <string>

#include "tools/forest_text.h"

namespace {

constexpr int valid = 42, invalid = 43;
// A valid input is far shorter: 15 lines of at most 26 bytes.
constexpr std::size_t maxBytes = 1 << 16;

int reject(const std::string& reason) {
  std::fprintf(stderr, "%s\n", reason.c_str());
  return invalid;
}

}  // namespace

int main() {
  std::string text;
  char buffer[4096];
  for (std::size_t got; text.size() <= maxBytes && (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
    text.append(buffer, got);
  if (std::ferror(stdin)) return reject("cannot read standard input");
  if (text.size() > maxBytes) return reject("more than " + std::to_string(maxBytes) + " bytes");
  forest_text::Parsed forest = forest_text::parseStrict(text);
  if (!forest.error.empty()) return reject(forest.error);
  return valid;
}
