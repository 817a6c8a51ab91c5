// What the fuzz targets share: their invariant check, the files they write
// and read back, and the split of one input into the three files.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Aborts with the broken invariant's name and, where given, up to 200
// bytes of where it broke.
inline void require(bool condition, const char* what, std::string_view context = {}) {
  if (condition) return;
  if (context.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
  } else {
    std::fprintf(stderr, "invariant broken: %s\n  at: %.*s\n", what,
                 static_cast<int>(std::min<std::size_t>(context.size(), 200)), context.data());
  }
  std::abort();
}

inline void writeFile(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  require(f != nullptr, "temporary file", path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The file's bytes in `bytes`; false where it cannot be opened.
inline bool readFile(const std::string& path, std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return true;
}

// Splits the input at "\n~~~\n" into at most four parts: the test input, the
// contestant's output, the jury's answer and a part of the target's own.
// Returns how many there are (1 to 4); the parts view `data`.
inline int splitParts(std::string_view data, std::string_view (&parts)[4]) {
  int count = 0;
  for (; count < 3; ++count) {
    std::size_t separator = data.find("\n~~~\n");
    if (separator == std::string_view::npos) break;
    parts[count] = data.substr(0, separator);
    data.remove_prefix(separator + 5);
  }
  parts[count++] = data;
  return count;
}

}  // namespace fuzz
