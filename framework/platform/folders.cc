#include "framework/platform/folders.h"

#include <utility>

#include "folders_system.h"

namespace platform {

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !os::isSeparator(path.back())) path += '/';
  return path.append(name);
}

FolderWalk walkFolder(std::string_view folder) {
  FolderWalk walk;
  const std::string root(folder);
  // The folders still to read, by their path from the root ("" the root):
  // a stack, so that no depth of folders deepens the call stack.
  std::vector<std::string> pending{""};
  std::vector<os::Entry> entries;
  while (!pending.empty()) {
    std::string relative = std::move(pending.back());
    pending.pop_back();
    std::string path = relative.empty() ? root : joinPath(root, relative);
    entries.clear();
    if (os::Outcome outcome = os::readFolder(path, entries); outcome != os::Outcome::read) {
      walk.failedFolder = path;
      walk.failedReading = outcome == os::Outcome::notRead;
      return walk;
    }
    for (os::Entry& entry : entries) {
      std::string below = relative.empty() ? std::move(entry.name) : relative + "/" + entry.name;
      if (entry.kind == os::Entry::Kind::folder) pending.push_back(std::move(below));
      else if (entry.kind == os::Entry::Kind::other) walk.files.push_back(std::move(below));
    }
  }
  return walk;
}

bool makeFolders(std::string_view folder) {
  // Each folder on the way, from the top; one that is there already (a
  // drive's root among them), or that cannot be made, shows in the last
  // test.
  std::string path(folder);
  for (std::size_t i = 1; i < path.size(); ++i)
    if (os::isSeparator(path[i]) && !os::isSeparator(path[i - 1])) os::makeFolder(path.substr(0, i));
  if (!path.empty()) os::makeFolder(path);
  return os::isFolder(path);
}

}  // namespace platform
