// Tables that follow an enum's order, held to it at compile time.
#pragma once

#include <cstddef>

namespace fence {

// The table holds `count` rows, the row i naming the enum's value i in
// `key`: for a static_assert beside the table.
template <typename Enum, typename Row, std::size_t N>
constexpr bool followsEnum(const Row (&rows)[N], Enum Row::*key, std::size_t count) {
  if (N != count) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].*key != static_cast<Enum>(i)) return false;
  return true;
}

}  // namespace fence
