// The most trees a forest may hold: the checker's limit and the statement's.
// Kept apart, with no include, so that the input validator can take it alone.
#pragma once

namespace fence {

inline constexpr int maxTrees = 14;

}  // namespace fence
