#pragma once

// Where the figures stand in their images: the one place that knows it, for
// drawing them and for turning them by hand. Positions are image pixels
// unless a name says centred (origin at the image's centre, y down).

#include <string>
#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// The window's diagram images as designed, in pixels at 96 dpi: the given and
// the rotated element (img1, img2) and Mohr's circle (img3), of one height.
inline constexpr int kElementImageWidth = 217;
inline constexpr int kMohrImageWidth = 258;
inline constexpr int kDiagramImageHeight = 211;

// Mohr's circle: the same size and place whatever the stresses.
struct MohrFrame {
  float scale = 0;     // of the image's width
  float diameter = 0;  // the disc's
  float left = 0, right = 0, top = 0, bottom = 0;  // the disc's box, centred
  double rhoX = 0, rhoY = 0;                       // the pixel radius along x and y
  float centreX = 0, centreY = 0;                  // the image's centre
};
MohrFrame MohrCircleFrame(int width, int height);

// The circle of the Tools windows' diagrams: as large as a width x height
// image holds with the margins kept for labels on either side, centred on
// the image (the grid's centre lines are its axes); never less than an
// eighth of the smaller side across, however wide the margins. The radius
// is a whole number of pixels.
struct CirclePlace {
  double centreX = 0, centreY = 0, radius = 0;
};
CirclePlace FillingCircle(int width, int height, double marginX, double marginY);

// A point of the circle's plane as its label prints it: the normal stress
// across, to the right, and the shear stress upward.
struct StressPoint {
  double normal = 0, shear = 0;
};

// The points of the rotated element, X' and Y'.
StressPoint XPrimePoint(const analysis::StressResults& results);
StressPoint YPrimePoint(const analysis::StressResults& results);

// The forward map: where the circle of results puts a stress point, centred,
// each coordinate in single precision as it is drawn; and the same on the
// image. Needs a circle: radius not zero.
PointF MohrCentred(const MohrFrame& frame, const analysis::StressResults& results, StressPoint point);
PointF MohrPixel(const MohrFrame& frame, const analysis::StressResults& results, StressPoint point);

// The inverse: the stress point that the image point (x, y) stands for.
StressPoint MohrStressAt(const MohrFrame& frame, const analysis::StressResults& results, double x, double y);

// Whether a press at the image point (x, y) takes hold of the circle: on its
// rim or the outer half of the disc, or on the marker of X' or Y'. Never in
// the degenerate state, which draws no circle. Near the centre a pixel of
// movement would swing the angle by many degrees.
bool GrabsMohrCircle(const MohrFrame& frame, const analysis::StressResults& results, double x, double y);

// The rotation angle, in degrees, that puts X' on the circle in the
// direction of the image point (x, y) from the centre: the inverse of where
// the circle puts X'. Of the angles that do (they repeat every half turn),
// the one nearest to near. Needs a circle: radius not zero.
double RotationPuttingXPrimeAt(const analysis::StressInputs& inputs, const analysis::StressResults& results,
                               const MohrFrame& frame,
                               double x, double y, double near);

// The stress element's square: its side and half side.
struct ElementFrame {
  float side = 0, half = 0;
  float centreX = 0, centreY = 0;  // the image's centre, which it turns about
};
ElementFrame StressElementFrame(int width, int height);

// Whether (x, y) is on the element as drawn turned by angle degrees: on the
// square or its outline.
bool OnStressElement(const ElementFrame& frame, double angle, double x, double y);

// The direction of (x, y) from the element's centre, in degrees,
// counter-clockwise on screen from the x axis.
double DirectionFromCentre(const ElementFrame& frame, double x, double y);

// value moved by whole periods to lie within half a period of near.
double NearestTurn(double value, double near, double period);

// The angle box's text after a step of step degrees from the stored angle:
// from the angle as the element shows it (without whole turns), so a step
// turns it by the step at any size; with the decimals of the step and of the
// stored angle, but none beyond what the stored double holds (15 significant
// digits), so no binary noise shows.
std::string SteppedRotation(double stored, double step, std::string_view decimalSeparator);

}  // namespace tq::drawing
