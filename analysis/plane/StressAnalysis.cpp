#include "analysis/plane/StressAnalysis.h"

#include <algorithm>
#include <cmath>

namespace tq::analysis {

// The window's plain formulas are kept bit for bit for every input they can handle;
// each fallback below runs only when an intermediate has overflowed (or,
// for the exact analysis's radius, would underflow), and computes the same
// quantity with scaled operands.
namespace {

double HalfSum(double a, double b) {
  const double plain = (a + b) * 0.5;
  return std::isfinite(plain) ? plain : a * 0.5 + b * 0.5;
}

double HalfDifference(double a, double b) {
  const double plain = (a - b) * 0.5;
  return std::isfinite(plain) ? plain : a * 0.5 - b * 0.5;
}

// Below this the squares leave the normal range and lose digits, down to
// zero for a radius that is not. The window keeps its plain formula there,
// where squares that underflow make a radius of zero (the degenerate state,
// "Any Angle", every shown figure rounding to 0 anyway); the exact analysis,
// whose every digit is printed, scales the pair up by a power of two and
// the radius back down, which is exact both ways. Above it a smaller square
// that underflows is far below the last digit of the sum.
constexpr double kTinyDeviation = 0x1p-480;
constexpr double kTinyUpScale = 0x1p+600;

enum class TinyRadius { kPlain, kScaled };

double Radius(double deviation, double shear, TinyRadius tiny) {
  const double larger = std::max(std::fabs(deviation), std::fabs(shear));
  if (tiny == TinyRadius::kScaled && larger < kTinyDeviation && larger != 0.0) {
    const double u = deviation * kTinyUpScale;
    const double v = shear * kTinyUpScale;
    return std::sqrt(u * u + v * v) / kTinyUpScale;
  }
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

// The window's centre, radius and principal stresses. True for the
// degenerate state: anyAngle is then set, the rotated stresses are the
// entered ones, and nothing is left to do.
bool Circle(const StressInputs& inputs, StressResults& results) {
  const double sx = inputs.normalX;
  const double sy = inputs.normalY;
  const double txy = inputs.shearXY;
  results.average = HalfSum(sx, sy);
  results.radius = Radius(sx - results.average, txy, TinyRadius::kPlain);
  results.maxNormal = results.average + results.radius;
  results.minNormal = results.average - results.radius;
  results.maxShear = results.radius;
  if (results.radius != 0.0) return false;
  results.anyAngle = true;
  results.rotatedNormalX = sx;
  results.rotatedNormalY = sy;
  results.rotatedShear = txy;
  return true;
}

// a b - c d within 2 units in the last place of its own value, however
// nearly a b and c d cancel, where no product or its rounding error leaves
// the normal range. Where they do not nearly cancel the plain difference of
// the rounded products already is; otherwise Kahan's way: the rounding
// error of c d, exact by a fused multiply-add, is added back.
double DifferenceOfProducts(double a, double b, double c, double d) {
  const double ab = a * b, cd = c * d, plain = ab - cd;
  if (std::fabs(plain) >= 0.5 * (std::fabs(ab) + std::fabs(cd))) return plain;
  const double cdError = std::fma(-c, d, cd);  // cd - c d
  return std::fma(a, b, -cd) + cdError;
}

// Within this range of magnitudes the products of DifferenceOfProducts and
// their rounding errors stay normal.
constexpr double kProductsLow = 0x1p-450, kProductsHigh = 0x1p+450;

bool WithinProductRange(double x) {
  const double m = std::fabs(x);
  return m == 0.0 || (m >= kProductsLow && m <= kProductsHigh);
}

// SmallerPrincipal for products that nearly cancel or leave the normal
// range. Outside the range of plain products each factor is scaled by a
// power of two of its own, exactly, so that the two products meet near 1
// whatever their sizes; the same steps on scaled operands give the same
// digits.
[[gnu::noinline]] double CarefulSmallerPrincipal(double sx, double sy, double txy, double centre, double radius) {
  if (WithinProductRange(sx) && WithinProductRange(sy) && WithinProductRange(txy) &&
      std::fabs(centre) + radius <= kProductsHigh)
    return DifferenceOfProducts(sx, sy, txy, txy) / (centre + std::copysign(radius, centre));
  // The larger principal stress as m 2^e, m near 1; it may lie beyond the
  // double range although the smaller does not.
  const int e = std::ilogb(std::max(std::fabs(centre), radius));
  const double larger = std::ldexp(centre, -e) + std::copysign(std::ldexp(radius, -e), centre);
  // sx sy = X Y 2^(ex + ey) and txy^2 = T T 2^(2 et), with X, Y and T in
  // [1, 2); both over 2^k, the larger product near 1.
  const int et = std::ilogb(txy);  // txy is not zero here
  const double t = std::ldexp(txy, -et);
  int k = 2 * et;
  double product = -(t * t);
  if (sx != 0.0 && sy != 0.0) {
    const int ex = std::ilogb(sx), ey = std::ilogb(sy);
    k = std::max(ex + ey, k);
    product = DifferenceOfProducts(std::ldexp(sx, -ex), std::ldexp(sy, ex - k), t, std::ldexp(txy, et - k));
  }
  return std::ldexp(product / larger, k - e);
}

// The principal stress of smaller magnitude, centre - radius towards zero:
// the product of the two principal stresses is sx sy - txy^2, so it is that
// over the larger one, centre + radius away from zero. The difference of
// the centre and the radius would keep only the digits they do not share.
double SmallerPrincipal(double sx, double sy, double txy, double centre, double radius) {
  const double larger = centre + std::copysign(radius, centre);
  // Most states: products that neither nearly cancel nor leave the normal
  // range, whose plain difference DifferenceOfProducts would return.
  const double xy = sx * sy, tt = txy * txy, both = std::fabs(xy) + tt, plain = xy - tt;
  if (std::fabs(plain) >= 0.5 * both && both >= kProductsLow * kProductsLow && both <= kProductsHigh * kProductsHigh &&
      std::fabs(larger) <= kProductsHigh)
    return plain / larger;
  return CarefulSmallerPrincipal(sx, sy, txy, centre, radius);
}

// The exact analysis's circle: the centre; the radius from the half
// difference of the normal stresses, which, unlike x minus the centre, keeps
// the digits of a difference far below the stresses; and each principal
// stress to its own last digits. True for the degenerate state, as Circle.
bool ExactCircle(const StressInputs& inputs, StressResults& results) {
  const double sx = inputs.normalX;
  const double sy = inputs.normalY;
  const double txy = inputs.shearXY;
  results.average = HalfSum(sx, sy);
  results.radius = Radius(HalfDifference(sx, sy), txy, TinyRadius::kScaled);
  results.maxShear = results.radius;
  if (sx == sy && txy == 0.0) {
    results.maxNormal = results.minNormal = results.average;
    results.anyAngle = true;
    results.rotatedNormalX = sx;
    results.rotatedNormalY = sy;
    results.rotatedShear = txy;
    return true;
  }
  if (txy == 0.0) {
    // The normal stresses are the principal ones (+ 0.0: no -0).
    results.maxNormal = std::max(sx, sy) + 0.0;
    results.minNormal = std::min(sx, sy) + 0.0;
  } else if (results.average == 0.0) {
    results.maxNormal = results.radius;
    results.minNormal = -results.radius;
  } else {
    const double larger = results.average + std::copysign(results.radius, results.average);
    // Never past the larger, where the two are equal to within their last digits.
    const double smaller = SmallerPrincipal(sx, sy, txy, results.average, results.radius);
    results.maxNormal = results.average > 0.0 ? larger : std::max(smaller, larger);
    results.minNormal = results.average > 0.0 ? std::min(smaller, larger) : larger;
  }
  return false;
}

// The rotated element from the cosine and sine of the doubled angle.
void Rotate(const StressInputs& inputs, double c, double s, StressResults& results) {
  const double sx = inputs.normalX;
  const double sy = inputs.normalY;
  const double txy = inputs.shearXY;
  const double halfSum = HalfSum(sx, sy);
  const double halfDiff = HalfDifference(sx, sy);
  // Negating a product is exact, so a - b*c - d*s equals a + (-b)*c + (-d)*s.
  results.rotatedNormalX = RotatedNormal(halfSum, halfDiff, c, txy, s);
  results.rotatedNormalY = RotatedNormal(halfSum, -halfDiff, c, -txy, s);
  results.rotatedShear = RotatedShear(halfDiff, s, txy, c);
}

// 180/pi and pi/180 each as a double and the rest of its value: a product
// with both, the second term added in the fused multiply-add's one
// rounding, is the conversion of the double to within about an ulp, where a
// product with pi rounded to a double may be off in the last bit or two.
constexpr double kDegreesPerRadian = 0x1.ca5dc1a63c1f8p+5, kDegreesPerRadianRest = -0x1.1e7ab456405f9p-49;
constexpr double kRadiansPerDegree = 0x1.1df46a2529d39p-6, kRadiansPerDegreeRest = 0x1.5c1d8becdd291p-62;

double ToDegrees(double radians) { return std::fma(radians, kDegreesPerRadian, radians * kDegreesPerRadianRest); }

// Sine and cosine of an angle of at most 45 degrees: of its radians held as
// a double and their rounding error, one step of Taylor's series taking the
// error in, so that sin 30 is 0.5 and cos 60 (through the quarter turns) too.
void SinCosOfDegrees(double degrees, double& s, double& c) {
  if (degrees == 0.0) {
    s = degrees;
    c = 1.0;
    return;
  }
  const double radians = degrees * kRadiansPerDegree;
  const double rest = std::fma(degrees, kRadiansPerDegree, -radians) + degrees * kRadiansPerDegreeRest;
  const double sr = std::sin(radians), cr = std::cos(radians);
  s = sr + cr * rest;
  c = cr - sr * rest;
}

// Twice the principal angle is the direction of (d, txy) on Mohr's circle;
// seen from the side of positive d, so no half-turn is added or taken off,
// which would cost a small angle its digits. The planes at -45 and 45 are
// both principal: 45 is given. The max-shear angle is the principal angle
// plus 45, but below 22.5 degrees, where that sum would leave a small one
// the principal angle's error, it is twice the direction turned a quarter
// turn on, from its own arctangent.
void ExactPlaneAngles(const StressInputs& inputs, StressResults& results) {
  const double d = HalfDifference(inputs.normalX, inputs.normalY);
  const double towards = d < 0.0 ? -inputs.shearXY : inputs.shearXY;
  double principal = ToDegrees(std::atan2(towards, std::fabs(d))) * 0.5 + 0.0;  // + 0.0: no -0
  if (principal <= -45.0) principal += 90.0;
  results.principalAngle = principal;
  results.maxShearAngle =
      principal >= -22.5 ? principal + 45.0 : ToDegrees(std::atan2(std::fabs(d), -towards)) * 0.5;
}

// The doubled rotation's whole turns and quarter turns come off exactly
// (fmod is exact, and each subtraction is of numbers within a factor of two
// of each other); the quarter turns then swap and negate the sine and
// cosine of the rest. At a whole number of quarter turns the element is the
// entered one, turned about, or its stresses about the centre, exactly.
void ExactRotation(const StressInputs& inputs, StressResults& results) {
  double doubled = 2.0 * std::fmod(inputs.rotationAngle, 360.0);  // (-720, 720)
  while (doubled > 180.0) doubled -= 360.0;
  while (doubled < -180.0) doubled += 360.0;
  const int quarters = static_cast<int>(std::nearbyint(doubled / 90.0));  // -2 .. 2
  const double rest = doubled - 90.0 * quarters;
  if (rest == 0.0 && quarters % 2 == 0) {
    const bool half = quarters != 0;  // a rotation of 90 degrees
    results.rotatedNormalX = half ? inputs.normalY : inputs.normalX;
    results.rotatedNormalY = half ? inputs.normalX : inputs.normalY;
    results.rotatedShear = half ? -inputs.shearXY : inputs.shearXY;
    return;
  }
  double s = 0.0, c = 0.0;
  SinCosOfDegrees(rest, s, c);
  switch (quarters) {
    case 1: Rotate(inputs, -s, c, results); break;
    case -1: Rotate(inputs, s, -c, results); break;
    case 2:
    case -2: Rotate(inputs, -c, -s, results); break;
    default: Rotate(inputs, c, s, results); break;
  }
}

// Every figure NaN, for inputs that are not all finite.
[[gnu::cold]] StressResults UnknownResults() {
  StressResults results;
  const double unknown = std::nan("");
  for (double* figure : {&results.maxNormal, &results.minNormal, &results.maxShear, &results.average,
                         &results.principalAngle, &results.maxShearAngle, &results.radius, &results.rotatedNormalX,
                         &results.rotatedNormalY, &results.rotatedShear})
    *figure = unknown;
  return results;
}

}  // namespace

void AnalyseStress(const StressInputs& inputs, StressResults& results) {
  if (Circle(inputs, results)) return;

  const double txy = inputs.shearXY;
  const double d = inputs.normalX - results.average;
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
  Rotate(inputs, std::cos(twoT), std::sin(twoT), results);
}

StressResults ExactStressResults(const StressInputs& inputs) {
  if (!std::isfinite(inputs.normalX) || !std::isfinite(inputs.normalY) || !std::isfinite(inputs.shearXY) ||
      !std::isfinite(inputs.rotationAngle))
    return UnknownResults();
  StressResults results;
  if (ExactCircle(inputs, results)) return results;
  ExactPlaneAngles(inputs, results);
  ExactRotation(inputs, results);
  return results;
}

PrincipalStresses ExactPrincipalStresses(double normalX, double normalY, double shearXY) {
  if (!std::isfinite(normalX) || !std::isfinite(normalY) || !std::isfinite(shearXY))
    return {std::nan(""), std::nan("")};
  StressResults circle;
  ExactCircle({normalX, normalY, shearXY, 0.0}, circle);
  return {circle.maxNormal, circle.minNormal};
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

}  // namespace tq::analysis
