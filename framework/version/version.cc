/*
 * Recognises a lone --version or --help and builds the version line, leaving printing and exiting
 * to the caller.
 */
#include "framework/version/version.h"

#if !defined(FENCE_CHECK_VERSION)
#define FENCE_CHECK_VERSION "unknown"
#endif

namespace version {

// The macro must be a string literal, whose static storage keeps the returned view valid.
std::string_view number() { return FENCE_CHECK_VERSION; }

std::optional<std::string> requested(int argc, const char* const* argv, std::string_view program) {
  // argc counts the program name, so 2 means one argument; the null test must precede string_view,
  // which cannot be built from null.
  if (argc != 2 || argv[1] == nullptr || std::string_view(argv[1]) != "--version") return std::nullopt;
  std::string line(program);
  line += ' ';
  line += number();
  line += '\n';
  return line;
}

bool helpRequested(int argc, const char* const* argv) {
  return argc == 2 && argv[1] != nullptr && std::string_view(argv[1]) == "--help";
}

}  // namespace version
