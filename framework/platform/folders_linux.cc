// The folders on Linux.
#include <cerrno>
#include <memory>
#include <string_view>

#include "folders_system.h"
#include "system_linux.h"

namespace platform::os {
namespace {

// Lets unique_ptr close the folder on either way out of readFolder's loop; it is not called for a
// null pointer.
struct CloseFolder {
  void operator()(DIR* d) const { sys::closedir(d); }
};

Entry::Kind kindOf(const dirent& entry, const std::string& path) {
  unsigned char type = entry.d_type;
  struct stat st;
  if (type == DT_UNKNOWN) {
    // lstat looks at a link itself, not its target. An entry that cannot be examined is still
    // listed, as `other`.
    if (sys::lstat(path.c_str(), &st) != 0) return Entry::Kind::other;
    type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
  }
  if (type == DT_DIR) return Entry::Kind::folder;
  // isFolder follows the link, so a broken link or one to a file falls through to `other`.
  if (type == DT_LNK && isFolder(path)) return Entry::Kind::linkToFolder;
  return Entry::Kind::other;
}

}  // namespace

Outcome readFolder(const std::string& path, std::vector<Entry>& entries) {
  std::unique_ptr<DIR, CloseFolder> d(sys::opendir(path.c_str()));
  if (!d) return Outcome::notOpened;
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart; kindOf
    // may have left it set on the previous pass.
    errno = 0;
    const dirent* entry = sys::readdir(d.get());
    if (entry == nullptr) return errno == 0 ? Outcome::read : Outcome::notRead;
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), kindOf(*entry, path + "/" + std::string(name))});
  }
}

void makeFolder(const std::string& path) { sys::mkdir(path.c_str(), 0777); }

bool isFolder(const std::string& path) {
  struct stat st;
  return sys::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isSeparator(char c) { return c == '/'; }

}  // namespace platform::os
