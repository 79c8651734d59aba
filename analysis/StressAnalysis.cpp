#include "StressAnalysis.h"

#include <algorithm>
#include <cmath>

// The plain formulas are kept bit for bit for every input they can handle;
// each fallback below runs only when an intermediate has overflowed, and
// computes the same quantity with scaled operands.
namespace {

double HalfSum(double a, double b) {
  const double plain = (a + b) * 0.5;
  return std::isfinite(plain) ? plain : a * 0.5 + b * 0.5;
}

double HalfDifference(double a, double b) {
  const double plain = (a - b) * 0.5;
  return std::isfinite(plain) ? plain : a * 0.5 - b * 0.5;
}

double Radius(double deviation, double shear) {
  const double plain = std::sqrt(deviation * deviation + shear * shear);
  if (std::isfinite(plain)) return plain;
  const double scale = std::max(std::fabs(deviation), std::fabs(shear));
  const double u = deviation / scale;
  const double v = shear / scale;
  return scale * std::sqrt(u * u + v * v);
}

// Scaling by a power of two is exact, so the retry only differs where a
// partial sum overflowed although the whole may not.
constexpr double kDownScale = 0.0625;

// sigma = centre + half * c + shear * s
double RotatedNormal(double centre, double half, double c, double shear, double s) {
  const double plain = centre + half * c + shear * s;
  if (std::isfinite(plain)) return plain;
  return (centre * kDownScale + half * kDownScale * c + shear * kDownScale * s) / kDownScale;
}

// tau = -half * s + shear * c
double RotatedShear(double half, double s, double shear, double c) {
  const double plain = -half * s + shear * c;
  if (std::isfinite(plain)) return plain;
  return (-half * kDownScale * s + shear * kDownScale * c) / kDownScale;
}

// 2t, with t = theta * pi / 180 held as a double first.
double DoubledRadians(double degrees) {
  const double t = degrees * kStressPi / 180.0;
  return 2.0 * t;
}

// Below 2^53; false for an overflowed angle too.
bool WithinTrigRange(double radians) { return std::fabs(radians) < 9007199254740992.0; }

}  // namespace

void AnalyseStress(const StressInputs& inputs, StressResults& results) {
  const double sx = inputs.normalX;
  const double sy = inputs.normalY;
  const double txy = inputs.shearXY;

  results.average = HalfSum(sx, sy);
  results.radius = Radius(sx - results.average, txy);
  results.maxNormal = results.average + results.radius;
  results.minNormal = results.average - results.radius;
  results.maxShear = results.radius;

  if (results.radius == 0.0) {
    results.anyAngle = true;
    results.rotatedNormalX = sx;
    results.rotatedNormalY = sy;
    results.rotatedShear = txy;
    return;
  }

  const double d = sx - results.average;
  double a = std::atan2(txy, d) * 180.0 / kStressPi;
  if (d < 0.0) {
    // A negative-zero shear compares equal to zero and so counts as >= 0.
    if (txy >= 0.0)
      a = a - 180.0;
    else
      a = a + 180.0;
  }
  results.principalAngle = a * 0.5;
  results.maxShearAngle = results.principalAngle + 45.0;
  if (results.maxShearAngle > 90.0)
    results.maxShearAngle = results.maxShearAngle * 2.0 - 180.0 - 180.0;

  // The rotation itself, or beyond the range of sine and cosine its
  // remainder of whole turns.
  const double angle = inputs.rotationAngle;
  const double twoT = DoubledRadians(RotationBeyondTrigRange(angle) ? WithoutWholeTurns(angle) : angle);
  const double c = std::cos(twoT);
  const double s = std::sin(twoT);
  const double halfSum = HalfSum(sx, sy);
  const double halfDiff = HalfDifference(sx, sy);
  // Negating a product is exact, so a - b*c - d*s equals a + (-b)*c + (-d)*s.
  results.rotatedNormalX = RotatedNormal(halfSum, halfDiff, c, txy, s);
  results.rotatedNormalY = RotatedNormal(halfSum, -halfDiff, c, -txy, s);
  results.rotatedShear = RotatedShear(halfDiff, s, txy, c);
}

StressResults NextStressResults(const StressInputs& inputs, const StressResults& earlier) {
  StressResults next = earlier;
  next.anyAngle = false;
  AnalyseStress(inputs, next);
  return next;
}

double& Field(StressInputs& inputs, StressInputField field) {
  switch (field) {
    case kNormalXField: return inputs.normalX;
    case kNormalYField: return inputs.normalY;
    case kShearXYField: return inputs.shearXY;
    default: return inputs.rotationAngle;
  }
}

double Field(const StressInputs& inputs, StressInputField field) {
  StressInputs copy = inputs;
  return Field(copy, field);
}

StressInputField LargestStress(const StressInputs& in) {
  StressInputField largest = kNormalXField;
  if (std::fabs(in.normalY) > std::fabs(in.normalX)) largest = kNormalYField;
  if (std::fabs(in.shearXY) > std::fabs(largest == kNormalXField ? in.normalX : in.normalY)) largest = kShearXYField;
  return largest;
}

StressInputField BlamedInput(const StressInputs& stored, const StressInputs& next, StressInputField changed) {
  if (changed < kStressInputFieldCount) {
    StressInputs alone = stored;
    Field(alone, changed) = Field(next, changed);
    if (!StressResultsRepresentable(NextStressResults(alone, {}))) return changed;
  }
  // The stresses that differ; the others count as zero.
  StressInputs differing{};
  bool any = false;
  for (StressInputField field : {kNormalXField, kNormalYField, kShearXYField}) {
    const double value = Field(next, field);
    if (value != Field(stored, field)) {
      Field(differing, field) = value;
      any = true;
    }
  }
  return LargestStress(any ? differing : next);
}

bool RotationBeyondTrigRange(double degrees) { return !WithinTrigRange(DoubledRadians(degrees)); }

double WithoutWholeTurns(double degrees) { return std::fmod(degrees, 360.0); }

bool StressResultsRepresentable(const StressResults& r) {
  for (double v : {r.maxNormal, r.minNormal, r.maxShear, r.average, r.principalAngle,
                   r.maxShearAngle, r.radius, r.rotatedNormalX, r.rotatedNormalY,
                   r.rotatedShear}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}
