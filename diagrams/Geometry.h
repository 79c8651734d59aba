#pragma once

// Where the figures stand in their images: the one place that knows it, for
// drawing them and for turning them by hand. Positions are image pixels
// unless a name says centred (origin at the image's centre, y down).

#include "StressAnalysis.h"

// Mohr's circle: the same size and place whatever the stresses.
struct MohrFrame {
  float scale = 0;     // of the image's width
  float diameter = 0;  // the disc's
  float left = 0, right = 0, top = 0, bottom = 0;  // the disc's box, centred
  double rhoX = 0, rhoY = 0;                       // the pixel radius along x and y
  float centreX = 0, centreY = 0;                  // the image's centre
};
MohrFrame MohrCircleFrame(int width, int height);

// The stress element's square: its side and half side.
struct ElementFrame {
  float side = 0, half = 0;
  float centreX = 0, centreY = 0;  // the image's centre, which it turns about
};
ElementFrame StressElementFrame(int width, int height);

// Whether the image point (x, y) is on the circle: on the disc or its rim.
bool OnMohrCircle(const MohrFrame& frame, double x, double y);

// Whether (x, y) is on the element turned by angle degrees: on the square
// or its outline.
bool OnStressElement(const ElementFrame& frame, double angle, double x, double y);

// The rotation angle, in degrees, that puts X' on the circle in the
// direction of the image point (x, y) from the centre: the inverse of where
// the circle puts X'. Of the angles that do (they repeat every half turn),
// the one nearest to near. Needs a circle: radius not zero.
double RotationPuttingXPrimeAt(const StressInputs& inputs, const StressResults& results, const MohrFrame& frame,
                               double x, double y, double near);

// The direction of (x, y) from the element's centre, in degrees,
// counter-clockwise on screen from the x axis.
double DirectionFromCentre(const ElementFrame& frame, double x, double y);

// value moved by whole periods to lie within half a period of near.
double NearestTurn(double value, double near, double period);
