// The folders on Windows, through the same ANSI calls that open the files
// found.
#include <windows.h>

#include <string_view>

#include "folders_system.h"
#include "system_windows.h"

namespace platform::os {

Outcome readFolder(const std::string& path, std::vector<Entry>& entries) {
  // FindFirstFile lists a file named as the pattern: only a folder is read.
  if (!isFolder(path)) return Outcome::notOpened;
  WIN32_FIND_DATAA found;
  HANDLE find = sys::FindFirstFileA((path + "/*").c_str(), &found);
  // Only a drive's root folder can hold nothing at all, not even ".".
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? Outcome::read : Outcome::notOpened;
  do {
    std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    DWORD attributes = found.dwFileAttributes;
    Entry::Kind kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? Entry::Kind::other
                       : (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? Entry::Kind::linkToFolder
                                                                           : Entry::Kind::folder;
    entries.push_back({std::string(name), kind});
  } while (sys::FindNextFileA(find, &found));
  bool ended = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(find);
  return ended ? Outcome::read : Outcome::notRead;
}

void makeFolder(const std::string& path) { sys::CreateDirectoryA(path.c_str(), nullptr); }

bool isFolder(const std::string& path) {
  DWORD attributes = sys::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace platform::os
