#include "tools/generator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "tools/solver.h"

namespace generator {

namespace {

using forest_text::maxCoordinate;
using forest_text::maxTrees;
using forest_text::maxValue;
using forest_text::maxWood;
using forest_text::TreeLine;

constexpr int M = maxCoordinate;

// splitmix64: a fixed sequence for every seed, the same on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in lo..hi (the bias of the remainder is below 2^-40 here).
  int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T>
  T pick(std::initializer_list<T> choices) {
    return choices.begin()[between(0, static_cast<int>(choices.size()) - 1)];
  }
  template <typename T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(between(0, static_cast<int>(i) - 1))]);
  }

 private:
  std::uint64_t state_;
};

int woodUpTo(Random& r, long long limit) { return r.between(0, static_cast<int>(std::clamp(limit, 0LL, 1LL * maxWood))); }

std::vector<TreeLine> scattered(Random& r, int n) {
  int size = r.pick({5, 30, 300, 3000, M});
  int valueLimit = r.pick({10, 100, 1000, maxValue});
  std::vector<TreeLine> trees;
  for (int i = 0; i < n; ++i)
    trees.push_back({r.between(-size, size), r.between(-size, size), r.between(0, valueLimit), woodUpTo(r, 3LL * size)});
  return trees;
}

// Most coordinates at the limits, the first tree at a corner of them.
std::vector<TreeLine> extreme(Random& r, int n) {
  auto coordinate = [&](bool limit) { return limit ? r.pick({-M, M}) : r.pick({-M, M, r.between(-M, M)}); };
  std::vector<TreeLine> trees;
  for (int i = 0; i < n; ++i) {
    int x = coordinate(i == 0), y = coordinate(i == 0);
    trees.push_back({x, y, r.pick({0, maxValue, r.between(0, maxValue)}), r.pick({0, maxWood, r.between(0, maxWood)})});
  }
  return trees;
}

// On one line through the origin's neighbourhood, in a direction that may
// be steep or of irrational length, coincident points allowed.
std::vector<TreeLine> line(Random& r, int n) {
  auto [dx, dy] = r.pick<std::pair<int, int>>({{1, 0}, {0, 1}, {1, 1}, {1, -1}, {3, 4}, {4, -3}, {2, 5}, {-7, 3}, {12, 5}});
  int step = std::max(std::abs(dx), std::abs(dy));
  int half = r.between(1, r.pick({5, 50, M / step}));
  long long span = 2LL * half * (std::abs(dx) + std::abs(dy));
  int valueLimit = r.pick({10, 1000});
  std::vector<TreeLine> trees;
  for (int i = 0; i < n; ++i) {
    int t = r.between(-half, half);
    trees.push_back({t * dx, t * dy, r.between(0, valueLimit), woodUpTo(r, 4 * span / n)});
  }
  return trees;
}

// Groups of trees at a few points: more trees than points.
std::vector<TreeLine> coincident(Random& r, int n) {
  int size = r.pick({3, 50, 5000});
  int count = r.between(1, std::max(1, n / 3));
  std::vector<std::pair<int, int>> points;
  while (static_cast<int>(points.size()) < count) {
    std::pair<int, int> p{r.between(-size, size), r.between(-size, size)};
    if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
  }
  std::vector<TreeLine> trees;
  for (int i = 0; i < n; ++i) {
    auto [x, y] = points[static_cast<std::size_t>(r.between(0, count - 1))];
    trees.push_back({x, y, r.between(0, 100), woodUpTo(r, 6LL * size)});
  }
  return trees;
}

// Every tree a corner of the hull: distinct points of a parabola.
std::vector<TreeLine> hull(Random& r, int n) {
  int reach = r.between(n, 100);
  int stretch = r.between(1, M / reach);
  std::set<int> used;
  std::vector<TreeLine> trees;
  bool flip = r.chance(50), swap = r.chance(50);
  long long extent = 2LL * reach * stretch + 1LL * reach * reach;
  while (static_cast<int>(trees.size()) < n) {
    int t = r.between(-reach, reach);
    if (!used.insert(t).second) continue;
    int x = t * stretch, y = t * t - reach * reach / 2;
    if (flip) y = -y;
    if (swap) std::swap(x, y);
    trees.push_back({x, y, r.between(0, 1000), woodUpTo(r, 4 * extent / n)});
  }
  return trees;
}

// The corners of a square and the other trees strictly inside it.
std::vector<TreeLine> inside(Random& r, int n) {
  int size = r.pick({10, 100, 1000, M});
  std::vector<TreeLine> trees;
  for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{-size, -size}, {size, -size}, {size, size}, {-size, size}})
    trees.push_back({x, y, r.between(0, 1000), woodUpTo(r, 2LL * size)});
  while (static_cast<int>(trees.size()) < n)
    trees.push_back({r.between(-size + 1, size - 1), r.between(-size + 1, size - 1), r.between(0, 1000),
                     woodUpTo(r, 3LL * size)});
  r.shuffle(trees);
  return trees;
}

// Values of one unit or two, and wood measured against the fence around the
// whole forest: any tree of two units gives enough wood, any two trees of
// one unit too, one tree of one unit as a rule not. The least value is then
// two units, with one tree or with two: the count decides. The trees of one
// unit come first, so a solution that takes the first cut of least value in
// the order of tree numbers takes a pair.
std::vector<TreeLine> ties(Random& r, int n) {
  for (;;) {
    int size = r.pick({10, 300, 1000});
    int unit = r.between(1, 50);
    int units = r.between(2, n - 1);
    std::vector<TreeLine> trees;
    for (int i = 0; i < n; ++i)
      trees.push_back({r.between(-size, size), r.between(-size, size), unit * (i < units ? 1 : 2), 0});
    long long whole = static_cast<long long>(std::ceil(fenceAround(trees)));  // at most 8 size
    for (TreeLine& t : trees)
      t.wood = t.value == unit ? r.between(static_cast<int>((whole + 1) / 2), static_cast<int>(whole * 6 / 10 + 1))
                               : r.between(static_cast<int>(whole), static_cast<int>(whole * 12 / 10));
    // Drawn again when one tree of one unit suffices after all.
    std::optional<Answer> best = solve(trees);
    if (best && best->value == 2 * unit) return trees;
  }
}

// Expensive trees whose fence has an integer length (a rectangle, a 3-4-5
// triangle or a segment of whole length, with trees inside or on its sides
// at lattice points), and cheap trees outside it whose wood adds up to
// exactly that length: cutting all the outside trees is the one optimum,
// and it leaves no wood over.
std::vector<TreeLine> exact(Random& r, int n) {
  std::vector<std::pair<int, int>> keep;  // the corners first
  long long length = 0;
  int x0 = r.between(-4000, 2000), y0 = r.between(-4000, 2000);
  // A segment needs 2 corners, a triangle 3 and a rectangle 4, and one tree
  // at least stands outside.
  int kind = r.between(0, n >= 5 ? 2 : n >= 4 ? 1 : 0);
  std::function<std::pair<int, int>()> another;  // one more tree of the fence's shape
  if (kind == 0) {  // a segment of whole length: twice its length
    auto [dx, dy] = r.pick<std::pair<int, int>>({{1, 0}, {0, 1}, {3, 4}, {-5, 12}, {8, -15}});
    int hyp = dx == 0 || dy == 0 ? 1 : dx * dx + dy * dy == 25 ? 5 : dx * dx + dy * dy == 169 ? 13 : 17;
    int k = r.between(1, 2000 / std::max(std::abs(dx), std::abs(dy)));
    keep = {{x0, y0}, {x0 + k * dx, y0 + k * dy}};
    length = 2LL * k * hyp;
    another = [&, dx, dy, k] {
      int j = r.between(0, k);
      return std::pair{x0 + j * dx, y0 + j * dy};
    };
  } else if (kind == 1) {  // a 3-4-5 right triangle
    int k = r.between(1, 400);
    keep = {{x0, y0}, {x0 + 3 * k, y0}, {x0, y0 + 4 * k}};
    length = 12LL * k;
    another = [&, k] {
      int j = r.between(0, k);
      switch (r.between(0, 3)) {
        case 0: return std::pair{x0 + r.between(0, 3 * k), y0};
        case 1: return std::pair{x0, y0 + r.between(0, 4 * k)};
        case 2: return std::pair{x0 + 3 * k - 3 * j, y0 + 4 * j};
        default: {
          int i = r.between(0, 3 * k), h = r.between(0, 4 * k);
          return 4 * i + 3 * h <= 12 * k ? std::pair{x0 + i, y0 + h} : std::pair{x0, y0};
        }
      }
    };
  } else {  // an axis-parallel rectangle
    int a = r.between(1, 2000), b = r.between(1, 2000);
    keep = {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + b}, {x0, y0 + b}};
    length = 2LL * (a + b);
    another = [&, a, b] { return std::pair{x0 + r.between(0, a), y0 + r.between(0, b)}; };
  }
  int minX = x0, maxX = x0, minY = y0, maxY = y0;
  for (auto [x, y] : keep) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  int corners = static_cast<int>(keep.size());
  int outside = r.between(1, n - corners);
  while (static_cast<int>(keep.size()) < n - outside) keep.push_back(another());

  std::vector<TreeLine> trees;
  for (auto [x, y] : keep) trees.push_back({x, y, r.between(500, 1000), r.between(0, 50)});
  // The wood of the outside trees: `length` split at random points.
  std::vector<int> splits = {0, static_cast<int>(length)};
  for (int i = 1; i < outside; ++i) splits.push_back(r.between(0, static_cast<int>(length)));
  std::sort(splits.begin(), splits.end());
  for (int i = 0; i < outside; ++i) {
    int x = r.between(-M, M), y = r.between(-M, M);
    switch (r.between(0, 3)) {  // beyond one side of the fence's box
      case 0: x = r.between(maxX + 1, M); break;
      case 1: x = r.between(-M, minX - 1); break;
      case 2: y = r.between(maxY + 1, M); break;
      default: y = r.between(-M, minY - 1); break;
    }
    trees.push_back({x, y, r.between(1, 20), splits[static_cast<std::size_t>(i + 1)] - splits[static_cast<std::size_t>(i)]});
  }
  r.shuffle(trees);
  return trees;
}

std::vector<TreeLine> single(Random& r, int) {
  return {{r.between(-M, M), r.between(-M, M), r.between(0, maxValue), r.between(0, maxWood)}};
}

using Maker = std::vector<TreeLine> (*)(Random&, int);

struct Entry {
  Family family;
  Maker make;
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {{"random", "trees scattered over a box of random size", 1, maxTrees, 2}, scattered},
      {{"extreme", "coordinates, values and wood at the limits", 1, maxTrees, 8}, extreme},
      {{"line", "all trees on one line", 2, maxTrees, 2}, line},
      {{"coincident", "trees in groups at a few points", 2, maxTrees, 2}, coincident},
      {{"hull", "every tree a corner of the fence", 3, maxTrees, 3}, hull},
      {{"inside", "a square's corners and the rest inside it", 5, maxTrees, 8}, inside},
      {{"ties", "values of one or two units: the count decides", 3, maxTrees, 6}, ties},
      {{"exact", "a fence of whole length equal to the wood cut", 3, maxTrees, 3}, exact},
      {{"single", "one tree", 1, 1, 1}, single},
      {{"largest", "14 trees scattered over a box of random size", maxTrees, maxTrees, maxTrees}, scattered},
  };
  return all;
}

}  // namespace

const std::vector<Family>& families() {
  static const std::vector<Family> all = [] {
    std::vector<Family> f;
    for (const Entry& e : entries()) f.push_back(e.family);
    return f;
  }();
  return all;
}

Generated generate(std::string_view name, std::uint64_t seed, int n) {
  const std::vector<Entry>& all = entries();
  auto entry = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.family.name == name; });
  if (entry == all.end()) return {{}, "unknown family " + std::string(name)};
  const Family& f = entry->family;
  if (n != 0 && (n < f.minTrees || n > f.maxTrees))
    return {{}, "family " + std::string(name) + " makes " + std::to_string(f.minTrees) + ".." +
                    std::to_string(f.maxTrees) + " trees, not " + std::to_string(n)};
  // Each family draws from a sequence of its own for the same seed.
  Random r(seed ^ (0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(entry - all.begin() + 1)));
  int size = n != 0 ? n : r.between(f.usualMin, f.maxTrees);
  // A forest with a near tie is drawn again from where the sequence stands.
  for (;;) {
    std::vector<TreeLine> trees = entry->make(r, size);
    if (!hasNearTie(trees, tieMargin)) return {trees, ""};
  }
}

}  // namespace generator
