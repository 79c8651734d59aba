#include "analysis/wholestate/WholeStress.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

#include "analysis/plane/StressAnalysis.h"

namespace tq::analysis {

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

// x 2^k, rounded once: a product with the exact power where that is a
// normal double (the same result as ldexp, at a fraction of its cost).
double Scale(double x, int k) {
  if (k == 0) return x;
  if (k < -1022 || k > 1023) return std::ldexp(x, k);
  return x * std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// Below this, the plane analysis's squares fall out of the normal range and
// its radius loses digits; the pair is then worked out on the state scaled
// up (the same computation, a power of two apart).
const double kPlaneTiny = Scale(1.0, -460);

// The window's plane analysis's pair of a plane state.
std::array<double, 2> PlanePair(double sx, double sy, double txy) {
  const double m = std::max({std::fabs(sx), std::fabs(sy), std::fabs(txy)});
  if (m != 0.0 && m < kPlaneTiny) {
    const int shift = -BinaryExponent(m);
    StressResults scaled;
    AnalyseStress({Scale(sx, shift), Scale(sy, shift), Scale(txy, shift), 0.0}, scaled);
    return {Scale(scaled.maxNormal, -shift), Scale(scaled.minNormal, -shift)};
  }
  StressResults plane;
  AnalyseStress({sx, sy, txy, 0.0}, plane);
  return {plane.maxNormal, plane.minNormal};
}

// The direction of the larger of the pair lies at phi from X where tan 2phi
// = 2 txy / (sx - sy): there the rotated shear vanishes and the rotated
// normal stress is the centre plus the radius.
std::array<Direction, 2> PlaneDirections(double sx, double sy, double txy) {
  const double m = std::max({std::fabs(sx), std::fabs(sy), std::fabs(txy)});
  const int shift = m == 0.0 ? 0 : -BinaryExponent(m);
  // atan2 does not mind the scale; halves keep the difference finite.
  const double phi = 0.5 * std::atan2(Scale(txy, shift), Scale(sx, shift) * 0.5 - Scale(sy, shift) * 0.5);
  const double c = std::cos(phi), s = std::sin(phi);
  return {Direction{c, s, 0.0}, Direction{-s, c, 0.0}};
}

// A direction is defined up to its sign: the one whose largest component is
// positive, so the same state always gives the same vectors.
Direction Oriented(Direction d) {
  const auto largest = std::max_element(d.begin(), d.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  if (*largest < 0.0)
    for (double& x : d) x = -x;
  return d;
}

double LargestMagnitude(const StressTensor& t) {
  return std::max({std::fabs(t.normalX), std::fabs(t.normalY), std::fabs(t.normalZ),
                   std::fabs(t.shearXY), std::fabs(t.shearYZ), std::fabs(t.shearZX)});
}

bool IsPlane(const StressTensor& t) { return t.shearYZ == 0.0 && t.shearZX == 0.0; }

// Largest first; of equal values the earlier stays first.
void SortDescending(std::array<Principal, 3>& p) {
  if (p[1].value > p[0].value) std::swap(p[0], p[1]);
  if (p[2].value > p[1].value) {
    std::swap(p[1], p[2]);
    if (p[1].value > p[0].value) std::swap(p[0], p[1]);
  }
}

// The principal stress normal to a plane of no shear and the exact pair in
// that plane, when the tensor has such a plane normal to x or y (a row and
// column of zeros but the diagonal); the plane normal to z is IsPlane's.
bool ExactPlaneInDisguise(const StressTensor& t, std::array<Principal, 3>& all) {
  double alone = 0.0;
  PrincipalStresses pair;
  if (t.shearXY == 0.0 && t.shearZX == 0.0) {
    alone = t.normalX;
    pair = ExactPrincipalStresses(t.normalY, t.normalZ, t.shearYZ);
  } else if (t.shearXY == 0.0 && t.shearYZ == 0.0) {
    alone = t.normalY;
    pair = ExactPrincipalStresses(t.normalZ, t.normalX, t.shearZX);
  } else {
    return false;
  }
  all = {Principal{pair.max, {}}, Principal{pair.min, {}}, Principal{alone, {}}};
  return true;
}

// exactXY, when not null, is ExactStressResults of (normalX, normalY,
// shearXY), whose pair a plane state takes; the directions are then left
// out, and a plane state in disguise takes the exact pair of its plane too.
// Otherwise a plane state's pair is the window's, bit for bit.
std::array<Principal, 3> Principals(const StressTensor& t, const StressResults* exactXY) {
  const bool withDirections = exactXY == nullptr;
  std::array<Principal, 3> all{};
  if (IsPlane(t)) {
    const auto pair = exactXY != nullptr ? std::array<double, 2>{exactXY->maxNormal, exactXY->minNormal}
                                         : PlanePair(t.normalX, t.normalY, t.shearXY);
    all = {Principal{pair[0], {}}, Principal{pair[1], {}}, Principal{t.normalZ, {0.0, 0.0, 1.0}}};
    if (withDirections) {
      const auto directions = PlaneDirections(t.normalX, t.normalY, t.shearXY);
      all[0].direction = directions[0];
      all[1].direction = directions[1];
    }
    SortDescending(all);
    return all;
  }
  if (exactXY != nullptr && ExactPlaneInDisguise(t, all)) {
    SortDescending(all);
    return all;
  }
  const int e = BinaryExponent(LargestMagnitude(t));  // not zero: some shear is not
  const auto down = [e](double v) { return Scale(v, -e); };
  Eigen::Matrix3d a;
  a << down(t.normalX), down(t.shearXY), down(t.shearZX),
       down(t.shearXY), down(t.normalY), down(t.shearYZ),
       down(t.shearZX), down(t.shearYZ), down(t.normalZ);
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(
      a, withDirections ? Eigen::ComputeEigenvectors : Eigen::EigenvaluesOnly);
  // Ascending eigenvalues: the largest comes last.
  for (int i = 0; i < 3; ++i) {
    const int k = 2 - i;
    all[i].value = Scale(solver.eigenvalues()[k], e);
    if (withDirections) {
      const auto v = solver.eigenvectors().col(k);
      all[i].direction = Oriented({v[0], v[1], v[2]});
    }
  }
  return all;
}

WholeStressResults Analyse(const StressTensor& tensor, const StressResults* exactXY) {
  const bool withDirections = exactXY == nullptr;
  WholeStressResults r;
  const double m = LargestMagnitude(tensor);
  if (m == 0.0) {
    if (withDirections) r.directions = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};
    return r;
  }
  const auto principals = Principals(tensor, exactXY);
  for (int i = 0; i < 3; ++i) {
    r.principal[i] = principals[i].value;
    r.directions[i] = principals[i].direction;
  }

  // The spread of the principal stresses, on its own scale.
  const double pm = std::max(std::fabs(r.principal[0]), std::fabs(r.principal[2]));
  if (pm != 0.0) {
    const int pe = BinaryExponent(pm);
    const double spread = Scale(r.principal[0], -pe) - Scale(r.principal[2], -pe);
    r.tresca = Scale(spread, pe);
    r.absMaxShear = Scale(spread * 0.5, pe);
  }

  // The distortion and the invariants from the components themselves: a
  // small deviator on a large hydrostatic stress keeps its own digits.
  const int e = BinaryExponent(m);
  const double sx = Scale(tensor.normalX, -e), sy = Scale(tensor.normalY, -e), sz = Scale(tensor.normalZ, -e),
               txy = Scale(tensor.shearXY, -e), tyz = Scale(tensor.shearYZ, -e), tzx = Scale(tensor.shearZX, -e);
  const double dxy = sx - sy, dyz = sy - sz, dzx = sz - sx;
  const double shears = txy * txy + tyz * tyz + tzx * tzx;
  const double distortion = dxy * dxy + dyz * dyz + dzx * dzx + 6.0 * shears;
  r.vonMises = Scale(std::sqrt(distortion * 0.5), e);
  r.octahedralShear = Scale(std::sqrt(distortion) / 3.0, e);

  r.invariant1 = Scale(sx + sy + sz, e);
  r.invariant2 = Scale(sx * sy + sy * sz + sz * sx - shears, 2 * e);
  const double det = sx * (sy * sz - tyz * tyz) - txy * (txy * sz - tyz * tzx) + tzx * (txy * tyz - sy * tzx);
  r.invariant3 = Scale(det, 3 * e);
  return r;
}

}  // namespace

WholeStressResults AnalyseWholeStress(const StressTensor& tensor) { return Analyse(tensor, nullptr); }

WholeStressResults WholeStressValues(const StressTensor& tensor, const StressResults& exactOfXY) {
  return Analyse(tensor, &exactOfXY);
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

}  // namespace tq::analysis
