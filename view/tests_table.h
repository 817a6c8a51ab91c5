// The table of the checker's tests on a page, free of effects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "view/scene.h"

namespace view {

// The checker's tests in its order, as rows of the table.
enum class Test : std::uint8_t { value, count, fence, stated, deviation };
// The test that decided the verdict, if one of them did (a verdict of
// reading decides none): the scene's finding's row.
std::optional<Test> decidingTest(const Scene& scene);

// The table of the checker's tests: each figure of the contestant against
// the one it is held to, the deciding row marked.
std::string numbers(const Scene& scene);

}  // namespace view
