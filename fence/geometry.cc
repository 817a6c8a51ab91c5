#include "fence/geometry.h"

namespace fence {

Corners corners;

void resetGeometry() { corners = Corners{}; }

namespace {

Point pointOf(int tree) { return {forest.trees[tree].x, forest.trees[tree].y}; }

bool standing(int tree) { return !forest.isCut[tree]; }

// The standing trees' points, packed, for the corner search.
struct Standing {
  std::int64_t x[maxTrees], y[maxTrees];
  std::uint8_t tree[maxTrees];
  int count;
};

Standing standingTrees() {
  Standing s;
  s.count = 0;
  for (int t = 1; t <= forest.treeCount; ++t) {
    if (!standing(t)) continue;
    s.x[s.count] = forest.trees[t].x;
    s.y[s.count] = forest.trees[t].y;
    s.tree[s.count] = static_cast<std::uint8_t>(t);
    ++s.count;
  }
  return s;
}

// The standing tree at packed position a cannot be a corner: an earlier
// standing tree shares its point, or it lies strictly inside the segment of
// two other standing trees, that is, two of the differences from its point
// are opposite. Each nonzero difference lies in the upper half-plane (above,
// or level and to the right) or the lower one, and two of one line point
// opposite ways exactly when they lie in different halves: only such pairs
// are tested, and their cross product alone decides.
bool passedOver(const Standing& s, int a) {
  std::int64_t ux[maxTrees], uy[maxTrees], lx[maxTrees], ly[maxTrees];
  int upper = 0, lower = 0;
  for (int b = 0; b < s.count; ++b) {
    if (b == a) continue;
    std::int64_t dx = s.x[b] - s.x[a], dy = s.y[b] - s.y[a];
    if (dy > 0 || (dy == 0 && dx > 0)) {
      ux[upper] = dx;
      uy[upper++] = dy;
    } else if (dy < 0 || dx < 0) {
      lx[lower] = dx;
      ly[lower++] = dy;
    } else if (b < a) {
      return true;  // an earlier tree at the same point
    }
  }
  for (int j = 0; j < upper; ++j)
    for (int k = 0; k < lower; ++k)
      if (ux[j] * ly[k] == lx[k] * uy[j]) return true;
  return false;
}

}  // namespace

bool isSide(int p, int q) {
  Point P = pointOf(corners.at[p]), Q = pointOf(corners.at[q]);
  bool left = false, right = false, between = false;
  for (int r = 1; r <= corners.count; ++r) {
    if (r == p || r == q) continue;
    Point R = pointOf(corners.at[r]);
    std::int64_t v = cross(P, Q, R);
    if (v > 0) left = true;
    if (v < 0) right = true;
    if (v == 0 && liesBetween(P, R, Q)) between = true;
    if (between || (left && right)) break;
  }
  return !between && !(left && right);
}

std::int64_t cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y); }

bool liesBetween(Point a, Point m, Point b) { return (a.x - m.x) * (b.x - m.x) + (a.y - m.y) * (b.y - m.y) < 0; }

Real distance(int s, int t) {
  // Each difference is below 2^16 and each square below 2^32: the sum is
  // exact, and only the root rounds.
  std::int64_t dx = forest.trees[s].x - forest.trees[t].x, dy = forest.trees[s].y - forest.trees[t].y;
  return squareRootOf(static_cast<std::uint64_t>(dx * dx + dy * dy));
}

void selectCorners() {
  corners.count = 0;
  const Standing s = standingTrees();
  for (int a = 0; a < s.count; ++a)
    if (!passedOver(s, a)) corners.at[++corners.count] = s.tree[a];
}

Real fenceLength() {
  return fenceLength([](int, int) {});
}

}  // namespace fence
