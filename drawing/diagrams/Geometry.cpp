#include "drawing/diagrams/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/text/NumberText.h"

namespace tq::drawing {

using namespace analysis;

namespace {

float F(double v) { return static_cast<float>(v); }

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kRimHalfWidth = 1.5;     // the rim's pen, outside the disc by a pixel
constexpr double kOutlineHalfWidth = 1.5;  // the outline's, a pixel outside the square
constexpr double kMarkerReach = 5.5;       // a point's marker with half its outline

// pixels * stress / radius; divided first only when the product overflows,
// which only stresses near the double range can make it do.
double Scale(double pixels, double stress, double radius) {
  const double plain = pixels * stress / radius;
  return std::isfinite(plain) ? plain : pixels * (stress / radius);
}

// Digits after the point in the shortest text that reads back as v.
int Decimals(double v) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
  const auto point = std::find(text, end, '.');
  return point == end ? 0 : static_cast<int>(end - point - 1);
}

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

CirclePlace FillingCircle(int width, int height, double marginX, double marginY) {
  const double w = width, h = height;
  const double room = std::min(w * 0.5 - marginX, h * 0.5 - marginY);
  // Whole pixels, so that the circle's ends and middle are exact.
  return {w * 0.5, h * 0.5, std::floor(std::max(room, std::min(w, h) / 16.0))};
}

StressPoint XPrimePoint(const StressResults& r) { return {r.rotatedNormalX, -r.rotatedShear}; }
StressPoint YPrimePoint(const StressResults& r) { return {r.rotatedNormalY, r.rotatedShear}; }

PointF MohrCentred(const MohrFrame& f, const StressResults& r, StressPoint p) {
  // Shear up on screen is y down negated; negating is exact, so X and Y
  // (whose shears are each other's negation) stand exactly mirrored.
  return {F(Scale(f.rhoX, p.normal - r.average, r.radius)), -F(Scale(f.rhoY, p.shear, r.radius))};
}

PointF MohrPixel(const MohrFrame& f, const StressResults& r, StressPoint p) {
  const PointF centred = MohrCentred(f, r, p);
  return {f.centreX + centred.x, f.centreY + centred.y};
}

StressPoint MohrStressAt(const MohrFrame& f, const StressResults& r, double x, double y) {
  return {r.average + (x - f.centreX) * (r.radius / f.rhoX), -(y - f.centreY) * (r.radius / f.rhoY)};
}

bool GrabsMohrCircle(const MohrFrame& f, const StressResults& r, double x, double y) {
  if (r.anyAngle) return false;
  const double fromCentre = std::hypot(x - f.centreX, y - f.centreY);
  if (fromCentre >= f.rhoX * 0.5 && fromCentre <= f.rhoX + 1.0 + kRimHalfWidth) return true;
  for (const StressPoint point : {XPrimePoint(r), YPrimePoint(r)}) {
    const PointF at = MohrPixel(f, r, point);
    if (std::hypot(x - at.x, y - at.y) <= kMarkerReach) return true;
  }
  return false;
}

double RotationPuttingXPrimeAt(const StressInputs& in, const StressResults& r, const MohrFrame& f, double x,
                               double y, double near) {
  // X' stands at (rho cos b, -rho sin b) from the centre, with b = 2 theta - a
  // and a the direction of X, atan2(tau, (sx - sy) / 2). The direction b is
  // taken from the pixels, where no stress scale can overflow.
  const double a = std::atan2(in.shearXY, in.normalX - r.average);
  const double b = std::atan2(-(y - f.centreY) / f.rhoY, (x - f.centreX) / f.rhoX);
  return NearestTurn((a + b) * 0.5 * kDegreesPerRadian, near, 180.0);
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

bool OnStressElement(const ElementFrame& f, double angle, double x, double y) {
  // Back into the element's frame, which is turned counter-clockwise.
  const double t = WithoutWholeTurns(angle) / kDegreesPerRadian, dx = x - f.centreX, dy = y - f.centreY;
  const double u = dx * std::cos(t) - dy * std::sin(t), v = dx * std::sin(t) + dy * std::cos(t);
  const double reach = f.half + 1.0 + kOutlineHalfWidth;
  return std::fabs(u) <= reach && std::fabs(v) <= reach;
}

double DirectionFromCentre(const ElementFrame& f, double x, double y) {
  return std::atan2(-(y - f.centreY), x - f.centreX) * kDegreesPerRadian;
}

double NearestTurn(double value, double near, double period) {
  return value + period * std::round((near - value) / period);
}

std::string SteppedRotation(double stored, double step, std::string_view sep) {
  constexpr int kSignificantDigits = 15;
  const double magnitude = std::fabs(stored);
  const int wholeDigits = magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  const int kept = std::min(Decimals(stored), std::max(0, kSignificantDigits - wholeDigits));
  const int decimals = std::max(Decimals(step), kept);
  const std::string pattern = decimals == 0 ? "0" : "0." + std::string(decimals, '#');
  return FormatFloat(pattern, WithoutWholeTurns(stored) + step, sep);
}

}  // namespace tq::drawing
