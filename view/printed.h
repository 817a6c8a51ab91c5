// The files as printed on a page, free of effects.
#pragma once

#include <string>

#include "view/scene.h"

namespace view {

// The file where reading ended the check, or -1: its stop is marked.
int stoppedIn(const Scene& scene);

// A file's first lines as printed, every byte as a code page 866 console
// shows it, escaped; with `mark`, the token at or before the stop marked.
std::string printed(const FileState& file, bool mark);

}  // namespace view
