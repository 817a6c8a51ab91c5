// The table of the checker's tests on a page, free of effects.
#pragma once

#include <optional>
#include <string>

#include "view/scene.h"

namespace view {

// The check that decided the verdict: the one running when the check ended
// (none when it ended outside the judging, as before the files were
// opened).
std::optional<fence::Step> decidingStep(const Scene& scene);

// The table of the checker's tests, a row for each in its order: what it
// found (the figures it held against each other), and its outcome as the
// judging's record gives it (holds, fails, not reached), the deciding row
// marked.
std::string numbers(const Scene& scene);

}  // namespace view
