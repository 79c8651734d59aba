#include "analysis/rosette/StrainRosette.h"

#include <Eigen/LU>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

#include "analysis/plane/StressAnalysis.h"

namespace tq::analysis {

namespace {

struct SinCos {
  double sin, cos;
};

// Sine and cosine of an angle in degrees, reduced to within 45 degrees of a
// quarter turn first (both steps exact), so that quarter turns give exactly
// 0 and 1: a rectangular rosette's 90-degree gauge then reads no x at all.
SinCos SinCosDegrees(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  const double quarters = std::nearbyint(r / 90.0);
  const double x = (r - 90.0 * quarters) * (std::numbers::pi / 180.0);
  const double s = std::sin(x), c = std::cos(x);
  switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
    case 1: return {c, -s};
    case 2: return {-s, -c};
    case 3: return {-c, s};
    default: return {s, c};
  }
}

// Gauges closer to one line than this (in the sine of the angle between
// them, about 0.006 degrees) would let the readings' last digits decide the
// strain state: the error grows as one over it, and here it stays below
// the promised 1e-11 of the largest magnitude.
constexpr double kLeastSeparation = 1e-4;

// The shortest text that reads back as the angle exactly.
std::string AngleText(double degrees) {
  std::array<char, 32> text{};
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), degrees).ptr};
}

}  // namespace

tl::expected<void, std::string> CheckRosetteLayout(const std::array<double, 3>& angles) {
  for (double a : angles)
    if (!std::isfinite(a)) return tl::unexpected<std::string>("a gauge angle is not a finite number");
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      // Half turns apart measure the same strain: only the angle between the
      // two lines counts.
      const double between = std::fmod(angles[i], 180.0) - std::fmod(angles[j], 180.0);
      const double separation = std::fabs(SinCosDegrees(between).sin);
      if (separation >= kLeastSeparation) continue;
      const std::string pair = "the gauges at " + AngleText(angles[i]) + " and " + AngleText(angles[j]) + " degrees";
      return tl::unexpected(pair + (separation == 0.0 ? " measure along the same line" : " measure along nearly the same line") +
                            ", so the three readings do not determine the strain");
    }
  }
  return {};
}

namespace {

// The strain state of three readings on a layout that determines it, or
// why there is none.
tl::expected<StrainState, std::string> SolvedState(const RosetteReadings& readings) {
  if (auto layout = CheckRosetteLayout(readings.angles); !layout) return tl::unexpected(std::move(layout.error()));
  for (double s : readings.strains)
    if (!std::isfinite(s)) return tl::unexpected<std::string>("a strain reading is not a finite number");

  StrainState state;
  const double m = std::max({std::fabs(readings.strains[0]), std::fabs(readings.strains[1]), std::fabs(readings.strains[2])});
  if (m != 0.0) {
    // e(theta) = ex cos^2 + ey sin^2 + gxy sin cos, written with the doubled
    // angle, whose quarter turns are exact: (1 + C) / 2, (1 - C) / 2, S / 2.
    Eigen::Matrix3d gauges;
    Eigen::Vector3d read;
    const int e = std::ilogb(m);  // scaled readings near 1 keep the solution in range
    for (int i = 0; i < 3; ++i) {
      const SinCos doubled = SinCosDegrees(2.0 * std::fmod(readings.angles[i], 180.0));
      gauges(i, 0) = (1.0 + doubled.cos) * 0.5;
      gauges(i, 1) = (1.0 - doubled.cos) * 0.5;
      gauges(i, 2) = doubled.sin * 0.5;
      read[i] = std::ldexp(readings.strains[i], -e);
    }
    const Eigen::Vector3d solved = gauges.fullPivLu().solve(read);
    state = {std::ldexp(solved[0], e), std::ldexp(solved[1], e), std::ldexp(solved[2], e)};
  }
  return state;
}

bool Finite(const StrainState& st) {
  return std::isfinite(st.normalX) && std::isfinite(st.normalY) && std::isfinite(st.shearXY);
}

// Mohr's circle of strain is the stress circle of (ex, ey, gxy / 2).
StrainResults FromCircle(const StrainState& state, const StressResults& circle) {
  StrainResults results;
  results.state = state;
  results.principal1 = circle.maxNormal;
  results.principal2 = circle.minNormal;
  results.maxShear = circle.radius * 2.0;
  results.principalAngle = circle.principalAngle;
  results.anyAngle = circle.anyAngle;
  return results;
}

}  // namespace

tl::expected<StrainResults, std::string> AnalyseRosette(const RosetteReadings& readings) {
  auto state = SolvedState(readings);
  if (!state) return tl::unexpected(std::move(state.error()));
  const StrainState& st = *state;
  if (!Finite(st)) return tl::unexpected<std::string>("the strain state is out of range");

  const StrainResults results =
      FromCircle(st, NextStressResults({st.normalX, st.normalY, st.shearXY * 0.5, 0.0}, StressResults{}));
  if (!std::isfinite(results.principal1) || !std::isfinite(results.principal2) || !std::isfinite(results.maxShear))
    return tl::unexpected<std::string>("the principal strains are out of range");
  return results;
}

tl::expected<StrainResults, std::string> ExactRosetteResults(const RosetteReadings& readings) {
  const auto& r = readings.strains;
  if (r[0] == r[1] && r[1] == r[2] && std::isfinite(r[0]) && CheckRosetteLayout(readings.angles))
    return FromCircle({r[0], r[0], 0.0}, ExactStressResults({r[0], r[0], 0.0, 0.0}));
  auto state = SolvedState(readings);
  if (!state) return tl::unexpected(std::move(state.error()));
  const StrainState& st = *state;
  if (!Finite(st)) {
    StrainResults unknown;
    unknown.state = st;
    unknown.principal1 = unknown.principal2 = unknown.maxShear = unknown.principalAngle = std::nan("");
    return unknown;
  }
  return FromCircle(st, ExactStressResults({st.normalX, st.normalY, st.shearXY * 0.5, 0.0}));
}

PlaneStress PlaneStressFromStrain(const StrainState& strain, double youngsModulus, double poissonsRatio) {
  const double nu = poissonsRatio;
  const double stiffness = youngsModulus / (1.0 - nu * nu);
  const double shearModulus = youngsModulus / (2.0 * (1.0 + nu));
  return {stiffness * (strain.normalX + nu * strain.normalY), stiffness * (strain.normalY + nu * strain.normalX),
          shearModulus * strain.shearXY};
}

tl::expected<void, std::string> CheckElasticConstants(double youngsModulus, double poissonsRatio) {
  if (!(youngsModulus > 0.0) || !std::isfinite(youngsModulus))
    return tl::unexpected<std::string>("Young's modulus must be positive");
  if (!(poissonsRatio > -1.0 && poissonsRatio <= 0.5))
    return tl::unexpected<std::string>("Poisson's ratio must lie above -1 and at most 0.5");
  return {};
}

tl::expected<PlaneStress, HookeRefusal> StressesFromStrains(const StrainState& strains, double youngsModulus,
                                                            double poissonsRatio, HookeUnits units) {
  const double modulus = youngsModulus * units.modulusToStress;
  if (auto checked = CheckElasticConstants(modulus, poissonsRatio); !checked) {
    // E is checked first: a fault of nu is named only with a good E.
    const bool modulusGood = modulus > 0.0 && std::isfinite(modulus);
    return tl::unexpected(HookeRefusal{modulusGood ? HookeRefusal::kPoissonsRatio : HookeRefusal::kModulus,
                                       std::move(checked.error())});
  }
  const double ratio = units.strainToRatio;
  const PlaneStress s = PlaneStressFromStrain(
      {strains.normalX * ratio, strains.normalY * ratio, strains.shearXY * ratio}, modulus, poissonsRatio);
  const double stresses[] = {s.normalX, s.normalY, s.shearXY};
  const HookeRefusal::What which[] = {HookeRefusal::kNormalX, HookeRefusal::kNormalY, HookeRefusal::kShearXY};
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(stresses[i])) return tl::unexpected(HookeRefusal{which[i], "the stresses are out of range"});
  return s;
}

}  // namespace tq::analysis
