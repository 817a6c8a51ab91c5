// The platform layer's folders: the walk that finds a run's tests and the
// making of the folders its pages go to. Apart from platform.h, so that the
// checkers, which never walk a folder, carry none of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a walk found below a folder.
struct FolderWalk {
  // Everything below the folder, at any depth, that is not a folder itself
  // (a link to a folder is neither listed nor entered): its path from the
  // folder, components joined by "/", in no particular order.
  std::vector<std::string> files;
  // Empty when the whole tree was read; otherwise the path of the first
  // folder that could not be opened (or, with `failedReading`, read to its
  // end), as `folder` joined with its path from there (just `folder` when
  // that is the one), and `files` holds what was found before it.
  std::string failedFolder;
  bool failedReading = false;
};
FolderWalk walkFolder(std::string_view folder);

// Makes the folder and every missing one above it; true when `folder` is a
// folder afterwards, whether made now or already there.
bool makeFolders(std::string_view folder);

// `folder` and `name` with one "/" between them (none added where `folder`
// is empty or already ends in a separator).
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace platform
