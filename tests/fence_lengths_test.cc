#include "tools/fence_lengths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "fence/forest.h"
#include "fence/geometry.h"
#include "fence/judging.h"
#include "tools/solver.h"

namespace {

using forest_text::TreeLine;
using Trees = std::vector<TreeLine>;

// The forest into the checker's globals, and a cut (tree 1 as the highest
// bit) into its flags.
void load(const Trees& t) {
  fence::resetFence();
  fence::forest.treeCount = static_cast<std::int16_t>(t.size());
  for (std::size_t i = 0; i < t.size(); ++i)
    fence::forest.trees[i + 1] = {static_cast<std::int16_t>(t[i].x), static_cast<std::int16_t>(t[i].y),
                                  static_cast<std::int16_t>(t[i].wood), static_cast<std::int16_t>(t[i].value)};
}
void setCut(unsigned cut) {
  for (int i = 1; i <= fence::forest.treeCount; ++i)
    fence::forest.isCut[i] = (cut >> (fence::forest.treeCount - i)) & 1;
}

std::vector<int> cutList(unsigned cut, int n) {
  std::vector<int> list;
  for (int i = 1; i <= n; ++i)
    if ((cut >> (n - i)) & 1) list.push_back(i);
  return list;
}

// Forests of every kind that bends the geometry: points on a small grid
// (many collinear and coincident), few distinct points, all on one line,
// coordinates at the statement's limits and at the 16-bit ends, and wood
// near the fences so that cuts come near fitting.
Trees randomForest(std::mt19937& g, int n) {
  auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  int kind = draw(0, 4);
  Trees t;
  for (int i = 0; i < n; ++i) {
    TreeLine a;
    switch (kind) {
      case 0: a.x = draw(-3, 3), a.y = draw(-3, 3); break;
      case 1: a = i > 0 && draw(0, 1) ? t[static_cast<std::size_t>(draw(0, i - 1))] : TreeLine{draw(-50, 50), draw(-50, 50)}; break;
      case 2: {
        int k = draw(-1000, 1000);
        a.x = 7 * k, a.y = -3 * k + 5;
        break;
      }
      case 3: a.x = draw(0, 1) ? draw(-1, 1) * 10000 : draw(-10000, 10000), a.y = draw(-1, 1) * 10000; break;
      default: a.x = draw(0, 2) ? draw(-32768, 32767) : draw(0, 1) ? -32768 : 32767;
               a.y = draw(0, 2) ? draw(-32768, 32767) : draw(0, 1) ? -32768 : 32767;
    }
    a.value = draw(0, 100);
    a.wood = kind == 0 ? draw(0, 12) : draw(0, 1) ? draw(0, 20) : draw(0, 32767);
    t.push_back(a);
  }
  return t;
}

TEST(FenceLengths, AgreeWithTheCheckersGeometryOnEveryCut) {
  std::mt19937 g(20240611);
  double widest = 0;
  for (int round = 0; round < 400; ++round) {
    int n = round < 380 ? std::uniform_int_distribution<int>(1, 9)(g) : 14;
    Trees t = randomForest(g, n);
    std::vector<double> length = fence_lengths::ofEveryCut(t);
    ASSERT_EQ(length.size(), std::size_t{1} << n);
    load(t);
    for (unsigned cut = 0; cut < length.size(); ++cut) {
      setCut(cut);
      double exact = toDouble(fence::fenceLength());
      widest = std::max(widest, std::abs(length[cut] - exact));
      ASSERT_LT(std::abs(length[cut] - exact), fence_lengths::window) << "round " << round << " cut " << cut;
      // No side at all exactly when the checker finds fewer than two corners.
      ASSERT_EQ(length[cut] == 0, exact == 0) << "round " << round << " cut " << cut;
    }
  }
  // The window is generous: the two sums part by far less.
  EXPECT_LT(widest, fence_lengths::window / 100);
}

// The near ties and the nearest better cut against every cut measured with
// the checker's geometry, in the order of masks.
TEST(FenceLengths, NearTiesAndMissesAsEveryCutMeasuredExactlyFindsThem) {
  std::mt19937 g(7);
  int ties = 0;
  for (int round = 0; round < 1500; ++round) {
    int n = std::uniform_int_distribution<int>(1, 10)(g);
    Trees t = randomForest(g, n);
    load(t);
    std::optional<solver::NearCut> nearest;
    for (unsigned cut = 0; cut < (1u << n); ++cut) {
      setCut(cut);
      double gap = toDouble(absolute(fence::woodLeftOver()));
      if (gap != 0 && gap < (nearest ? nearest->gap : 1)) nearest = solver::NearCut{cutList(cut, n), gap};
    }
    std::optional<solver::NearCut> found = solver::nearestTie(t);
    ASSERT_EQ(found.has_value(), nearest.has_value()) << "round " << round;
    if (!nearest) continue;
    ++ties;
    EXPECT_EQ(found->cut, nearest->cut) << "round " << round;
    EXPECT_EQ(found->gap, nearest->gap) << "round " << round;
    // Just at the gap it is no near tie; just above it is one.
    EXPECT_FALSE(solver::hasNearTie(t, nearest->gap)) << "round " << round;
    EXPECT_TRUE(solver::hasNearTie(t, std::nextafter(nearest->gap, 2.0))) << "round " << round;
  }
  EXPECT_GT(ties, 150);
}

TEST(FenceLengths, TheNearestBetterCutAsEveryCutMeasuredExactlyFindsIt) {
  std::mt19937 g(11);
  int misses = 0;
  for (int round = 0; round < 400; ++round) {
    int n = std::uniform_int_distribution<int>(1, 10)(g);
    Trees t = randomForest(g, n);
    std::optional<solver::Margins> m = solver::solveWithMargins(t);
    if (!m) continue;
    load(t);
    std::optional<solver::NearCut> least;
    std::int32_t value = m->optimum.value, count = static_cast<std::int32_t>(m->optimum.cut.size());
    for (unsigned cut = 0; cut < (1u << n); ++cut) {
      setCut(cut);
      if (fence::cutValue() > value || (fence::cutValue() == value && fence::cutCount() >= count)) continue;
      double miss = -toDouble(fence::woodLeftOver());
      if (!least || miss < least->gap) least = solver::NearCut{cutList(cut, n), miss};
    }
    ASSERT_EQ(m->betterMiss.has_value(), least.has_value()) << "round " << round;
    if (!least) continue;
    ++misses;
    EXPECT_EQ(m->betterMiss->cut, least->cut) << "round " << round;
    EXPECT_EQ(m->betterMiss->gap, least->gap) << "round " << round;
  }
  EXPECT_GT(misses, 200);
}

}  // namespace
