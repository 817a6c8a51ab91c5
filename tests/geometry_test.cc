/*
 * Checks the fence length around the standing trees, and the corner list and sides behind it,
 * against fixed cases and two independent models. The code under test works on shared global
 * state: fenceOf fills fence::forest, fenceLength measures it, and the tests then read the results
 * from fence::corners and through isSide. So fenceOf has to run before either of those is looked
 * at, and each call replaces the forest of the one before. The random tests use fixed seeds and
 * compare against a monotone chain hull or against the corner rule spelled out tree by tree.
 */
#include "fence/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "tests/real_support.h"

namespace {

// A tree as a test writes it: plain int coordinates, so that sums and negations in the tests do
// not wrap, and standing unless the third value says otherwise.
struct Spot { int x, y; bool cut = false; };

// Puts the trees into the forest, in order, and measures the fence.
long double fenceOf(const std::vector<Spot>& spots) {
  fence::forest.treeCount = static_cast<std::int16_t>(spots.size());
  // Clears every flag, not just those in use, so that no cut from an earlier call survives. Trees
  // are numbered from 1, hence the i + 1 below.
  for (int i = 1; i <= fence::maxTrees; ++i) fence::forest.isCut[i] = false;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    fence::forest.trees[i + 1] =
        fence::Tree{static_cast<std::int16_t>(spots[i].x), static_cast<std::int16_t>(spots[i].y), 0, 0};
    fence::forest.isCut[i + 1] = spots[i].cut;
  }
  return toLongDouble(fence::fenceLength());
}

using Corner = std::pair<long long, long long>;

// An independent hull: the monotone chain of the standing points, without
// points inside a side; a segment's hull is both ends, there and back.
std::vector<Corner> hullOf(const std::vector<Spot>& spots) {
  // Pairs of long long: differences reach 65535, and a product of two of them, about 4.29e9, no
  // longer fits 32 bits.
  std::vector<Corner> p;
  for (const Spot& s : spots)
    if (!s.cut) p.emplace_back(s.x, s.y);
  std::sort(p.begin(), p.end());
  // Coincident trees would give zero turns and zero-length sides, so each point is kept once;
  // unique needs the sort above to bring equals together.
  p.erase(std::unique(p.begin(), p.end()), p.end());
  auto turn = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  if (p.size() < 2) return p;
  std::vector<Corner> hull(2 * p.size());
  // k is the number of points on the hull so far. The first pass builds the lower chain from left
  // to right; a turn of zero or less drops the middle point, which also removes points inside a
  // side.
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // The way back starts at the last point but one, as the last already ends the lower chain. The
  // bound lower = k + 1 keeps that end from being popped. For two points A and B the lower chain
  // is A, B, the way back adds A, and the resize leaves A, B.
  for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  hull.resize(k - 1);  // the last is the first again
  return hull;
}

// Its perimeter.
long double hullPerimeter(const std::vector<Spot>& spots) {
  std::vector<Corner> hull = hullOf(spots);
  auto length = [](Corner a, Corner b) {
    long double dx = static_cast<long double>(a.first - b.first), dy = static_cast<long double>(a.second - b.second);
    return sqrtl(dx * dx + dy * dy);
  };
  // With no point or a single one there is no side to sum.
  if (hull.size() < 2) return 0.0L;
  long double sum = 0.0L;
  for (std::size_t i = 0; i < hull.size(); ++i) sum += length(hull[i], hull[(i + 1) % hull.size()]);
  return sum;  // a segment's hull is both ends: twice its length
}

}  // namespace

TEST(Cross, SignTellsTheTurn) {
  // With y pointing up, a left turn is positive and a right turn negative; collinear points, and a
  // first point equal to the second, give zero.
  EXPECT_GT(fence::cross({0, 0}, {1, 0}, {0, 1}), 0);
  EXPECT_LT(fence::cross({0, 0}, {1, 0}, {0, -1}), 0);
  EXPECT_EQ(fence::cross({0, 0}, {1, 1}, {5, 5}), 0);
  EXPECT_EQ(fence::cross({3, 3}, {3, 3}, {7, 1}), 0);
  // Exact across the whole 16-bit range.
  EXPECT_EQ(fence::cross({-32768, -32768}, {32767, -32768}, {-32768, 32767}), 65535LL * 65535LL);
}

TEST(LiesBetween, OnlyStrictlyInside) {
  // The middle argument is the one asked about, and either end counts as outside. The points here
  // are all collinear; the corner rule further down pairs this test with cross being zero.
  EXPECT_TRUE(fence::liesBetween({0, 0}, {1, 0}, {2, 0}));
  EXPECT_FALSE(fence::liesBetween({0, 0}, {0, 0}, {2, 0}));
  EXPECT_FALSE(fence::liesBetween({0, 0}, {2, 0}, {2, 0}));
  EXPECT_FALSE(fence::liesBetween({0, 0}, {3, 0}, {2, 0}));
  EXPECT_TRUE(fence::liesBetween({-32768, 0}, {0, 0}, {32767, 0}));
}

TEST(FenceLength, EdgeCases) {
  // The lengths with roots, computed as fenceLength sums them.
  const long double withRoot26 = toLongDouble(realOf(2) + twice(squareRootOf(26)));
  // The triangle (0,0), (4,0), (0,4) has two sides of 4 and one of root 32, which is 4 times root
  // 2, written as two doublings. Root 26 above is the side from (0,0) to (1,5), since 1 + 25 = 26.
  const long double withRoot2 = toLongDouble(realOf(8) + twice(twice(squareRootOf(2))));
  struct Case { const char* what; std::vector<Spot> spots; long double length; };
  std::vector<Case> cases = {
      {"no tree", {}, 0.0L},
      {"every tree cut", {{0, 0, true}, {3, 4, true}}, 0.0L},
      {"one standing tree", {{0, 0}, {3, 4, true}}, 0.0L},
      {"three trees at one point", {{5, 5}, {5, 5}, {5, 5}}, 0.0L},
      {"two trees", {{0, 0}, {3, 4}}, 10.0L},
      {"middle tree numbered first", {{1, 0}, {0, 0}, {2, 0}}, 4.0L},
      {"middle tree numbered last", {{0, 0}, {2, 0}, {1, 0}}, 4.0L},
      {"right triangle", {{0, 0}, {3, 0}, {0, 4}}, 12.0L},
      {"tree inside a side", {{1, 0}, {0, 0}, {2, 0}, {1, 5}}, withRoot26},
      {"square with its centre", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, 8.0L},
      {"corner inside the hull", {{0, 0}, {4, 0}, {0, 4}, {1, 1}}, withRoot2},
      {"two trees at one corner", {{0, 0}, {0, 0}, {4, 0}, {0, 3}}, 12.0L},
      {"the first of them cut", {{0, 0, true}, {0, 0}, {4, 0}, {0, 3}}, 12.0L},
      {"a cut tree far away", {{0, 0}, {3, 0}, {0, 4}, {9, 9, true}}, 12.0L},
      {"differences beyond 32767", {{-20000, 0}, {20000, 0}}, 80000.0L},
      {"the whole range", {{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}}, 4 * 65535.0L},
  };
  // The comparison is exact, so the expected values must come from the same arithmetic or be whole
  // numbers.
  for (const Case& c : cases) EXPECT_EQ(fenceOf(c.spots), c.length) << c.what;
  // A negative count leaves no tree to visit and so gives no fence, though the trees of the last
  // case are still in the array.
  fence::forest.treeCount = -5;
  EXPECT_EQ(toLongDouble(fence::fenceLength()), 0.0L);
}

TEST(FenceLength, CornersAreStandingDistinctAndAscending) {
  // Tree 1 lies between trees 2 and 3, tree 4 repeats the point of tree 2, and tree 6 is cut,
  // which leaves 2, 3 and 5.
  fenceOf({{1, 0}, {0, 0}, {2, 0}, {0, 0}, {1, 5}, {7, 7, true}});
  ASSERT_EQ(fence::corners.count, 3);
  EXPECT_EQ(fence::corners.at[1], 2);
  EXPECT_EQ(fence::corners.at[2], 3);
  EXPECT_EQ(fence::corners.at[3], 5);
}

TEST(FenceLength, MatchesAnIndependentHullOnRandomForests) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    // Small grids give coincident and collinear trees; the full range gives
    // differences beyond 16 bits.
    int span = round % 3 == 0 ? 3 : round % 3 == 1 ? 40 : 32767;
    std::uniform_int_distribution<int> coordinate(round % 3 == 2 ? -32768 : 0, span);
    std::uniform_int_distribution<int> count(0, fence::maxTrees);
    std::vector<Spot> spots(static_cast<std::size_t>(count(random)));
    // Braces evaluate from left to right, so the draws are taken in a fixed order: x, y, then a
    // one in four chance of being cut.
    for (Spot& s : spots) s = {coordinate(random), coordinate(random), random() % 4 == 0};
    if (round % 5 == 0)  // all on one line, a slanted or a level one
      for (Spot& s : spots) {
        // Negating -32768 gives 32768, which does not fit the 16-bit coordinate, so x stops at
        // -32767.
        s.x = std::max(s.x, -32767);
        s.y = round % 2 == 0 ? -s.x : span / 2;
      }
    long double expected = hullPerimeter(spots);
    long double actual = fenceOf(spots);
    // The two sums may add their roots in different orders, so they agree only up to rounding. The
    // 1 in the bound keeps it above zero when the expected length is zero.
    ASSERT_LE(fabsl(actual - expected), 1e-15L * (1 + expected)) << "round " << round;
  }
}

TEST(IsSide, TheSidesAreTheEdgesOfAnIndependentHull) {
  std::mt19937 random(20261223);
  int polygons = 0;
  for (int round = 0; round < 5000; ++round) {
    int span = round % 2 == 0 ? 6 : 32767;
    std::uniform_int_distribution<int> coordinate(round % 2 == 0 ? 0 : -32768, span);
    // Between 3 and maxTrees trees, as fewer than three cannot form a polygon.
    std::vector<Spot> spots(static_cast<std::size_t>(3 + random() % (fence::maxTrees - 2)));
    for (Spot& s : spots) s = {coordinate(random), coordinate(random), random() % 4 == 0};
    std::vector<Corner> hull = hullOf(spots);
    fenceOf(spots);
    // Nothing, a point or a segment has no polygon sides to compare.
    if (hull.size() < 3) continue;
    ++polygons;
    // Each side is stored with its lesser end first, so that direction does not matter. The minmax
    // results hold references and are inserted within the same expression, while the temporaries
    // they refer to still live.
    std::set<std::pair<Corner, Corner>> expected, sides;
    for (std::size_t i = 0; i < hull.size(); ++i)
      expected.insert(std::minmax(hull[i], hull[(i + 1) % hull.size()]));
    // A position counts along the corner list and leads to a tree number, which in turn leads to
    // the point.
    auto at = [](int position) {
      const fence::Tree& t = fence::forest.trees[fence::corners.at[position]];
      return Corner{t.x, t.y};
    };
    // The list can also hold trees inside the hull, such as (1,1) in the triangle (0,0), (4,0),
    // (0,4), so isSide has to refuse the pairs that involve them.
    for (int p = 1; p <= fence::corners.count; ++p)
      for (int q = 1; q < p; ++q)
        if (fence::isSide(p, q)) sides.insert(std::minmax(at(p), at(q)));
    ASSERT_EQ(sides, expected) << "round " << round;
  }
  // Keeps the test from passing on skipped rounds alone.
  EXPECT_GT(polygons, 1000);
}

// The corner list is the rule itself, tree by tree: a standing tree is passed
// over when an earlier standing tree shares its point or it lies strictly
// inside the segment of two other standing trees; the rest, ascending.
TEST(FenceLength, CornersAreExactlyTheTreesTheRuleKeeps) {
  std::mt19937 random(20261225);
  for (int round = 0; round < 20000; ++round) {
    int span = round % 3 == 0 ? 2 : round % 3 == 1 ? 8 : 32767;
    std::uniform_int_distribution<int> coordinate(round % 3 == 2 ? -32768 : 0, span);
    std::vector<Spot> spots(static_cast<std::size_t>(random() % (fence::maxTrees + 1)));
    for (Spot& s : spots) s = {coordinate(random), coordinate(random), random() % 5 == 0};
    fenceOf(spots);
    std::vector<std::size_t> expected;
    const std::size_t n = spots.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (spots[i].cut) continue;
      fence::Point p{spots[i].x, spots[i].y};
      bool passed = false;
      for (std::size_t j = 0; j < n && !passed; ++j) {
        if (j == i || spots[j].cut) continue;
        fence::Point a{spots[j].x, spots[j].y};
        // Only an earlier tree counts, so the first of several at one point stays in the list.
        if (j < i && a.x == p.x && a.y == p.y) passed = true;
        for (std::size_t k = 0; k < n && !passed; ++k) {
          if (k == i || k == j || spots[k].cut) continue;
          fence::Point b{spots[k].x, spots[k].y};
          // The loop ends once passed is true, so this assignment cannot undo an earlier hit.
          passed = fence::cross(p, a, b) == 0 && fence::liesBetween(a, p, b);
        }
      }
      if (!passed) expected.push_back(i + 1);
    }
    // Entry 0 is not part of the list; the corners start at 1.
    std::vector<std::size_t> actual(fence::corners.at + 1, fence::corners.at + 1 + fence::corners.count);
    ASSERT_EQ(actual, expected) << "round " << round;
  }
}
