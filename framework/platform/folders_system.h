// What the folders need of one operating system, beneath folders.cc's walk
// and making, which are the same on every system.
#pragma once

#include <string>
#include <vector>

namespace platform::os {

// One entry of a folder: a folder to enter, anything else to list, or a
// link to a folder (a junction on Windows), which is neither.
struct Entry {
  enum class Kind { folder, other, linkToFolder };
  std::string name;
  Kind kind;
};

// Reads the entries of the folder at `path` into `entries`, "." and ".."
// left out: read, or the folder could not be opened (a file is no folder),
// or not read to its end.
enum class Outcome { read, notOpened, notRead };
Outcome readFolder(const std::string& path, std::vector<Entry>& entries);

// Makes the one folder at `path`, the one above it being there; what
// follows tells whether it worked.
void makeFolder(const std::string& path);

bool isFolder(const std::string& path);

// The characters that separate a path's components: "/", and on Windows "\"
// too.
bool isSeparator(char c);

}  // namespace platform::os
