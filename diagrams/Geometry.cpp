#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

float F(double v) { return static_cast<float>(v); }

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kRimHalfWidth = 1.5;     // the rim's pen, outside the disc by a pixel
constexpr double kOutlineHalfWidth = 1.5;  // the outline's, a pixel outside the square

}  // namespace

MohrFrame MohrCircleFrame(int width, int height) {
  MohrFrame f;
  // The width enters both axes, so the circle stays round in any image: half
  // the smaller side across.
  f.scale = F(static_cast<double>(width) / height) < 1.0f ? 0.5f : F(height * 0.5 / width);
  f.diameter = F(static_cast<double>(width) * f.scale);
  f.left = F(-width * 0.5 * f.scale);
  f.right = F(width * 0.5 * f.scale);
  f.top = F(-width * 0.5 * f.scale);
  f.bottom = F(width * 0.5 * f.scale);
  f.rhoX = (static_cast<double>(f.right) - f.left) * 0.5;
  f.rhoY = (static_cast<double>(f.bottom) - f.top) * 0.5;
  f.centreX = F(width * 0.5);
  f.centreY = F(height * 0.5);
  return f;
}

ElementFrame StressElementFrame(int width, int height) {
  ElementFrame f;
  // The side is 0.35 of the smaller dimension, kept square in any image.
  const float k = width > 0 ? F(0.35 * std::min(width, height) / width) : 0.0f;
  f.side = F(static_cast<double>(width) * k);
  f.half = F(width * 0.5 * k);
  f.centreX = F(width * 0.5);
  f.centreY = F(height * 0.5);
  return f;
}

bool OnMohrCircle(const MohrFrame& f, double x, double y) {
  return std::hypot(x - f.centreX, y - f.centreY) <= f.rhoX + 1.0 + kRimHalfWidth;
}

bool OnStressElement(const ElementFrame& f, double angle, double x, double y) {
  // Back into the element's frame, which is turned counter-clockwise.
  const double t = angle / kDegreesPerRadian, dx = x - f.centreX, dy = y - f.centreY;
  const double u = dx * std::cos(t) - dy * std::sin(t), v = dx * std::sin(t) + dy * std::cos(t);
  const double reach = f.half + 1.0 + kOutlineHalfWidth;
  return std::fabs(u) <= reach && std::fabs(v) <= reach;
}

double NearestTurn(double value, double near, double period) {
  return value + period * std::round((near - value) / period);
}

double RotationPuttingXPrimeAt(const StressInputs& in, const StressResults& r, const MohrFrame& f, double x,
                               double y, double near) {
  // X' stands at (rho cos b, -rho sin b) from the centre, with b = 2 theta - a
  // and a the direction of X, atan2(tau, (sx - sy) / 2).
  const double a = std::atan2(in.shearXY, in.normalX - r.average);
  const double b = std::atan2(-(y - f.centreY) / f.rhoY, (x - f.centreX) / f.rhoX);
  return NearestTurn((a + b) * 0.5 * kDegreesPerRadian, near, 180.0);
}

double DirectionFromCentre(const ElementFrame& f, double x, double y) {
  return std::atan2(-(y - f.centreY), x - f.centreX) * kDegreesPerRadian;
}
