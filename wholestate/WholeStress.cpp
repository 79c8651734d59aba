#include "WholeStress.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <limits>

#include "StressAnalysis.h"

// Every quantity is worked out on operands scaled by a power of two near
// their largest magnitude and scaled back at the end. Such a scaling is
// exact both ways, so it changes no bit of a result that needs none, and it
// keeps squares and products of huge or tiny stresses inside the double
// range (as hypot does) whenever the result itself fits.
namespace {

using Direction = std::array<double, 3>;

struct Principal {
  double value;
  Direction direction;
};

// The exponent e of 2^e <= magnitude < 2^(e+1), for a non-zero magnitude.
int BinaryExponent(double magnitude) { return std::ilogb(magnitude); }

// Below this, the plane analysis's squares fall out of the normal range and
// its radius loses digits; the pair is then worked out on the state scaled
// up (the same computation, a power of two apart).
const double kPlaneTiny = std::ldexp(1.0, -460);

// The in-plane pair of a plane state: the plane analysis's own, and the
// direction of each. The larger lies at phi from X where tan 2phi = 2 txy /
// (sx - sy): there the rotated shear vanishes and the rotated normal stress
// is the centre plus the radius.
std::array<Principal, 2> PlanePair(double sx, double sy, double txy) {
  const double m = std::max({std::fabs(sx), std::fabs(sy), std::fabs(txy)});
  int shift = 0;
  if (m != 0.0 && m < kPlaneTiny) shift = -BinaryExponent(m);
  StressResults plane;
  AnalyseStress({std::ldexp(sx, shift), std::ldexp(sy, shift), std::ldexp(txy, shift), 0.0}, plane);
  // atan2 does not mind the scale; halves keep the difference finite.
  const double phi = 0.5 * std::atan2(std::ldexp(txy, shift), std::ldexp(sx, shift) * 0.5 - std::ldexp(sy, shift) * 0.5);
  const double c = std::cos(phi), s = std::sin(phi);
  return {Principal{std::ldexp(plane.maxNormal, -shift), {c, s, 0.0}},
          Principal{std::ldexp(plane.minNormal, -shift), {-s, c, 0.0}}};
}

// A direction is defined up to its sign: the one whose largest component is
// positive, so the same state always gives the same vectors.
Direction Oriented(Direction d) {
  const auto largest = std::max_element(d.begin(), d.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  if (*largest < 0.0)
    for (double& x : d) x = -x;
  return d;
}

std::array<Principal, 3> Principals(const StressTensor& t) {
  if (t.shearYZ == 0.0 && t.shearZX == 0.0) {
    const auto pair = PlanePair(t.normalX, t.normalY, t.shearXY);
    std::array<Principal, 3> all{pair[0], pair[1], Principal{t.normalZ, {0.0, 0.0, 1.0}}};
    std::stable_sort(all.begin(), all.end(), [](const Principal& a, const Principal& b) { return a.value > b.value; });
    return all;
  }
  const double m = std::max({std::fabs(t.normalX), std::fabs(t.normalY), std::fabs(t.normalZ),
                             std::fabs(t.shearXY), std::fabs(t.shearYZ), std::fabs(t.shearZX)});
  const int e = BinaryExponent(m);  // m > 0: some shear is not zero
  const auto down = [e](double v) { return std::ldexp(v, -e); };
  Eigen::Matrix3d a;
  a << down(t.normalX), down(t.shearXY), down(t.shearZX),
       down(t.shearXY), down(t.normalY), down(t.shearYZ),
       down(t.shearZX), down(t.shearYZ), down(t.normalZ);
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(a, Eigen::ComputeEigenvectors);
  // Ascending eigenvalues: the largest comes last.
  std::array<Principal, 3> all{};
  for (int i = 0; i < 3; ++i) {
    const int k = 2 - i;
    const auto v = solver.eigenvectors().col(k);
    all[i] = {std::ldexp(solver.eigenvalues()[k], e), Oriented({v[0], v[1], v[2]})};
  }
  return all;
}

double LargestMagnitude(const StressTensor& t) {
  return std::max({std::fabs(t.normalX), std::fabs(t.normalY), std::fabs(t.normalZ),
                   std::fabs(t.shearXY), std::fabs(t.shearYZ), std::fabs(t.shearZX)});
}

}  // namespace

WholeStressResults AnalyseWholeStress(const StressTensor& tensor) {
  WholeStressResults r;
  const double m = LargestMagnitude(tensor);
  if (m == 0.0) {
    r.directions = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};
    return r;
  }
  const auto principals = Principals(tensor);
  for (int i = 0; i < 3; ++i) {
    r.principal[i] = principals[i].value;
    r.directions[i] = principals[i].direction;
  }

  // The spread of the principal stresses, on its own scale.
  const double pm = std::max(std::fabs(r.principal[0]), std::fabs(r.principal[2]));
  if (pm != 0.0) {
    const int pe = BinaryExponent(pm);
    const double spread = std::ldexp(r.principal[0], -pe) - std::ldexp(r.principal[2], -pe);
    r.tresca = std::ldexp(spread, pe);
    r.absMaxShear = std::ldexp(spread * 0.5, pe);
  }

  // The distortion and the invariants from the components themselves: a
  // small deviator on a large hydrostatic stress keeps its own digits.
  const int e = BinaryExponent(m);
  const double sx = std::ldexp(tensor.normalX, -e), sy = std::ldexp(tensor.normalY, -e),
               sz = std::ldexp(tensor.normalZ, -e), txy = std::ldexp(tensor.shearXY, -e),
               tyz = std::ldexp(tensor.shearYZ, -e), tzx = std::ldexp(tensor.shearZX, -e);
  const double dxy = sx - sy, dyz = sy - sz, dzx = sz - sx;
  const double shears = txy * txy + tyz * tyz + tzx * tzx;
  const double distortion = dxy * dxy + dyz * dyz + dzx * dzx + 6.0 * shears;
  r.vonMises = std::ldexp(std::sqrt(distortion * 0.5), e);
  r.octahedralShear = std::ldexp(std::sqrt(distortion) / 3.0, e);

  r.invariant1 = std::ldexp(sx + sy + sz, e);
  r.invariant2 = std::ldexp(sx * sy + sy * sz + sz * sx - shears, 2 * e);
  const double det = sx * (sy * sz - tyz * tyz) - txy * (txy * sz - tyz * tzx) + tzx * (txy * tyz - sy * tzx);
  r.invariant3 = std::ldexp(det, 3 * e);
  return r;
}

bool WholeStressResultsRepresentable(const WholeStressResults& r) {
  for (double v : r.principal)
    if (!std::isfinite(v)) return false;
  for (const auto& d : r.directions)
    for (double v : d)
      if (!std::isfinite(v)) return false;
  for (double v : {r.absMaxShear, r.vonMises, r.tresca, r.octahedralShear, r.invariant1, r.invariant2, r.invariant3})
    if (!std::isfinite(v)) return false;
  return true;
}

SafetyFactors FactorsOfSafety(const WholeStressResults& r, double yieldStrength) {
  const double inf = std::numeric_limits<double>::infinity();
  return {r.vonMises == 0.0 ? inf : yieldStrength / r.vonMises, r.tresca == 0.0 ? inf : yieldStrength / r.tresca};
}
