#include "tools/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "tools/solver.h"

namespace {

using forest_text::promisedGap;
using forest_text::TreeLine;
using Trees = std::vector<TreeLine>;

long long turn(const TreeLine& o, const TreeLine& a, const TreeLine& b) {
  return 1LL * (a.x - o.x) * (b.y - o.y) - 1LL * (a.y - o.y) * (b.x - o.x);
}

bool allOnOneLine(const Trees& t) {
  for (const TreeLine& a : t)
    for (const TreeLine& b : t)
      for (const TreeLine& c : t)
        if (turn(a, b, c) != 0) return false;
  return true;
}

bool someShareAPoint(const Trees& t) {
  std::set<std::pair<int, int>> points;
  for (const TreeLine& a : t) points.insert({a.x, a.y});
  return points.size() < t.size();
}

// p lies in the closed segment a-b (a point when a and b coincide).
bool inSegment(const TreeLine& p, const TreeLine& a, const TreeLine& b) {
  return turn(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// p lies in the closed triangle a, b, c, which has an area.
bool inTriangle(const TreeLine& p, const TreeLine& a, const TreeLine& b, const TreeLine& c) {
  if (turn(a, b, c) == 0) return false;
  long long d1 = turn(a, b, p), d2 = turn(b, c, p), d3 = turn(c, a, p);
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// The trees that are corners of the hull: none lies in a segment or a
// triangle of other trees.
int cornerCount(const Trees& t) {
  int corners = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    bool covered = false;
    for (std::size_t a = 0; a < t.size(); ++a)
      for (std::size_t b = 0; b < t.size(); ++b) {
        if (a == i || b == i) continue;
        covered = covered || inSegment(t[i], t[a], t[b]);
        for (std::size_t c = 0; c < t.size() && !covered; ++c)
          covered = c != i && inTriangle(t[i], t[a], t[b], t[c]);
      }
    corners += !covered;
  }
  return corners;
}

bool withinLimits(const Trees& t) {
  return std::all_of(t.begin(), t.end(), [](const TreeLine& a) {
    return std::abs(a.x) <= forest_text::maxCoordinate && std::abs(a.y) <= forest_text::maxCoordinate &&
           a.value >= 0 && a.value <= forest_text::maxValue && a.wood >= 0 && a.wood <= forest_text::maxWood;
  });
}

// What each family promises beyond valid input.
const std::map<std::string, std::function<bool(const Trees&)>> promises = {
    {"random", [](const Trees&) { return true; }},
    {"extreme",
     [](const Trees& t) {
       return std::any_of(t.begin(), t.end(), [](const TreeLine& a) {
         return std::abs(a.x) == forest_text::maxCoordinate || std::abs(a.y) == forest_text::maxCoordinate;
       });
     }},
    {"line", allOnOneLine},
    {"coincident", someShareAPoint},
    {"hull", [](const Trees& t) { return !someShareAPoint(t) && cornerCount(t) == static_cast<int>(t.size()); }},
    {"inside", [](const Trees& t) { return cornerCount(t) == 4; }},
    {"ties",
     [](const Trees& t) {
       // One unit for trees 1 and 2, which give wood enough for the whole
       // fence; two units for the last; the optimum is one tree of two units.
       int unit = t[0].value;
       bool units = std::all_of(t.begin(), t.end(), [&](const TreeLine& a) {
         return a.value == unit || a.value == 2 * unit;
       });
       std::optional<solver::Answer> a = solver::solve(t);
       return units && t[1].value == unit && t.back().value == 2 * unit &&
              t[0].wood + t[1].wood >= solver::fenceAround(t) && a && a->value == 2 * unit && a->cut.size() == 1;
     }},
    {"exact",
     [](const Trees& t) {
       std::optional<solver::Answer> a = solver::solve(t);
       return a && !a->cut.empty() && a->extraWood == 0;
     }},
    {"near-miss",
     [](const Trees& t) {
       std::optional<solver::Margins> m = solver::solveWithMargins(t);
       return m && m->betterMiss && m->betterMiss->gap > promisedGap && m->betterMiss->gap <= 0.1;
     }},
    {"near-fit",
     [](const Trees& t) {
       std::optional<solver::Margins> m = solver::solveWithMargins(t);
       return m && m->optimumSlack > promisedGap && m->optimumSlack <= 0.1;
     }},
    {"single", [](const Trees& t) { return t.size() == 1; }},
    {"largest", [](const Trees& t) { return t.size() == 14; }},
};

// A test's description says what it is for from its family's purpose.
TEST(Generate, EveryFamilyHasAShapeAndAPurpose) {
  for (const generator::Family& f : generator::families()) {
    EXPECT_FALSE(f.what.empty()) << f.name;
    EXPECT_FALSE(f.purpose.empty()) << f.name;
    // One field of fence-gen --families each: no tab or line end inside.
    EXPECT_EQ(f.purpose.find_first_of("\t\n"), std::string_view::npos) << f.name;
    EXPECT_EQ(f.what.find_first_of("\t\n"), std::string_view::npos) << f.name;
  }
}

TEST(Generate, EveryFamilyKeepsItsPromises) {
  ASSERT_EQ(generator::families().size(), promises.size());
  for (const generator::Family& f : generator::families()) {
    std::string name(f.name);
    ASSERT_TRUE(promises.count(name)) << name;
    std::set<std::string> distinct;
    for (std::uint64_t seed = 0; seed < 150; ++seed) {
      generator::Generated g = generator::generate(f.name, seed, 0);
      ASSERT_EQ(g.error, "") << name << " " << seed;
      std::string text = forest_text::format(g.trees);
      distinct.insert(text);
      EXPECT_EQ(forest_text::parseStrict(text).error, "") << name << " " << seed << "\n" << text;
      EXPECT_TRUE(withinLimits(g.trees)) << name << " " << seed << "\n" << text;
      int n = static_cast<int>(g.trees.size());
      EXPECT_TRUE(n >= f.usualMin && n <= f.maxTrees) << name << " " << seed << " n " << n;
      EXPECT_TRUE(promises.at(name)(g.trees)) << name << " " << seed << "\n" << text;
      EXPECT_FALSE(solver::hasNearTie(g.trees, promisedGap)) << name << " " << seed << "\n" << text;
      if (HasFailure()) return;
    }
    // Seeds make different forests (a single tree has few enough choices
    // that two of 150 may meet, but not many).
    EXPECT_GT(distinct.size(), 140u) << name;
  }
}

// Every promise over more seeds than the test above, enough to meet a fault
// of one seed in a few thousand: 21,000 forests in all. FENCE_GEN_SWEEP sets
// the seeds per family; the near-tie tests of each forest (every cut's fence
// in double, the near ones through the checker's geometry) set the pace.
TEST(Generate, PromisesOverAWideSweep) {
  const char* wanted = std::getenv("FENCE_GEN_SWEEP");
  const std::uint64_t seeds = wanted ? std::strtoull(wanted, nullptr, 10) : 1750;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> faults;
  // A broken generator or geometry fails fast, on its first faults.
  constexpr std::size_t enough = 10;
  for (const generator::Family& f : generator::families())
    for (std::uint64_t seed = 1000; seed < 1000 + seeds && faults.size() < enough; ++seed) {
      generator::Generated g = generator::generate(f.name, seed, 0);
      std::string why = !g.error.empty()                                                        ? g.error
                        : !forest_text::parseStrict(forest_text::format(g.trees)).error.empty() ? "invalid"
                        : !withinLimits(g.trees)                                                ? "outside the limits"
                        : solver::hasNearTie(g.trees, promisedGap)                              ? "a near tie"
                        : !promises.at(std::string(f.name))(g.trees)                            ? "the family's promise"
                                                                                                : "";
      if (!why.empty()) faults.push_back(std::string(f.name) + " " + std::to_string(seed) + ": " + why);
    }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sweep: %llu seeds of each of %zu families in %.2f s\n", static_cast<unsigned long long>(seeds),
              generator::families().size(), seconds);
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST(Generate, AFamilysTestsDependOnItsNameAndSeedAlone) {
  // Pinned forests: a family's sequence starts from its name, not its place
  // in the list, so these stay when a family is added or the list reordered,
  // and on every machine.
  EXPECT_EQ(forest_text::format(generator::generate("random", 1, 3).trees), "3\n2 -1 6254 1\n3 -3 676 8\n2 3 7091 9\n");
  EXPECT_EQ(forest_text::format(generator::generate("single", 7, 0).trees), "1\n-2119 7464 4428 9966\n");
}

TEST(Generate, TheSameForTheSameArguments) {
  for (const generator::Family& f : generator::families())
    for (std::uint64_t seed : {0ULL, 1ULL, 77ULL, 18446744073709551615ULL}) {
      generator::Generated a = generator::generate(f.name, seed, 0), b = generator::generate(f.name, seed, 0);
      EXPECT_EQ(a.trees, b.trees) << f.name << " " << seed;
    }
  // Different families differ for one seed.
  EXPECT_NE(generator::generate("random", 5, 6).trees, generator::generate("ties", 5, 6).trees);
}

TEST(Generate, EverySizeTheFamilyAllows) {
  for (const generator::Family& f : generator::families())
    for (int n = f.minTrees; n <= f.maxTrees; ++n)
      for (std::uint64_t seed = 0; seed < 8; ++seed) {
        generator::Generated g = generator::generate(f.name, seed, n);
        ASSERT_EQ(g.error, "") << f.name << " n " << n;
        EXPECT_EQ(static_cast<int>(g.trees.size()), n) << f.name;
        EXPECT_EQ(forest_text::parseStrict(forest_text::format(g.trees)).error, "") << f.name << " n " << n;
        EXPECT_TRUE(promises.at(std::string(f.name))(g.trees)) << f.name << " n " << n << " seed " << seed;
      }
}

TEST(Generate, RefusesWhatItCannotMake) {
  EXPECT_EQ(generator::generate("forest", 1, 0).error, "unknown family forest");
  EXPECT_EQ(generator::generate("hull", 1, 2).error, "family hull makes 3..14 trees, not 2");
  EXPECT_EQ(generator::generate("single", 1, 2).error, "family single makes 1..1 trees, not 2");
  EXPECT_EQ(generator::generate("random", 1, 15).error, "family random makes 1..14 trees, not 15");
}

}  // namespace
