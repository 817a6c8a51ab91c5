#include "view/labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace view {
namespace {

// A label's width in pixels at the labels' 12 px bold, on the wide side of
// DejaVu Sans Bold's advances (0.70 em a digit), with the halo.
double labelWidth(std::string_view text) {
  double w = 0;
  for (char c : text) w += c == ',' ? 5.0 : c == ' ' ? 4.5 : 8.7;
  return w + 4;
}
constexpr double labelHeight = 15;

double overlap(const LabelBox& a, const LabelBox& b) {
  double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::vector<LabelBox> placeLabels(const std::vector<LabelSpot>& spots, const LabelBox& plot) {
  // Directions in order of preference: up and right first, then the other
  // diagonals and sides, then the eighths between them (y grows downwards).
  static const double degrees[] = {-45, 0, 45, -135, 180, 135, -90, 90, -22.5, 22.5, -67.5, -112.5, 157.5, -157.5, 112.5, 67.5};
  std::vector<LabelBox> markers;
  for (const LabelSpot& p : spots) markers.push_back({p.x - p.radius - 1, p.y - p.radius - 1, 2 * p.radius + 2, 2 * p.radius + 2});
  std::vector<LabelBox> placed;
  for (const LabelSpot& p : spots) {
    double w = labelWidth(p.text), h = labelHeight;
    LabelBox best{p.x + p.radius + 3, p.y - h, w, h};
    double bestCost = -1;
    for (int ring = 0; ring < 40 && bestCost != 0; ++ring) {
      double d = p.radius + 3 + ring * 8;
      for (double angle : degrees) {
        double ux = std::cos(angle * std::numbers::pi / 180), uy = std::sin(angle * std::numbers::pi / 180);
        double ax = p.x + d * ux, ay = p.y + d * uy;
        LabelBox b{ux > 0.38 ? ax : ux < -0.38 ? ax - w : ax - w / 2, uy > 0.38 ? ay : uy < -0.38 ? ay - h : ay - h / 2, w, h};
        // What it covers: other labels, any tree's marker, the outside of the plot.
        double cost = w * h - overlap(b, plot);
        for (const LabelBox& other : placed) cost += overlap(b, other) * 4;
        for (const LabelBox& m : markers) cost += overlap(b, m);
        cost = std::max(cost, 0.0) + (cost > 0.01 ? ring + 1 : 0);  // nearer wins among equals
        if (cost < 0.01) cost = 0;
        if (bestCost < 0 || cost < bestCost) {
          best = b;
          bestCost = cost;
          if (cost == 0) break;
        }
      }
    }
    placed.push_back(best);
  }
  return placed;
}

}  // namespace view
