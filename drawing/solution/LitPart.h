#pragma once

// The part of Mohr's circle a worked step stands for, in one colour of its
// own: the centre, the radius to X with the rim, the points σ1 and σ2, the
// arc of 2θp, the top and bottom points τmax, X' and Y' with the arc of 2θ;
// on the three circles of a whole state, σ1, σ2 and σ3, and the big
// circle's top with its diameter. Worked out as shapes first, so that the
// circle's labels can keep clear of them, then drawn. And the other way
// round: which of the circle's points lies under the pointer, so it can say
// which step it comes from. Pure: it draws on a DrawingSurface in image
// pixels.

#include <optional>
#include <string>
#include <vector>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/SolutionStep.h"
#include "drawing/diagrams/DrawingSurface.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/diagrams/ThreeMohrCircles.h"

namespace tq::drawing {

inline constexpr Argb kLitPart = 0xF0FF7800;  // orange: apart from the circle's blue, green and red
inline constexpr double kLitPointRadius = 7.0;  // a ring round the circle's own markers
inline constexpr float kLitPenWidth = 3.0f;

// A lit part as shapes on the image.
struct LitShapes {
  struct Segment {
    PointF from, to;
  };
  struct Name {
    std::string text;
    PointF anchor;     // what it names
    PointF toward;     // where it goes first, y down
    double clearance;  // how far off the anchor
    bool point = true;  // the anchor is a point drawn, which a leader may join it to
  };
  // The arrowhead at an arc's end, the way it turns: its tip and the
  // middle of its base.
  struct Arrow {
    PointF base, tip;
  };
  std::optional<CircleF> rim;    // the rim lit whole, by its bounding square
  std::vector<Segment> lines;    // radii, diameters, an arc's chords, the centre's cross
  std::vector<PointF> rings;     // round the points lit
  std::optional<PointF> spot;    // the one point a circle of radius zero is, lit whole
  std::vector<Name> names;
  std::optional<Arrow> arrow;
};

// The lit part over a plane circle (or one that turns as stress does, as
// the strain circle) standing in frame, of the inputs in and results r.
// The degenerate state has no circle: the point it shrinks to, at the
// frame's centre, stands for every part.
LitShapes PlaneLitShapes(const MohrFrame& frame, const analysis::StressInputs& in, const analysis::StressResults& r,
                         const analysis::CircleMark& mark);

// The lit part over the three circles standing at place.
LitShapes ThreeCirclesLitShapes(const ThreeCirclesPlace& place, const analysis::CircleMark& mark);

// The arrowhead's length (and width), in image pixels: a tenth of the
// circle's radius, never less than can be read beside the 7 px rings.
double LitArrowLength(double rho);

// The rim, lines, rings and spot; then, separately, the names where they
// are put and the arrowhead, which goes over everything else.
void DrawLitShapes(DrawingSurface& surface, const LitShapes& shapes);
void DrawLitArrow(DrawingSurface& surface, const LitShapes& shapes);

// A point of the circle as drawn, in image pixels, with the part it stands
// for and its name as the labels and steps write it.
struct MarkedPoint {
  std::string name;
  PointF at;
  analysis::CirclePart part = analysis::CirclePart::kNone;
};

// The centre, X and Y, σ1 and σ2, the two points of greatest shear, X' and
// Y' of the circle in MohrCircleFrame's place on a width x height image;
// only the centre in the degenerate state.
std::vector<MarkedPoint> MarkedPoints(int width, int height, const analysis::StressInputs& in,
                                      const analysis::StressResults& r);

// The points within reach pixels of (x, y), nearest first.
std::vector<MarkedPoint> PointsNear(const std::vector<MarkedPoint>& points, double x, double y, double reach);

}  // namespace tq::drawing
