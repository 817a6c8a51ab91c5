#include "tools/fence_lengths.h"

#include <cmath>
#include <cstddef>

namespace fence_lengths {

using forest_text::TreeLine;

std::vector<double> ofEveryCut(const std::vector<TreeLine>& forest) {
  const int n = static_cast<int>(forest.size());
  const unsigned all = (1u << n) - 1;
  std::vector<double> length(std::size_t{1} << n, 0.0);
  auto bit = [n](int i) { return 1u << (n - 1 - i); };  // i counts from 0
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const TreeLine &a = forest[static_cast<std::size_t>(i)], &b = forest[static_cast<std::size_t>(j)];
      if (a.x == b.x && a.y == b.y) continue;
      // The side from a to b, with the fence's inside on its left, belongs
      // to a standing set when both stand and none of `bad` does: a tree
      // right of the line, or on it beyond the segment, or an earlier tree
      // on a or b (which would stand for that point instead).
      unsigned bad = 0;
      for (int k = 0; k < n; ++k) {
        if (k == i || k == j) continue;
        const TreeLine& c = forest[static_cast<std::size_t>(k)];
        if (c.x == a.x && c.y == a.y) {
          if (k < i) bad |= bit(k);
          continue;
        }
        if (c.x == b.x && c.y == b.y) {
          if (k < j) bad |= bit(k);
          continue;
        }
        long long turn = 1LL * (b.x - a.x) * (c.y - a.y) - 1LL * (b.y - a.y) * (c.x - a.x);
        long long along = 1LL * (a.x - c.x) * (b.x - c.x) + 1LL * (a.y - c.y) * (b.y - c.y);
        if (turn < 0 || (turn == 0 && along > 0)) bad |= bit(k);
      }
      // On one line both directions are sides: the fence goes out and back.
      long long dx = b.x - a.x, dy = b.y - a.y;
      double side = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      unsigned ends = bit(i) | bit(j), free = all & ~bad & ~ends;
      for (unsigned more = free;; more = (more - 1) & free) {
        length[all ^ (ends | more)] += side;
        if (more == 0) break;
      }
    }
  return length;
}

}  // namespace fence_lengths
