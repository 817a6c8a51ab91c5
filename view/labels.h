// Where a drawing puts the tree numbers, free of effects.
#pragma once

#include <string>
#include <vector>

namespace view {

// Where the tree numbers go: for each point, the box of its label, placed
// clear of every other label and every tree's marker where the plot (the
// picture's box in pixels) has room. The estimate of a label's width errs on
// the wide side.
struct LabelBox {
  double x, y, width, height;  // the box; the text's baseline is y + height - 3
};
struct LabelSpot {
  double x, y;          // the point's centre, in pixels
  double radius;        // of its marker
  std::string text;     // its numbers, as shown
};
std::vector<LabelBox> placeLabels(const std::vector<LabelSpot>& spots, const LabelBox& plot);

}  // namespace view
