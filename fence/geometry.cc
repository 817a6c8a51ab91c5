#include "fence/geometry.h"

namespace fence {

Corners corners;

void resetGeometry() { corners = Corners{}; }

namespace {

Point pointOf(int tree) { return {forest.trees[tree].x, forest.trees[tree].y}; }

bool standing(int tree) { return !forest.isCut[tree]; }

// Tree i cannot be a corner: an earlier standing tree shares its point, or
// it lies strictly inside the segment of two other standing trees.
bool passedOver(int i) {
  Point p = pointOf(i);
  for (int j = 1; j < i; ++j)
    if (standing(j) && forest.trees[j].x == forest.trees[i].x && forest.trees[j].y == forest.trees[i].y) return true;
  // Each pair once: the test is the same for both orders of j and k.
  for (int j = 1; j <= forest.treeCount; ++j) {
    if (j == i || !standing(j)) continue;
    for (int k = j + 1; k <= forest.treeCount; ++k) {
      if (k == i || !standing(k)) continue;
      if (cross(p, pointOf(j), pointOf(k)) == 0 && liesBetween(pointOf(j), p, pointOf(k))) return true;
    }
  }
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
  for (int i = 1; i <= forest.treeCount; ++i)
    if (standing(i) && !passedOver(i)) corners.at[++corners.count] = static_cast<std::uint8_t>(i);
}

Real fenceLength() {
  selectCorners();
  if (corners.count < 2) return Real();
  if (corners.count == 2) return twice(distance(corners.at[1], corners.at[2]));
  Real sum = Real();
  forEachSide([&sum](int s, int t) { sum += distance(s, t); });
  return sum;
}

}  // namespace fence
