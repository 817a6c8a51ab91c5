#include "tools/generator.h"

#include <algorithm>
#include <climits>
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
// Thrown by Random past its budget of draws: twenty times what any family
// took for a forest (under ten thousand draws over 60,000 forests), so that
// a family whose forests never meet their tests (as with a wrong geometry)
// fails within a fraction of a second instead of drawing for ever.
struct OutOfDraws {};

class Random {
 public:
  static constexpr std::uint64_t budget = 200'000;

  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    if (++draws_ > budget) throw OutOfDraws{};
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
  std::uint64_t draws_ = 0;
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
    long long whole = static_cast<long long>(std::ceil(solver::fenceAround(trees)));  // at most 8 size
    for (TreeLine& t : trees)
      t.wood = t.value == unit ? r.between(static_cast<int>((whole + 1) / 2), static_cast<int>(whole * 6 / 10 + 1))
                               : r.between(static_cast<int>(whole), static_cast<int>(whole * 12 / 10));
    // Drawn again when one tree of one unit suffices after all.
    std::optional<solver::Answer> best = solver::solve(trees);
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

// A parallelogram of expensive trees whose fence, 2 (|u| + |w|), lies just
// above a whole number (`above`) or just below one, by 1.5e-6 to 0.1: a
// margin drawn on a logarithmic scale, and the window from it to twice it.
// The side vectors are paired from two pools of random vectors, as many as
// the margin needs for some pair to come that near.
struct Parallelogram {
  std::vector<TreeLine> corners;  // in order around it
  long long wood;                 // the whole number next to the fence's length
};

Parallelogram nearWhole(Random& r, int reach, bool above) {
  double margin = 1.5e-6 * std::pow(0.05 / 1.5e-6, r.between(0, 1000000) / 1e6);
  // The pools hold k vectors each: about 9 pairs in a window of one margin.
  std::size_t k = static_cast<std::size_t>(std::clamp(3 / std::sqrt(margin), 4.0, 3000.0));
  using Vector = std::pair<int, int>;
  for (;;) {
    auto pool = [&] {
      std::vector<std::pair<double, Vector>> v;
      while (v.size() < k) {
        int x = r.between(-reach, reach), y = r.between(-reach, reach);
        if (x == 0 && y == 0) continue;
        double twice = 2 * std::sqrt(1.0 * x * x + 1.0 * y * y);
        v.push_back({twice - std::floor(twice), {x, y}});
      }
      std::sort(v.begin(), v.end());
      return v;
    };
    auto us = pool(), ws = pool();
    for (const auto& [fu, u] : us) {
      // The fractions of w that bring the sum into [margin, 2 margin] above
      // a whole number, or as far below one.
      double lo = above ? margin - fu : 1 - 2 * margin - fu;
      if (lo < 0) lo += 1;
      double hi = lo + margin;
      auto from = std::lower_bound(ws.begin(), ws.end(), std::pair{lo, Vector{INT_MIN, INT_MIN}});
      for (auto it = from; it != ws.end() && it->first <= hi; ++it) {
        auto [ux, uy] = u;
        auto [wx, wy] = it->second;
        // Not too flat, so that trees fit inside.
        double area = std::abs(1.0 * ux * wy - 1.0 * uy * wx);
        if (area < 0.3 * std::hypot(ux, uy) * std::hypot(wx, wy)) continue;
        double length = 2 * (std::hypot(ux, uy) + std::hypot(wx, wy));
        int minX = std::min({0, ux, wx, ux + wx}), maxX = std::max({0, ux, wx, ux + wx});
        int minY = std::min({0, uy, wy, uy + wy}), maxY = std::max({0, uy, wy, uy + wy});
        int x0 = r.between(-M - minX, M - maxX), y0 = r.between(-M - minY, M - maxY);
        Parallelogram p;
        for (auto [x, y] : {Vector{0, 0}, u, Vector{ux + wx, uy + wy}, it->second})
          p.corners.push_back({x0 + x, y0 + y, r.between(5000, maxValue), r.between(0, 20)});
        p.wood = static_cast<long long>(above ? std::floor(length) : std::ceil(length));
        return p;
      }
    }
  }
}

// Where (x, y) lies against the convex polygon of the corners in their
// order: strictly inside 1, on its border 0, outside -1.
int sideOf(const std::vector<TreeLine>& polygon, int x, int y) {
  bool left = false, right = false, border = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TreeLine &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
    long long c = 1LL * (b.x - a.x) * (y - a.y) - 1LL * (b.y - a.y) * (x - a.x);
    left = left || c > 0;
    right = right || c < 0;
    border = border || c == 0;
  }
  if (left && right) return -1;
  return border ? 0 : 1;
}

// `wood` split into `parts` whole amounts, each from 1 to maxWood.
std::vector<int> split(Random& r, long long wood, int parts) {
  std::vector<int> amounts(static_cast<std::size_t>(parts), static_cast<int>(wood / parts));
  for (long long i = 0; i < wood % parts; ++i) amounts[static_cast<std::size_t>(i)] += 1;
  for (int moves = 0; moves < 4 * parts; ++moves) {
    int& from = amounts[static_cast<std::size_t>(r.between(0, parts - 1))];
    int& to = amounts[static_cast<std::size_t>(r.between(0, parts - 1))];
    if (&from == &to) continue;
    int amount = r.between(0, std::max(0, std::min(from - 1, maxWood - to)));
    from -= amount;
    to += amount;
  }
  return amounts;
}

// The parallelogram's corners, one to three trees inside it, and cheap trees
// outside it whose wood adds up to the whole number next to its fence: cut
// all, they leave the parallelogram standing with wood just short of its
// fence (`above`: a near miss; the optimum cuts a tree inside as well) or
// just enough (the optimum, a near fit). Every cut of a corner or of a tree
// inside is worth more than all the outside trees. With `countDecides`, one
// tree inside is worth nothing and has one unit of wood, and no outside tree
// less: the optimum then cuts it with the outside trees, at the value of the
// near miss with one tree more.
std::vector<TreeLine> nearParallelogram(Random& r, int n, bool above, bool countDecides) {
  int inner = r.between(1, std::max(1, std::min(3, n - 6)));
  int outer = n - 4 - inner;
  // The fence is at most 8 reach: the outside trees' wood must cover it.
  int reach = static_cast<int>(std::min<long long>(M / 2, (1LL * maxWood * outer - 1) / 8));
  if (r.chance(30)) reach = r.between(std::max(20, reach / 20), reach);
  Parallelogram p = nearWhole(r, reach, above);
  std::vector<TreeLine> trees = p.corners;
  int minX = M, maxX = -M, minY = M, maxY = -M;
  for (const TreeLine& t : p.corners) {
    minX = std::min(minX, t.x), maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y), maxY = std::max(maxY, t.y);
  }
  int outerValue = 0;
  std::vector<TreeLine> outerTrees;
  for (int amount : split(r, p.wood, outer)) {
    int x, y;
    do {
      x = r.between(-M, M), y = r.between(-M, M);
    } while (sideOf(p.corners, x, y) >= 0);
    outerTrees.push_back({x, y, r.between(1, 100), amount});
    outerValue += outerTrees.back().value;
  }
  for (int i = 0; i < inner; ++i) {
    int x = p.corners[0].x, y = p.corners[0].y;  // on a corner when nothing inside turns up
    for (int tries = 0; tries < 100; ++tries) {
      int tx = r.between(minX, maxX), ty = r.between(minY, maxY);
      if (sideOf(p.corners, tx, ty) > 0) {
        x = tx, y = ty;
        break;
      }
    }
    if (countDecides && i == 0) trees.push_back({x, y, 0, 1});
    else trees.push_back({x, y, r.between(outerValue + 1, 4000), r.between(1, maxWood)});
  }
  trees.insert(trees.end(), outerTrees.begin(), outerTrees.end());
  r.shuffle(trees);
  return trees;
}

std::vector<TreeLine> nearMiss(Random& r, int n) { return nearParallelogram(r, n, true, r.chance(30)); }
std::vector<TreeLine> nearFit(Random& r, int n) { return nearParallelogram(r, n, false, false); }

std::vector<TreeLine> single(Random& r, int) {
  return {{r.between(-M, M), r.between(-M, M), r.between(0, maxValue), r.between(0, maxWood)}};
}

using Maker = std::vector<TreeLine> (*)(Random&, int);

// FNV-1a of the family's name, then mixed: the start of its sequence.
std::uint64_t streamOf(std::string_view name) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return Random(h).next();
}

struct Entry {
  Family family;
  Maker make;
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {{"random", "trees scattered over a box of random size",
        "the general case, checked against the reference solution", 1, maxTrees, 2},
       scattered},
      {{"extreme", "coordinates, values and wood at the limits",
        "overflow in sums and products at the limits of the input", 1, maxTrees, 8},
       extreme},
      {{"line", "all trees on one line",
        "a fence around trees on one line, which goes out and back (twice the outer distance)", 2, maxTrees, 2},
       line},
      {{"coincident", "trees in groups at a few points",
        "trees at one point, which make one corner and may be cut apart", 2, maxTrees, 2},
       coincident},
      {{"hull", "every tree a corner of the fence", "every standing tree a corner: a hull that drops or repeats a corner",
        3, maxTrees, 3},
       hull},
      {{"inside", "a square's corners and the rest inside it",
        "trees inside the fence, which add nothing to its length", 5, maxTrees, 8},
       inside},
      {{"ties", "values of one or two units: the count decides",
        "the count of trees that decides between cuts of equal value", 3, maxTrees, 6},
       ties},
      {{"exact", "a fence of whole length equal to the wood cut",
        "wood exactly equal to the fence, where a strict comparison or a slack fails", 3, maxTrees, 3},
       exact},
      {{"single", "one tree", "the smallest forest: nothing needs to be cut", 1, 1, 1}, single},
      {{"largest", "14 trees scattered over a box of random size",
        "the most trees, for the time of a search over every cut", maxTrees, maxTrees, maxTrees},
       scattered},
      {{"near-miss", "a better cut misses its fence by 1.5e-6 to 0.1",
        "a cut better than the optimum that a fence measured with a slack or in low precision lets fit", 6,
        maxTrees, 8},
       nearMiss},
      {{"near-fit", "the optimum fits its fence by 1.5e-6 to 0.1",
        "an optimum with little wood to spare, which a fence measured too long or in low precision refuses", 6,
        maxTrees, 8},
       nearFit},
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
  // Each family draws from a sequence of its own for the same seed, fixed by
  // its name alone, so that adding a family changes no other's tests.
  Random r(seed ^ streamOf(name));
  int size = n != 0 ? n : r.between(f.usualMin, f.maxTrees);
  // A forest with a near tie is drawn again from where the sequence stands.
  try {
    for (;;) {
      std::vector<TreeLine> trees = entry->make(r, size);
      if (!solver::hasNearTie(trees, forest_text::promisedGap)) return {trees, ""};
    }
  } catch (const OutOfDraws&) {
    return {{}, "family " + std::string(name) + " found no forest of " + std::to_string(size) + " trees for seed " +
                    std::to_string(seed) + " in " + std::to_string(Random::budget) + " draws"};
  }
}

}  // namespace generator
