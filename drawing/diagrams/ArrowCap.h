#pragma once

// The arrowhead end cap as one outline: a flat-started shaft that stops where
// the head begins, and the head, whose tip is exactly the line's end. Filling
// it once lays a translucent colour down once, with no darker overlap.

#include <array>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// The head is kArrowHeadLength widths long and kArrowHeadWidth widths across,
// so it grows with the pen; a line shorter than the head gets a head only.
inline constexpr double kArrowHeadLength = 2.0;
inline constexpr double kArrowHeadWidth = 2.0;

// Points in order around the outline: shaft start (two), shaft end at the
// head's base (two with the head's wings between), and the tip.
std::array<PointF, 7> ArrowOutline(double x1, double y1, double x2, double y2, double penWidth);

}  // namespace tq::drawing
