// fence-validate-input [arguments...] < input: the input validator of the
// problem package. Exit 42 when standard input is a test input exactly as
// the statement allows; 43 with a one-line reason on standard error
// otherwise; 1 when standard input cannot be read. Arguments are accepted
// and ignored, but for --version alone.
#include <cstdio>
#include <string>
#include <string_view>

#include "framework/platform/platform.h"
#include "framework/version/version.h"
#include "tools/forest_text.h"

namespace {

constexpr int valid = 42, invalid = 43, unreadable = 1;
// A valid input is far shorter: 15 lines of at most 26 bytes.
constexpr std::size_t maxBytes = 1 << 16;

int reject(const std::string& reason) {
  // The verdict is the exit code: a reason that cannot be written is lost.
  platform::writeStandardError(reason + "\n");
  return invalid;
}

// Whether the error found in the first bytes of a longer input is one of
// the input itself, not of the cut: it names a byte before the cut and is
// no complaint about the input's end.
bool beforeCut(std::string_view prefix, const std::string& error) {
  if (error.find("end of the input") != std::string::npos || error == "empty input") return false;
  unsigned long line = 0, column = 1;
  if (std::sscanf(error.c_str(), "line %lu: column %lu:", &line, &column) < 1 || line == 0) return false;
  std::size_t at = 0;
  for (unsigned long l = 1; l < line && at != std::string_view::npos; ++l) {
    at = prefix.find('\n', at);
    if (at != std::string_view::npos) ++at;
  }
  return at != std::string_view::npos && at + (column - 1) < prefix.size();
}

constexpr const char* help =
    "usage: fence-validate-input [<arguments>] < <input file>\n"
    "       fence-validate-input --help | --version\n"
    "\n"
    "The input validator of the problem package: reads a test input from standard input and checks it against the\n"
    "statement's format exactly. Exit 42 when it is valid; 43 when it is not, with the first rule broken on one line\n"
    "of standard error; 1 when standard input cannot be read. Other arguments are the judging system's flags,\n"
    "accepted and ignored.\n"
    "\n"
    "Options (alone on the command line):\n"
    "  --help     show this text and exit\n"
    "  --version  show the program's name and version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  platform::start(argc, argv);
  if (auto line = version::requested(argc, argv, "fence-validate-input"))
    return platform::writeStandardOutput(*line) ? 0 : unreadable;
  if (version::helpRequested(argc, argv)) return platform::writeStandardOutput(help) ? 0 : unreadable;
  // Its bytes as they are (never a text mode's line ends); a process with no
  // standard input reads it as empty.
  std::string text;
  platform::File in;
  char buffer[4096];
  std::ptrdiff_t got = 0;
  if (platform::standardInput(in))
    while (text.size() <= maxBytes && (got = platform::readSome(in, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(got));
  if (got < 0) {
    // No verdict on a test that could not be read.
    platform::writeStandardError("cannot read standard input\n");
    return unreadable;
  }
  if (text.size() > maxBytes) {
    // The first rule broken, when the bytes before the cut already break one.
    std::string_view prefix(text.data(), maxBytes);
    forest_text::Parsed head = forest_text::parseStrict(prefix);
    if (!head.error.empty() && beforeCut(prefix, head.error)) return reject(head.error);
    return reject("more than " + std::to_string(maxBytes) + " bytes");
  }
  forest_text::Parsed forest = forest_text::parseStrict(text);
  if (!forest.error.empty()) return reject(forest.error);
  return valid;
}
