// The platform layer's folders on Windows, through the same ANSI calls that
// open the files found.
#include <windows.h>

#include <utility>

#include "framework/platform/folders.h"

namespace platform {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !isSeparator(path.back())) path += '/';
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
    // FindFirstFile lists a file named as the pattern: only a folder is walked.
    if (!isFolder(path)) {
      walk.failedFolder = path;
      return walk;
    }
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(joinPath(path, "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
      // Only a drive's root folder can hold nothing at all, not even ".".
      if (GetLastError() == ERROR_FILE_NOT_FOUND) continue;
      walk.failedFolder = path;
      return walk;
    }
    bool more = true;
    for (; more; more = FindNextFileA(find, &entry) != 0) {
      std::string_view name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string below = relative.empty() ? std::string(name) : relative + "/" + std::string(name);
      bool folderEntry = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      // A junction or a link to a folder is neither listed nor entered.
      if (folderEntry && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) continue;
      if (folderEntry) pending.push_back(std::move(below));
      else walk.files.push_back(std::move(below));
    }
    bool ended = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(find);
    if (!ended) {
      walk.failedFolder = path;
      return walk;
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
    if (isSeparator(path[i]) && !isSeparator(path[i - 1])) CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
  if (!path.empty()) CreateDirectoryA(path.c_str(), nullptr);
  return isFolder(path);
}

}  // namespace platform
