#pragma once

// The part of the main window's Mohr's circle a worked step stands for,
// drawn over that circle (DrawMohrCircle, in MohrCircleFrame's place) in one
// colour of its own: the centre, the radius to X with the rim, the points
// σ1 and σ2, the arc of 2θp, the top and bottom points τmax, X' and Y'
// with the arc of 2θ. And the other way round: which of the circle's
// points lies under the pointer, so it can say which step it comes from.
// Pure: it draws on a DrawingSurface in image pixels.

#include <optional>
#include <string>
#include <vector>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/SolutionStep.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

inline constexpr Argb kLitPart = 0xF0FF7800;  // orange: apart from the circle's blue, green and red

// Draws mark's part over the circle of in and r on a width x height image
// (a fresh pass, no transform). The degenerate state has no circle: the
// point it shrinks to stands for every part.
void DrawLitPart(DrawingSurface& surface, int width, int height, const analysis::StressInputs& in,
                 const analysis::StressResults& r,
                 const analysis::CircleMark& mark);

// A point of the circle as drawn, in image pixels, with the part it stands
// for and its name as the labels and steps write it.
struct MarkedPoint {
  std::string name;
  PointF at;
  analysis::CirclePart part = analysis::CirclePart::kNone;
};

// The centre, X and Y, σ1 and σ2, the two points of greatest shear, X' and
// Y'; only the centre in the degenerate state.
std::vector<MarkedPoint> MarkedPoints(int width, int height, const analysis::StressInputs& in,
                                      const analysis::StressResults& r);

// The points within reach pixels of (x, y), nearest first.
std::vector<MarkedPoint> PointsNear(const std::vector<MarkedPoint>& points, double x, double y, double reach);

}  // namespace tq::drawing
