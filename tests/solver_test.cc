#include "tools/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using forest_text::TreeLine;

// An independent fence: the monotone chain hull of the distinct standing
// points, its perimeter walked once around (a segment's hull is both ends,
// so it counts twice).
long double hullPerimeter(std::vector<std::pair<long long, long long>> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 2) return 0.0L;
  auto turn = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<long long, long long>> hull;
  for (int pass = 0; pass < 2; ++pass) {
    std::size_t start = hull.size();
    for (std::size_t i = 0; i < p.size(); ++i) {
      auto q = pass == 0 ? p[i] : p[p.size() - 1 - i];
      while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), q) <= 0) hull.pop_back();
      hull.push_back(q);
    }
    hull.pop_back();  // the last point starts the other chain
  }
  long double sum = 0.0L;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    auto a = hull[i], b = hull[(i + 1) % hull.size()];
    long double dx = static_cast<long double>(a.first - b.first), dy = static_cast<long double>(a.second - b.second);
    sum += sqrtl(dx * dx + dy * dy);
  }
  return sum;
}

struct Best {
  bool found = false;
  long long value = 0;
  int count = 0;
  std::vector<int> cut;
  long double extra = 0;
};

// Every cut, in order of tree numbers; the best by value, count and then
// the ascending list.
Best bruteForce(const std::vector<TreeLine>& forest) {
  const int n = static_cast<int>(forest.size());
  Best best;
  for (unsigned m = 0; m < (1u << n); ++m) {
    long long value = 0, wood = 0;
    std::vector<int> cut;
    std::vector<std::pair<long long, long long>> standing;
    for (int i = 0; i < n; ++i) {
      const TreeLine& tree = forest[static_cast<std::size_t>(i)];
      if (m >> i & 1) {
        value += tree.value;
        wood += tree.wood;
        cut.push_back(i + 1);
      } else {
        standing.emplace_back(tree.x, tree.y);
      }
    }
    long double fence = hullPerimeter(standing);
    if (fence > static_cast<long double>(wood)) continue;
    int count = static_cast<int>(cut.size());
    if (best.found && std::tie(best.value, best.count, best.cut) <= std::tie(value, count, cut)) continue;
    best = {true, value, count, cut, static_cast<long double>(wood) - fence};
  }
  return best;
}

// Forests whose points crowd a small box, so that lines, coincident trees,
// equal values and fences that just fit are common.
std::vector<TreeLine> randomForest(std::mt19937& rng, int n, int box, int values, int wood) {
  std::uniform_int_distribution<int> coordinate(-box, box), value(0, values), woodOf(0, wood);
  std::vector<TreeLine> forest;
  for (int i = 0; i < n; ++i) forest.push_back({coordinate(rng), coordinate(rng), value(rng), woodOf(rng)});
  return forest;
}

void expectSameAsBruteForce(const std::vector<TreeLine>& forest, solver::Search search = {}) {
  Best expected = bruteForce(forest);
  std::optional<solver::Answer> answer = solve(forest, search);
  ASSERT_EQ(answer.has_value(), expected.found) << forest_text::format(forest);
  if (!answer) return;
  EXPECT_EQ(answer->value, expected.value) << forest_text::format(forest);
  EXPECT_EQ(static_cast<int>(answer->cut.size()), expected.count) << forest_text::format(forest);
  EXPECT_EQ(answer->cut, expected.cut) << forest_text::format(forest);
  EXPECT_NEAR(answer->extraWood, static_cast<double>(expected.extra), 1e-9)
      << forest_text::format(forest);
}

TEST(Solve, MatchesBruteForceOnSmallForests) {
  std::mt19937 rng(20261222);
  for (std::size_t round = 0; round < 4000; ++round) {
    int n = std::uniform_int_distribution<int>(0, 9)(rng);
    int box = std::array{1, 2, 3, 10, 1000}[round % 5];
    int values = std::array{0, 1, 3, 100}[round / 5 % 4];
    int wood = std::array{0, 4, 20, 100, 5000}[round / 20 % 5];
    expectSameAsBruteForce(randomForest(rng, n, box, values, wood));
    if (HasFailure()) return;
  }
}

TEST(Solve, MatchesBruteForceOnFourteenTrees) {
  std::mt19937 rng(14);
  for (std::size_t round = 0; round < 60; ++round) {
    int box = std::array{2, 10, 10000}[round % 3];
    int values = std::array{1, 1000}[round / 3 % 2];
    int wood = std::min(std::array{4 * box, 8 * box, 10000}[round / 6 % 3], 10000);
    expectSameAsBruteForce(randomForest(rng, 14, box, values, wood));
    if (HasFailure()) return;
  }
}

TEST(Solve, MatchesBruteForceAtTheSixteenBitLimits) {
  // Beyond the statement's limits, where coordinate differences exceed 16
  // bits and values and wood may be negative: still the true optimum. With
  // 14 trees and wood mostly negative, most cuts pass the bounding box test
  // and fail, so the search takes many passes.
  std::mt19937 rng(16);
  std::uniform_int_distribution<int> any(-32768, 32767), wood(-1000, 32767), little(-2000, 300);
  for (int round = 0; round < 310; ++round) {
    std::vector<TreeLine> forest;
    bool large = round >= 300;
    int n = large ? 14 : 1 + round % 8;
    for (int i = 0; i < n; ++i) forest.push_back({any(rng), any(rng), any(rng), large ? little(rng) : wood(rng)});
    expectSameAsBruteForce(forest);
    if (HasFailure()) return;
  }
}

TEST(Solve, TheSameWhereverTheSearchChangesOver) {
  // The passes take over after each number of cuts tested best first, and
  // keep few cuts each, so that the answer falls on every boundary.
  std::mt19937 rng(7);
  for (int round = 0; round < 150; ++round) {
    std::vector<TreeLine> forest = randomForest(rng, 6 + round % 4, 3 + round % 7, 4, 12);
    if (round % 3 == 0)
      for (TreeLine& t : forest) t.value -= 2;  // negative values: passes alone
    for (int bestFirst = 0; bestFirst <= 40; bestFirst += 1 + bestFirst / 8)
      for (std::size_t window : {1u, 2u, 3u, 7u}) expectSameAsBruteForce(forest, {bestFirst, window});
    if (HasFailure()) return;
  }
}

TEST(Solve, EdgeCases) {
  struct Case {
    const char* what;
    std::vector<TreeLine> forest;
    std::vector<int> cut;
    long double extra;
  };
  const std::vector<Case> cases = {
      {"no tree", {}, {}, 0.0L},
      {"one tree needs no fence", {{5, 5, 7, 3}}, {}, 0.0L},
      {"the example of two trees", {{0, 0, 7, 3}, {3, 4, 1, 10}}, {2}, 10.0L},
      {"a fence that just fits", {{0, 0, 1, 0}, {3, 0, 1, 0}, {0, 4, 1, 0}, {9, 9, 1, 12}}, {4}, 0.0L},
      {"two trees on a line are fenced out and back",
       {{0, 0, 5, 0}, {10, 0, 5, 0}, {20, 0, 1, 19}}, {1, 3}, 19.0L},
      {"coincident trees stand until both are cut",
       {{0, 0, 9, 0}, {4, 0, 9, 0}, {0, 3, 9, 0}, {50, 50, 1, 20}, {50, 50, 1, 20}}, {4, 5}, 28.0L},
      {"equal values: the fewer trees", {{0, 0, 2, 0}, {10, 0, 1, 10}, {20, 0, 1, 10}, {5, 0, 2, 40}}, {4}, 0.0L},
      {"equal value and count: the smaller list",
       {{0, 0, 1, 5}, {0, 0, 1, 5}, {0, 0, 1, 5}, {1, 0, 9, 0}}, {1}, 3.0L},
      {"zero value trees are still counted", {{0, 0, 0, 100}, {1, 0, 0, 100}, {0, 1, 0, 100}}, {1}, 97.171572875253809902L},
  };
  for (const Case& c : cases) {
    std::optional<solver::Answer> answer = solver::solve(c.forest);
    ASSERT_TRUE(answer.has_value()) << c.what;
    EXPECT_EQ(answer->cut, c.cut) << c.what;
    EXPECT_NEAR(answer->extraWood, static_cast<double>(c.extra), 1e-12) << c.what;
  }
}

TEST(Solve, NothingWhenNoCutCanBeFenced) {
  EXPECT_FALSE(solver::solve({{0, 0, 1, -1}, {1, 0, 1, -1}}).has_value());
  EXPECT_TRUE(solver::solve({{0, 0, 1, -1}, {0, 0, 1, -1}}).has_value());  // nothing cut, nothing to fence
}

TEST(FormatAnswer, TheContestantsFormat) {
  EXPECT_EQ(solver::formatAnswer({{2, 5, 7, 8}, 10, 1.3353377319}),
            "Cut these trees: 2 5 7 8\nExtra wood: 1.335337732\n");
  EXPECT_EQ(solver::formatAnswer({{}, 0, 0.0}), "Cut these trees:\nExtra wood: 0.000000000\n");
  EXPECT_EQ(solver::formatAnswer({{14}, 1, 29860.0}), "Cut these trees: 14\nExtra wood: 29860.000000000\n");
}

TEST(HasNearTie, OnlyWithinTheMarginAndNotEqual) {
  // Trees 2 and 3 at (0, 0) and (1, 1): with tree 1 cut, the fence is
  // 2 sqrt(2) = 2.828427...; wood 3 is 0.17 away.
  std::vector<TreeLine> forest = {{5, 0, 1, 3}, {0, 0, 100, 0}, {1, 1, 100, 0}};
  EXPECT_FALSE(solver::hasNearTie(forest, 0.1));
  EXPECT_TRUE(solver::hasNearTie(forest, 0.2));
  // An exact fit is no near tie: 3-4-5 with wood 12.
  EXPECT_FALSE(solver::hasNearTie({{0, 0, 9, 0}, {3, 0, 9, 0}, {0, 4, 9, 0}, {7, 7, 1, 12}}, 0.5));
}

}  // namespace
