// The platform layer's folders on Linux.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "framework/platform/folders.h"

namespace platform {
namespace {

struct CloseFolder {
  void operator()(DIR* d) const { ::closedir(d); }
};

// Whether the entry, named from the walk's root, is a real folder to enter
// (true), a link to a folder to pass over (neither listed nor entered), or
// anything else to list.
enum class Kind { folder, linkToFolder, other };

Kind kindOf(const dirent& entry, const std::string& path) {
  unsigned char type = entry.d_type;
  struct stat st;
  if (type == DT_UNKNOWN) {
    if (::lstat(path.c_str(), &st) != 0) return Kind::other;
    type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
  }
  if (type == DT_DIR) return Kind::folder;
  if (type == DT_LNK && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Kind::linkToFolder;
  return Kind::other;
}

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path.append(name);
}

FolderWalk walkFolder(std::string_view folder) {
  FolderWalk walk;
  const std::string root(folder);
  // The folders still to read, by their path from the root ("" the root):
  // a stack, so that no depth of folders deepens the call stack.
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    std::string relative = std::move(pending.back());
    pending.pop_back();
    std::string path = relative.empty() ? root : joinPath(root, relative);
    std::unique_ptr<DIR, CloseFolder> d(::opendir(path.c_str()));
    if (!d) {
      walk.failedFolder = path;
      return walk;
    }
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(d.get());
      if (entry == nullptr) {
        if (errno != 0) {
          walk.failedFolder = path;
          return walk;
        }
        break;
      }
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string below = relative.empty() ? std::string(name) : relative + "/" + std::string(name);
      switch (kindOf(*entry, joinPath(path, name))) {
        case Kind::folder: pending.push_back(std::move(below)); break;
        case Kind::linkToFolder: break;
        case Kind::other: walk.files.push_back(std::move(below)); break;
      }
    }
  }
  return walk;
}

bool makeFolders(std::string_view folder) {
  // Each folder on the way, from the top; one that is there already, or that
  // cannot be made, shows in the last test.
  std::string path(folder);
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0777);
  if (!path.empty()) ::mkdir(path.c_str(), 0777);
  return isFolder(path);
}

}  // namespace platform
