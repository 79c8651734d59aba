#pragma once

// A strain-gauge rosette: three gauges along three directions in the plane,
// each reading the normal strain along its own direction,
//   e(theta) = ex cos^2 theta + ey sin^2 theta + gxy sin theta cos theta,
// which three readings solve for the strain state. The principal values come
// from the plane analysis applied to (ex, ey, gxy / 2), so the conventions
// (and the principal angle) are those of the stress panel.

#include <tl/expected.hpp>

#include <array>
#include <string>

namespace tq::analysis {

struct RosetteReadings {
  std::array<double, 3> angles{};   // gauge directions, degrees counter-clockwise from x
  std::array<double, 3> strains{};  // the three readings (any unit: results come in the same)
};

struct StrainState {
  double normalX = 0, normalY = 0, shearXY = 0;  // shearXY: engineering gamma xy
};

struct StrainResults {
  StrainState state;
  double principal1 = 0, principal2 = 0;  // epsilon1 >= epsilon2
  double maxShear = 0;                    // gamma max, engineering: principal1 - principal2
  double principalAngle = 0;              // degrees, the panel's convention for the principal angle
  bool anyAngle = false;                  // a circle of radius zero: every direction principal
};

// Whether the three angles determine the strain; if not, why not (two
// gauges along one line, that is angles a multiple of 180 degrees apart, or
// so nearly so that the readings' last digits would decide the result).
tl::expected<void, std::string> CheckRosetteLayout(const std::array<double, 3>& angles);

// The strain state and its principal values, or an error text (a layout that does not
// determine the strain, an out-of-range result) for the window's warning and the batch's message.
tl::expected<StrainResults, std::string> AnalyseRosette(const RosetteReadings& readings);

// The same for a program that prints every digit (the batch program): the
// strain circle of ExactStressResults, so each principal strain is within a
// few units in its own last place of its exact value and the principal
// angle comes from true pi, in (-45, 45], as on the stress side; three
// equal readings are the uniform state exactly (gxy 0, every direction
// principal) on any layout, where a solve would leave noise in gxy's last
// digits. A figure beyond the double range is left infinite or NaN, for the
// caller to leave out on its own (a strain state partly beyond it keeps its
// finite components, and its circle's figures are NaN). Errors are those of
// the layout and the readings alone.
tl::expected<StrainResults, std::string> ExactRosetteResults(const RosetteReadings& readings);

// Plane stress by Hooke's law: E in the stress unit wanted out, strains as plain ratios.
struct PlaneStress {
  double normalX = 0, normalY = 0, shearXY = 0;
};
PlaneStress PlaneStressFromStrain(const StrainState& strain, double youngsModulus, double poissonsRatio);

// Whether E is positive and finite and -1 < nu <= 0.5 (the range of an
// isotropic material, where Hooke's law in plane stress is defined); if
// not, what is wrong.
tl::expected<void, std::string> CheckElasticConstants(double youngsModulus, double poissonsRatio);

// The units strains and E come in: what a strain is multiplied by to make a
// plain ratio, and E to make the stress unit wanted out.
struct HookeUnits {
  double strainToRatio = 1.0;
  double modulusToStress = 1.0;
};
inline constexpr double kMicrostrainToRatio = 1e-6;
// The rosette window's: readings in microstrain, E in GPa, stresses in MPa.
inline constexpr HookeUnits kMicrostrainGigapascal{kMicrostrainToRatio, 1000.0};

// Why Hooke's law gave no stresses: E or nu out of their range, or a stress
// beyond the double range (the first such, in the order x, y, xy).
struct HookeRefusal {
  enum What { kModulus, kPoissonsRatio, kNormalX, kNormalY, kShearXY } what;
  std::string why;
};

// The plane stresses of a strain state by Hooke's law, in the given units,
// once E and nu have passed CheckElasticConstants and each stress is finite.
tl::expected<PlaneStress, HookeRefusal> StressesFromStrains(const StrainState& strains, double youngsModulus,
                                                            double poissonsRatio, HookeUnits units = {});

}  // namespace tq::analysis
