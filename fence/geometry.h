// The length of the fence around the trees left standing: the perimeter of
// their convex hull, twice the outer distance when they lie on one line, 0
// for a single point. Exact integer tests for every 16-bit coordinate.
#pragma once

#include <cstdint>

#include "fence/forest.h"
#include "framework/real/real.h"

namespace fence {

struct Point {
  std::int64_t x;
  std::int64_t y;
};

// Positive when b lies left of the directed line from o to a, negative when
// right, zero when the three lie on one line.
std::int64_t cross(Point o, Point a, Point b);
// For three points on one line: m lies strictly inside the segment a-b.
bool liesBetween(Point a, Point m, Point b);
// The distance between the points of trees s and t, in extended precision.
Real distance(int s, int t);

// The standing trees that can be corners of the fence, in ascending number:
// at most one per point, none strictly inside a segment of two others. All
// the module's state, reset whole.
struct Corners {
  std::uint8_t at[maxTrees + 1];  // positions 1..count
  std::uint8_t count;
};
extern Corners corners;
// Fills `corners` for the present cut (forest.isCut).
void selectCorners();
// The corner list back to empty, as at program start.
void resetGeometry();

// The corners at list positions p and q (1..corners.count) form a side of the
// fence: no other corner lies strictly between them, and the others all lie
// on one side of their line.
bool isSide(int p, int q);

// Calls visit(s, t) with the tree numbers of each side of the fence around
// the present corners (selectCorners first), in the order fenceLength sums
// them: for each corner p, the sides to the corners listed before it. Only
// a fence of three or more corners has sides; two are fenced out and back.
template <typename Visit>
void forEachSide(Visit visit) {
  if (corners.count < 3) return;
  for (int p = 1; p <= corners.count; ++p)
    for (int q = 1; q < p; ++q)
      if (isSide(p, q)) visit(corners.at[p], corners.at[q]);
}

// The fence's length for the present cut; calls selectCorners first.
Real fenceLength();
// The same, calling visit(s, t) with each side as it is summed (see
// forEachSide); a fence of two corners has none.
template <typename Visit>
Real fenceLength(Visit visit) {
  selectCorners();
  if (corners.count < 2) return Real();
  if (corners.count == 2) return twice(distance(corners.at[1], corners.at[2]));
  Real sum = Real();
  forEachSide([&sum, &visit](int s, int t) {
    sum += distance(s, t);
    visit(s, t);
  });
  return sum;
}

}  // namespace fence
