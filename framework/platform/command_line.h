// Splitting a raw command line, for a platform that gives the line whole.
#pragma once

#include <string>
#include <vector>

namespace commandLine {

// The parameters after the program's name: the name is passed over as the C
// runtime does (up to its closing quote when it starts with one, else up to
// the first character 0 to 32), and the rest splits at runs of characters 0
// to 32. Quotes have no meaning there.
std::vector<std::string> parameters(const char* line);

}  // namespace commandLine
