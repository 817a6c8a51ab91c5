// The project's version and the request for help, for the programs whose
// command line has room for a --version and a --help (all but fence-check,
// whose command line is fixed).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace version {

// The version, such as "1.0.0": the one CMake's project() names, or
// "unknown" in a build without CMake (the problem package's own).
std::string_view number();

// "<program> <version>\n" when the command line is "--version" alone;
// nothing otherwise, whatever else it holds.
std::optional<std::string> requested(int argc, const char* const* argv, std::string_view program);

// Whether the command line is "--help" alone: the program then prints its
// usage and every option on standard output and exits 0.
bool helpRequested(int argc, const char* const* argv);

}  // namespace version
