#include "tools/solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <utility>

#include "fence/forest.h"
#include "fence/geometry.h"
#include "fence/judging.h"
#include "tools/fence_lengths.h"

namespace solver {

namespace {

using forest_text::TreeLine;

void load(const std::vector<TreeLine>& lines) {
  fence::forest.treeCount = static_cast<std::int16_t>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TreeLine& t = lines[i];
    fence::Tree& tree = fence::forest.trees[i + 1];
    tree.x = static_cast<std::int16_t>(t.x);
    tree.y = static_cast<std::int16_t>(t.y);
    tree.value = static_cast<std::int16_t>(t.value);
    tree.wood = static_cast<std::int16_t>(t.wood);
  }
  for (bool& flag : fence::forest.isCut) flag = false;
}

// Cuts are masks with tree 1 as the highest bit: bit n - i for tree i of n.
void setCut(unsigned mask) {
  for (int i = 1; i <= fence::forest.treeCount; ++i)
    fence::forest.isCut[i] = (mask >> (fence::forest.treeCount - i)) & 1;
}

// What integer arithmetic tells of a cut: its sums, and the bounding box of
// the trees it leaves standing.
struct CutFacts {
  std::int32_t value = 0, wood = 0, count = 0;
  bool anyStanding = false;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;

  // The fence around the standing trees is at least twice the diagonal of
  // their bounding box (it passes all four sides of the box). So when the
  // doubled diagonal exceeds `available` the cut cannot be fenced, and it
  // exceeds it by at least 1/(2 available + 1), far more than fenceLength's
  // rounding.
  bool fenceExceeds(long long available) const {
    if (!anyStanding || available < 0) return false;
    long long w = maxX - minX, h = maxY - minY;
    return 4 * (w * w + h * h) > available * available;
  }
  // The fence is at most the perimeter of that box.
  long long fenceBound() const { return anyStanding ? 2LL * ((maxX - minX) + (maxY - minY)) : 0; }
};

CutFacts factsOf(const std::vector<TreeLine>& lines, unsigned cut) {
  CutFacts f;
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i) {
    const TreeLine& t = lines[static_cast<std::size_t>(i)];
    if ((cut >> (n - 1 - i)) & 1) {
      f.value += t.value;
      f.wood += t.wood;
      f.count += 1;
    } else if (!f.anyStanding) {
      f.anyStanding = true;
      f.minX = f.maxX = t.x;
      f.minY = f.maxY = t.y;
    } else {
      f.minX = std::min(f.minX, t.x);
      f.maxX = std::max(f.maxX, t.x);
      f.minY = std::min(f.minY, t.y);
      f.maxY = std::max(f.maxY, t.y);
    }
  }
  return f;
}

// The cut's place in the order of preference as one number, smaller being
// better: value, then count, then the ascending list of tree numbers. Of two
// cuts of one size, the list whose lowest tree not in the other comes first
// is smaller, and with tree 1 as the highest bit its mask is the larger:
// the complement ranks it. The low bits give the cut back.
constexpr int maskBits = fence::maxTrees;
constexpr unsigned maskAll = (1u << maskBits) - 1;
std::uint64_t rank(const CutFacts& f, unsigned cut) {
  std::uint64_t value = static_cast<std::uint64_t>(f.value + (1LL << 22));  // values may be negative
  return value << (maskBits + 4) | static_cast<std::uint64_t>(f.count) << maskBits | (~cut & maskAll);
}
unsigned cutOfRank(std::uint64_t r) { return ~static_cast<unsigned>(r) & maskAll; }

// The answer for the cut that isCut holds.
Answer answerOfCut() {
  Answer answer;
  for (int i = 1; i <= fence::forest.treeCount; ++i)
    if (fence::forest.isCut[i]) answer.cut.push_back(i);
  answer.value = fence::cutValue();
  answer.extraWood = toDouble(fence::woodLeftOver());
  return answer;
}

// Whether the cut can be fenced: fenceFits decides, unless the bounding box
// already rules the cut out.
bool fits(const std::vector<TreeLine>& lines, unsigned cut) {
  CutFacts f = factsOf(lines, cut);
  if (f.fenceExceeds(f.wood)) return false;
  setCut(cut);
  return fence::fenceFits();
}

// The facts of every cut without a table of 2^n entries, which a fresh
// process would pay for in page faults: the standing trees of each half of
// the forest, for every subset of that half, joined.
class AllCuts {
 public:
  explicit AllCuts(const std::vector<TreeLine>& lines)
      : n_(static_cast<int>(lines.size())), lowBits_(n_ / 2), low_(half(lines, 0, lowBits_)),
        high_(half(lines, lowBits_, n_ - lowBits_)) {
    for (const TreeLine& t : lines) {
      whole_.value += t.value;
      whole_.wood += t.wood;
      whole_.count += 1;
    }
  }
  unsigned count() const { return 1u << n_; }
  CutFacts of(unsigned cut) const {
    unsigned standing = (count() - 1) ^ cut;
    CutFacts f = join(low_[standing & ((1u << lowBits_) - 1)], high_[standing >> lowBits_]);
    f.value = whole_.value - f.value;
    f.wood = whole_.wood - f.wood;
    f.count = whole_.count - f.count;
    return f;
  }

 private:
  // The sums and box of the given trees.
  static CutFacts join(CutFacts a, const CutFacts& b) {
    a.value += b.value;
    a.wood += b.wood;
    a.count += b.count;
    if (b.anyStanding) {
      a.minX = a.anyStanding ? std::min(a.minX, b.minX) : b.minX;
      a.maxX = a.anyStanding ? std::max(a.maxX, b.maxX) : b.maxX;
      a.minY = a.anyStanding ? std::min(a.minY, b.minY) : b.minY;
      a.maxY = a.anyStanding ? std::max(a.maxY, b.maxY) : b.maxY;
      a.anyStanding = true;
    }
    return a;
  }
  // For each subset of `bits` mask bits from `first` up, the facts of its
  // trees, each built from the subset without its lowest bit.
  std::vector<CutFacts> half(const std::vector<TreeLine>& lines, int first, int bits) const {
    std::vector<CutFacts> facts(std::size_t{1} << bits);
    for (unsigned sub = 1; sub < facts.size(); ++sub) {
      const TreeLine& t = lines[static_cast<std::size_t>(n_ - 1 - first - std::countr_zero(sub))];
      facts[sub] = join(facts[sub & (sub - 1)], {t.value, t.wood, 1, true, t.x, t.x, t.y, t.y});
    }
    return facts;
  }

  int n_, lowBits_;
  std::vector<CutFacts> low_, high_;
  CutFacts whole_;
};

// The best cut ranked after `after` that fits. Each pass over all cuts keeps
// the best few that the bounding box does not rule out, and tests them in
// order; should none fit, the next pass goes on after them.
std::optional<Answer> everyCutAfter(const std::vector<TreeLine>& lines, std::uint64_t after, std::size_t window) {
  const AllCuts cuts(lines);
  std::vector<std::uint64_t> best;  // a heap with the worst of them on top
  for (;;) {
    best.clear();
    for (unsigned cut = 0; cut < cuts.count(); ++cut) {
      CutFacts f = cuts.of(cut);
      std::uint64_t r = rank(f, cut);
      if (r <= after || f.fenceExceeds(f.wood) || (best.size() == window && r > best.front())) continue;
      if (best.size() == window) {
        std::pop_heap(best.begin(), best.end());
        best.pop_back();
      }
      best.push_back(r);
      std::push_heap(best.begin(), best.end());
    }
    if (best.empty()) return std::nullopt;
    std::sort_heap(best.begin(), best.end());
    for (std::uint64_t r : best) {
      setCut(cutOfRank(r));
      if (fence::fenceFits()) return answerOfCut();
    }
    after = best.back();
  }
}

// With no negative value: the cuts in order of rank, each made once from a
// parent of lower rank, until one fits. With the trees sorted by value and
// number, the children of a cut whose last tree in that order is the k-th
// are the cut with the (k+1)-th added, and the cut with the k-th replaced by
// the (k+1)-th; neither is ranked before it. This costs as many cuts as rank
// before the answer; past search.bestFirst of them, passes take over.
std::optional<Answer> bestFirst(const std::vector<TreeLine>& lines, Search search) {
  const int n = static_cast<int>(lines.size());
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::pair(lines[static_cast<std::size_t>(a)].value, a) < std::pair(lines[static_cast<std::size_t>(b)].value, b);
  });
  auto bit = [&](int k) { return 1u << (n - 1 - order[static_cast<std::size_t>(k)]); };
  struct Node {
    std::uint64_t rank;
    int last;  // the position in `order` of the cut's last tree; -1 for no tree
  };
  auto worse = [](const Node& a, const Node& b) { return a.rank > b.rank; };
  std::priority_queue<Node, std::vector<Node>, decltype(worse)> queue(worse);
  auto push = [&](unsigned cut, int last) { queue.push({rank(factsOf(lines, cut), cut), last}); };
  push(0, -1);
  for (int tested = 0; !queue.empty(); ++tested) {
    Node node = queue.top();
    if (tested == search.bestFirst) return everyCutAfter(lines, node.rank - 1, search.window);
    queue.pop();
    unsigned cut = cutOfRank(node.rank);
    if (fits(lines, cut)) return answerOfCut();
    if (node.last + 1 < n) {
      push(cut | bit(node.last + 1), node.last + 1);
      if (node.last >= 0) push((cut & ~bit(node.last)) | bit(node.last + 1), node.last + 1);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Answer> solve(const std::vector<TreeLine>& lines, Search search) {
  load(lines);
  // Past a few hundred cuts best first, a pass over all 2^n costs less. A
  // negative value, beyond the statement's limits, breaks the best-first
  // order: then passes alone (every rank is above 0).
  if (std::any_of(lines.begin(), lines.end(), [](const TreeLine& t) { return t.value < 0; }))
    return everyCutAfter(lines, 0, search.window);
  return bestFirst(lines, search);
}

std::string formatAnswer(const Answer& answer) {
  std::string text = "Cut these trees:";
  for (int tree : answer.cut) text.append(" ").append(std::to_string(tree));
  char wood[64];
  std::snprintf(wood, sizeof wood, "\nExtra wood: %.9f\n", answer.extraWood);
  return text.append(wood);
}

double fenceAround(const std::vector<TreeLine>& lines) {
  load(lines);
  return toDouble(fence::fenceLength());
}

namespace {

// The tree numbers of a cut, ascending; leaves it in isCut.
std::vector<int> cutList(unsigned cut) {
  setCut(cut);
  std::vector<int> list;
  for (int i = 1; i <= fence::forest.treeCount; ++i)
    if (fence::forest.isCut[i]) list.push_back(i);
  return list;
}

// The exact gap of a cut, as the checker's reals give it rounded to double.
double exactGap(unsigned cut) {
  setCut(cut);
  return toDouble(absolute(fence::woodLeftOver()));
}

// A cut with no side to its fence (at most one point stands) has a gap of
// its whole wood, a whole number, so never one in (0, 1). Of the others,
// those whose gap in double lies below `below` and the window, with that
// gap. A cut's wood is that of its high bits' trees and its low bits'.
std::vector<std::pair<double, unsigned>> nearCuts(const std::vector<TreeLine>& lines, const std::vector<double>& length,
                                                  double below) {
  const int n = static_cast<int>(lines.size()), lowBits = n / 2;
  auto woodOf = [&](int first, int bits) {  // for each subset of `bits` mask bits from `first` up
    std::vector<std::int32_t> wood(std::size_t{1} << bits, 0);
    for (unsigned sub = 1; sub < wood.size(); ++sub)
      wood[sub] = wood[sub & (sub - 1)] + lines[static_cast<std::size_t>(n - 1 - first - std::countr_zero(sub))].wood;
    return wood;
  };
  const std::vector<std::int32_t> low = woodOf(0, lowBits), high = woodOf(lowBits, n - lowBits);
  const double limit = below + fence_lengths::window;
  std::vector<std::pair<double, unsigned>> near;
  for (unsigned h = 0; h < high.size(); ++h)
    for (unsigned l = 0; l < low.size(); ++l) {
      unsigned cut = h << lowBits | l;
      double gap = std::abs(high[h] + low[l] - length[cut]);
      if (gap < limit && length[cut] != 0) near.push_back({gap, cut});
    }
  return near;
}

// nearestTie with every cut's fence in double at hand.
std::optional<NearCut> nearestTieOf(const std::vector<TreeLine>& lines, const std::vector<double>& length) {
  load(lines);
  std::vector<std::pair<double, unsigned>> near = nearCuts(lines, length, 1);
  std::sort(near.begin(), near.end());
  std::optional<unsigned> nearest;
  double best = 1;
  for (auto [approximate, cut] : near) {
    if (nearest && approximate > best + 2 * fence_lengths::window) break;
    double gap = exactGap(cut);
    if (gap != 0 && (gap < best || (gap == best && nearest && cut < *nearest))) {
      best = gap;
      nearest = cut;
    }
  }
  if (!nearest) return std::nullopt;
  return NearCut{cutList(*nearest), best};
}

}  // namespace

// The cuts in the order of their gap in double; each is measured exactly
// until the gap in double exceeds the nearest so far by twice the window,
// past which no exact gap can be as near. Among equal gaps the first cut in
// the order of masks wins, as one pass over all cuts in that order finds it.
std::optional<NearCut> nearestTie(const std::vector<TreeLine>& lines) {
  return nearestTieOf(lines, fence_lengths::ofEveryCut(lines));
}

bool hasNearTie(const std::vector<TreeLine>& lines, double margin) {
  load(lines);
  for (auto [approximate, cut] : nearCuts(lines, fence_lengths::ofEveryCut(lines), margin)) {
    double gap = exactGap(cut);
    if (gap != 0 && gap < margin && gap < 1) return true;
  }
  return false;
}

std::optional<Margins> solveWithMargins(const std::vector<TreeLine>& lines) {
  std::optional<Answer> optimum = solve(lines);
  if (!optimum) return std::nullopt;
  Margins m;
  m.optimum = *optimum;
  m.optimumSlack = optimum->extraWood;
  const std::vector<double> length = fence_lengths::ofEveryCut(lines);
  m.nearestTie = nearestTieOf(lines, length);

  // The cuts better than the optimum all fail to fit. The one that misses
  // least in double, and those within twice the window of it, are measured
  // exactly: no other can miss by as little. Among equal misses the first
  // in the order of masks wins.
  load(lines);
  const AllCuts cuts(lines);
  const std::int32_t value = optimum->value, count = static_cast<std::int32_t>(optimum->cut.size());
  auto better = [&](const CutFacts& f) { return f.value < value || (f.value == value && f.count < count); };
  std::optional<double> least;
  for (unsigned cut = 0; cut < cuts.count(); ++cut) {
    CutFacts f = cuts.of(cut);
    if (better(f) && (!least || length[cut] - f.wood < *least)) least = length[cut] - f.wood;
  }
  if (least) {
    std::optional<unsigned> nearest;
    double best = 0;
    for (unsigned cut = 0; cut < cuts.count(); ++cut) {
      CutFacts f = cuts.of(cut);
      if (!better(f) || length[cut] - f.wood > *least + 2 * fence_lengths::window) continue;
      setCut(cut);
      double miss = -toDouble(fence::woodLeftOver());
      if (!nearest || miss < best) {
        best = miss;
        nearest = cut;
      }
    }
    m.betterMiss = NearCut{cutList(*nearest), best};
  }
  return m;
}

std::string formatMargins(const Margins& m) {
  auto list = [](const std::vector<int>& cut) {
    std::string text;
    for (int tree : cut) text.append(text.empty() ? "" : " ").append(std::to_string(tree));
    return text.empty() ? std::string("nothing") : text;
  };
  auto figure = [](double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6e", x);
    return std::string(text);
  };
  char promise[16];
  std::snprintf(promise, sizeof promise, "%g", forest_text::promisedGap);
  std::string text = "Optimum: " + list(m.optimum.cut) + "\n";
  text += "Optimum fits by: " + figure(m.optimumSlack) + "\n";
  text += "Nearest better cut: " + (m.betterMiss ? list(m.betterMiss->cut) : "none") + "\n";
  text += "Better cut misses by: " + (m.betterMiss ? figure(m.betterMiss->gap) : "none") + "\n";
  text += "Nearest tie: " + (m.nearestTie ? list(m.nearestTie->cut) : "none") + "\n";
  text += "Nearest tie gap: " + (m.nearestTie ? figure(m.nearestTie->gap) : "none") + "\n";
  text += std::string("Promise of ") + promise + ": " + (m.promiseKept() ? "kept" : "broken") + "\n";
  return text;
}

}  // namespace solver
