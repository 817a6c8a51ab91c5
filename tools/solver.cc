#include "tools/solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>

#include "fence/forest.h"
#include "fence/geometry.h"
#include "fence/judging.h"

namespace {

using forest_text::TreeLine;

void load(const std::vector<TreeLine>& forest) {
  treeCount = static_cast<std::int16_t>(forest.size());
  for (std::size_t i = 0; i < forest.size(); ++i) {
    const TreeLine& t = forest[i];
    trees[i + 1] = Tree{static_cast<std::int16_t>(t.x), static_cast<std::int16_t>(t.y),
                        static_cast<std::int16_t>(t.wood), static_cast<std::int16_t>(t.value)};
  }
  for (bool& flag : isCut) flag = false;
}

// Cuts are masks with tree 1 as the highest bit: bit n - i for tree i of n.
void setCut(unsigned mask) {
  for (int i = 1; i <= treeCount; ++i) isCut[i] = (mask >> (treeCount - i)) & 1;
}

// What integer arithmetic tells of every cut, indexed by its mask: its
// sums, and the bounding box of the trees it leaves standing. Each entry is
// built from the one without its lowest bit.
struct AllCuts {
  std::vector<std::int32_t> value, wood;
  std::vector<std::int8_t> count;
  std::vector<std::int16_t> minX, maxX, minY, maxY;  // of the standing trees, by the mask of standing trees

  explicit AllCuts(const std::vector<TreeLine>& forest)
      : value(std::size_t{1} << forest.size()), wood(value.size()), count(value.size()), minX(value.size()),
        maxX(value.size()), minY(value.size()), maxY(value.size()) {
    for (unsigned m = 1; m < value.size(); ++m) {
      const TreeLine& t = forest[forest.size() - 1 - static_cast<unsigned>(std::countr_zero(m))];
      unsigned rest = m & (m - 1);
      value[m] = value[rest] + t.value;
      wood[m] = wood[rest] + t.wood;
      count[m] = static_cast<std::int8_t>(count[rest] + 1);
      bool first = rest == 0;
      minX[m] = static_cast<std::int16_t>(first ? t.x : std::min<int>(minX[rest], t.x));
      maxX[m] = static_cast<std::int16_t>(first ? t.x : std::max<int>(maxX[rest], t.x));
      minY[m] = static_cast<std::int16_t>(first ? t.y : std::min<int>(minY[rest], t.y));
      maxY[m] = static_cast<std::int16_t>(first ? t.y : std::max<int>(maxY[rest], t.y));
    }
  }

  unsigned standing(unsigned cut) const { return static_cast<unsigned>(value.size() - 1) ^ cut; }

  // The fence around the standing trees is at least twice the diagonal of
  // their bounding box (it passes all four sides of the box). So when the
  // doubled diagonal exceeds `available` the cut cannot be fenced, and it
  // exceeds it by at least 1/(2 available + 1), far more than fenceLength's
  // rounding.
  bool fenceExceeds(unsigned cut, long long available) const {
    unsigned s = standing(cut);
    if (s == 0 || available < 0) return false;
    long long w = maxX[s] - minX[s], h = maxY[s] - minY[s];
    return 4 * (w * w + h * h) > available * available;
  }
  // The fence is at most the bounding box's perimeter.
  long long fenceBound(unsigned cut) const {
    unsigned s = standing(cut);
    return s == 0 ? 0 : 2LL * ((maxX[s] - minX[s]) + (maxY[s] - minY[s]));
  }
};

// The cut's place in the order of preference as one number, smaller being
// better: value, then count, then the ascending list of tree numbers. Of two
// cuts of one size, the list whose lowest tree not in the other comes first
// is smaller, and with tree 1 as the highest bit its mask is the larger:
// the complement ranks it. The low bits give the cut back.
constexpr int maskBits = maxTrees;
constexpr unsigned maskAll = (1u << maskBits) - 1;
std::uint64_t rank(const AllCuts& cuts, unsigned cut) {
  std::uint64_t value = static_cast<std::uint64_t>(cuts.value[cut] + (1LL << 22));  // values may be negative
  return value << (maskBits + 4) | static_cast<std::uint64_t>(cuts.count[cut]) << maskBits | (~cut & maskAll);
}
unsigned cutOfRank(std::uint64_t r) { return ~static_cast<unsigned>(r) & maskAll; }

}  // namespace

std::optional<Answer> solve(const std::vector<TreeLine>& forest) {
  load(forest);
  const AllCuts cuts(forest);
  std::vector<std::uint64_t> candidates;
  candidates.reserve(cuts.value.size());
  for (unsigned m = 0; m < cuts.value.size(); ++m)
    if (!cuts.fenceExceeds(m, cuts.wood[m])) candidates.push_back(rank(cuts, m));
  // Best first, from a heap: the answer is as a rule among the first few.
  auto worse = std::greater<std::uint64_t>();
  std::make_heap(candidates.begin(), candidates.end(), worse);
  while (!candidates.empty()) {
    std::pop_heap(candidates.begin(), candidates.end(), worse);
    setCut(cutOfRank(candidates.back()));
    candidates.pop_back();
    if (!fenceFits()) continue;
    Answer answer;
    for (int i = 1; i <= treeCount; ++i)
      if (isCut[i]) answer.cut.push_back(i);
    answer.value = cutValue();
    answer.extraWood = static_cast<long double>(cutWood()) - fenceLength();
    return answer;
  }
  return std::nullopt;
}

std::string formatAnswer(const Answer& answer) {
  std::string text = "Cut these trees:";
  for (int tree : answer.cut) text.append(" ").append(std::to_string(tree));
  char wood[64];
  std::snprintf(wood, sizeof wood, "\nExtra wood: %.9Lf\n", answer.extraWood);
  return text.append(wood);
}

long double fenceAround(const std::vector<TreeLine>& forest) {
  load(forest);
  return fenceLength();
}

bool hasNearTie(const std::vector<TreeLine>& forest, long double margin) {
  load(forest);
  const AllCuts cuts(forest);
  for (unsigned m = 0; m < cuts.value.size(); ++m) {
    long long wood = cuts.wood[m];
    // Cuts whose fence is clearly longer or clearly shorter than the wood.
    if (cuts.fenceExceeds(m, wood + 1) || cuts.fenceBound(m) + 1 < wood) continue;
    setCut(m);
    long double gap = fabsl(fenceLength() - static_cast<long double>(wood));
    if (gap != 0 && gap < margin) return true;
  }
  return false;
}
