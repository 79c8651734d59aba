/*
 * Computes the seven corners of an arrow from its end points and pen width, using a unit vector
 * along the line and its perpendicular.
 */
#include "drawing/diagrams/ArrowCap.h"

#include <algorithm>
#include <cmath>

namespace tq::drawing {

std::array<PointF, 7> ArrowOutline(double x1, double y1, double x2, double y2, double w) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Along the line (ux, uy) and across it (nx, ny).
  const double ux = length > 0 ? (x2 - x1) / length : 1.0;
  // A line of no length points right, which avoids dividing by zero.
  const double uy = length > 0 ? (y2 - y1) / length : 0.0;
  const double nx = -uy, ny = ux;
  // With w = 2, a line of length 10 gets a head of 4; one of length 3 gets a head of 3, whose base
  // falls on the start.
  const double head = std::min(kArrowHeadLength * w, length);
  const double bx = x2 - ux * head, by = y2 - uy * head;  // base of the head
  const double half = w * 0.5, wing = kArrowHeadWidth * w * 0.5;
  return {{{x1 + nx * half, y1 + ny * half},
           {bx + nx * half, by + ny * half},
           {bx + nx * wing, by + ny * wing},
           {x2, y2},
           {bx - nx * wing, by - ny * wing},
           {bx - nx * half, by - ny * half},
           {x1 - nx * half, y1 - ny * half}}};
}

}  // namespace tq::drawing
