// The drawing of one cut, free of effects: the forest, the cut and its fence
// as inline SVG, or as a standalone SVG document.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "view/scene.h"

namespace view {

// The sides of a fence as one closed walk of tree numbers, beginning at the
// lowest number and going on to its lower-numbered neighbour; empty when the
// sides do not form exactly one cycle.
std::vector<int> outline(const std::vector<std::pair<int, int>>& sides);

// World coordinates to the picture's pixels, one scale for both axes, y up.
struct Frame {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;  // the world shown
  double scale = 1;                               // pixels per unit
  double left = 0, top = 0, width = 0, height = 0;  // the plot in pixels
  double svgWidth = 0, svgHeight = 0;
  std::int64_t tick = 1;  // distance of grid lines, in units
  double px(double x) const { return left + (x - minX) * scale; }
  double py(double y) const { return top + (maxY - y) * scale; }
};

// How a drawing is made: the longer side of its plot in pixels, and whether
// it is a thumbnail (no axes' numbers, no tree numbers, small margins).
struct Size {
  double plot = 440;
  bool thumbnail = false;
};
Frame frameFor(const std::vector<TreeMark>& trees, Size size = {});

// Whose cut a drawing shows.
enum class Whose : std::uint8_t { contestant, jury };

// The inline SVG: axes, grid, trees and fence of one cut. Every mark carries
// its look as presentation attributes: no style sheet, script or external
// reference.
std::string picture(const Scene& scene, Whose whose = Whose::contestant, Size size = {});

// The contestant's drawing as a standalone SVG document (an XML declaration,
// the picture, a line end).
std::string standaloneSvg(const Scene& scene);

}  // namespace view
