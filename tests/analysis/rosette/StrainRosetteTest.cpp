#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "analysis/rosette/StrainRosette.h"
#include "tests/support/QuadReference.h"

using namespace tq::analysis;
using tq::reference::Pi;
using tq::reference::PlaneRoots;
using tq::reference::Quad;
using tq::reference::Rounded;
using tq::reference::UlpsFrom;

namespace {

// The reading of a gauge at theta degrees on the strain state, the
// definition of what a gauge measures.
double Reading(const StrainState& s, double degrees) {
  const double t = degrees * std::numbers::pi / 180.0;
  return s.normalX * std::cos(t) * std::cos(t) + s.normalY * std::sin(t) * std::sin(t) +
         s.shearXY * std::sin(t) * std::cos(t);
}

// Each layout solved by hand for its own closed form:
//   rectangular 0/45/90: ex = e0, ey = e90, gxy = 2 e45 - e0 - e90;
//   delta 0/60/120:      ex = e0, ey = (2 (e60 + e120) - e0) / 3,
//                        gxy = 2 (e60 - e120) / sqrt 3;
//   30/90/150:           e30 + e150 = 3/2 ex + 1/2 ey, e30 - e150 = sqrt 3 / 2 gxy,
//                        so ex = (e30 + e150 - e90 / 2) / (3/2), ey = e90.
// Principal strains from the strain circle: centre (ex + ey)/2, radius
// sqrt(((ex - ey)/2)^2 + (gxy/2)^2); the principal angle half of
// atan(gxy / (ex - ey)).
struct RosetteCase {
  const char* name;
  RosetteReadings readings;
  StrainState state;
  double e1, e2, gmax, angle;
};

class WorkedRosettes : public ::testing::TestWithParam<RosetteCase> {};

TEST_P(WorkedRosettes, StrainStateAndPrincipalStrains) {
  const RosetteCase& c = GetParam();
  const auto analysed = AnalyseRosette(c.readings);
  ASSERT_TRUE(analysed.has_value()) << analysed.error();
  const StrainResults& r = *analysed;
  const double tol = 1e-11 * 800;  // the largest magnitude involved is below 800
  EXPECT_NEAR(r.state.normalX, c.state.normalX, tol);
  EXPECT_NEAR(r.state.normalY, c.state.normalY, tol);
  EXPECT_NEAR(r.state.shearXY, c.state.shearXY, tol);
  EXPECT_NEAR(r.principal1, c.e1, tol);
  EXPECT_NEAR(r.principal2, c.e2, tol);
  EXPECT_NEAR(r.maxShear, c.gmax, tol);
  EXPECT_NEAR(r.principalAngle, c.angle, 1e-11);
  EXPECT_FALSE(r.anyAngle);
  // The gauge turned onto the principal angle reads a principal strain.
  EXPECT_NEAR(Reading(r.state, r.principalAngle), std::fabs(c.angle) < 45 && c.state.normalX > c.state.normalY ? c.e1 : c.e2,
              tol);
}

const RosetteCase kRosettes[] = {
    {"Rectangular", {{0, 45, 90}, {500, 300, -200}}, {500, -200, 300},
     530.7886552931955, -230.7886552931954, 761.5773105863908, 11.599295256824092},
    {"Delta", {{0, 60, 120}, {400, -100, 250}}, {400, -33.333333333333336, -404.14518843273805},
     479.6064805771863, -112.93981391051963, 592.546294487706, -21.50195597141141},
    {"CustomThirtyNinetyOneFifty", {{30, 90, 150}, {300, 100, -60}}, {126.66666666666667, 100, 415.69219381653056},
     321.6066580241775, -94.93999135751079, 416.54664938168827, 43.164751745842445},
    // The same gauges in another order, one a half turn on: the same state.
    {"CustomShuffledAndHalfTurned", {{270, 150, 30}, {100, -60, 300}}, {126.66666666666667, 100, 415.69219381653056},
     321.6066580241775, -94.93999135751079, 416.54664938168827, 43.164751745842445},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorkedRosettes, ::testing::ValuesIn(kRosettes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseRosette, RectangularReadsItsAxesExactly) {
  // Quarter turns are exact: the 0 and 90 degree gauges give ex and ey to the bit.
  const auto r = AnalyseRosette({{0, 45, 90}, {0.1, 0.7, 0.3}}).value();
  EXPECT_EQ(r.state.normalX, 0.1);
  EXPECT_EQ(r.state.normalY, 0.3);
}

TEST(AnalyseRosette, EqualReadingsOnARectangularRosetteAreAnyAngle) {
  const auto r = AnalyseRosette({{0, 45, 90}, {250, 250, 250}}).value();
  EXPECT_TRUE(r.anyAngle);
  EXPECT_EQ(r.principal1, 250);
  EXPECT_EQ(r.principal2, 250);
  EXPECT_EQ(r.maxShear, 0);
}

struct LayoutCase {
  const char* name;
  std::array<double, 3> angles;
  const char* message;  // empty: the layout determines the strain
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, SingularOnesAreRefusedByName) {
  const LayoutCase& c = GetParam();
  const auto analysed = AnalyseRosette({c.angles, {100, 200, 300}});
  const auto layout = CheckRosetteLayout(c.angles);
  if (std::string(c.message).empty()) {
    EXPECT_TRUE(layout.has_value()) << layout.error();
    EXPECT_TRUE(analysed.has_value());
  } else {
    ASSERT_FALSE(analysed.has_value());
    EXPECT_EQ(analysed.error(), c.message);
    ASSERT_FALSE(layout.has_value());
    EXPECT_EQ(layout.error(), c.message);
  }
}

const LayoutCase kLayouts[] = {
    {"TwoAlike", {10, 10, 70}, "the gauges at 10 and 10 degrees measure along the same line, so the three readings do not determine the strain"},
    {"HalfTurnApart", {0, 45, 180}, "the gauges at 0 and 180 degrees measure along the same line, so the three readings do not determine the strain"},
    {"NegativeHalfTurn", {30, -150, 100}, "the gauges at 30 and -150 degrees measure along the same line, so the three readings do not determine the strain"},
    {"AMillionthOfADegree", {0, 60, 60.000001}, "the gauges at 60 and 60.000001 degrees measure along nearly the same line, so the three readings do not determine the strain"},
    {"NotANumber", {0, NAN, 90}, "a gauge angle is not a finite number"},
    {"TenthOfADegreeIsEnough", {0, 0.1, 90}, ""},
    {"WholeTurnsDoNotMatter", {720, 765, 810}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Layouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseRosette, ResultsBeyondTheDoubleRangeAreRefused) {
  // gxy = 2 e45 - e0 - e90 = 4e308.
  const auto analysed = AnalyseRosette({{0, 45, 90}, {-1e308, 1e308, -1e308}});
  ASSERT_FALSE(analysed.has_value());
  EXPECT_EQ(analysed.error(), "the strain state is out of range");
  // Large readings whose state fits are solved without overflow on the way.
  const auto large = AnalyseRosette({{0, 60, 120}, {4e306, -1e306, 2.5e306}}).value();
  EXPECT_NEAR(large.state.normalY, -3.3333333333333336e305, 1e295);
  EXPECT_NEAR(large.state.shearXY, -4.0414518843273805e306, 1e296);
}

TEST(AnalyseRosette, RandomStatesComeBackFromTheirReadings) {
  std::mt19937_64 random(1712);
  std::uniform_real_distribution<double> strain(-3000, 3000), angle(-360, 360), gap(5, 85);
  for (int n = 0; n < 2000; ++n) {
    const StrainState truth{strain(random), strain(random), strain(random)};
    const double a = angle(random);
    const double b = a + gap(random);
    const double c = b + gap(random);
    const RosetteReadings readings{{a, b, c}, {Reading(truth, a), Reading(truth, b), Reading(truth, c)}};
    const auto analysed = AnalyseRosette(readings);
    ASSERT_TRUE(analysed.has_value());
    const StrainResults& r = *analysed;
    const double tol = 1e-11 * 3000 * 3;
    SCOPED_TRACE(n);
    EXPECT_NEAR(r.state.normalX, truth.normalX, tol);
    EXPECT_NEAR(r.state.normalY, truth.normalY, tol);
    EXPECT_NEAR(r.state.shearXY, truth.shearXY, tol);
    // The circle's invariants: e1 + e2 = ex + ey; gmax = e1 - e2.
    EXPECT_NEAR(r.principal1 + r.principal2, truth.normalX + truth.normalY, tol);
    EXPECT_NEAR(r.maxShear, r.principal1 - r.principal2, tol);
  }
}

// Three equal readings are the uniform strain whatever the layout: every
// gauge reads the same only where ex = ey and gxy = 0, every direction
// principal.
TEST(ExactRosetteResults, EqualReadingsAreTheUniformStateExactly) {
  const std::array<double, 3> layouts[] = {{0, 45, 90}, {0, 60, 120}, {0, 30, 100}, {-17.5, 33, 251}};
  for (const auto& angles : layouts) {
    for (const double reading : {250.0, 0.1, -3e-7, 1e300, 0.0}) {
      const auto r = ExactRosetteResults({angles, {reading, reading, reading}});
      ASSERT_TRUE(r.has_value()) << r.error();
      SCOPED_TRACE(::testing::Message() << angles[0] << "/" << angles[1] << "/" << angles[2] << ": " << reading);
      EXPECT_EQ(r->state.normalX, reading);
      EXPECT_EQ(r->state.normalY, reading);
      EXPECT_EQ(r->state.shearXY, 0);
      EXPECT_EQ(r->principal1, reading);
      EXPECT_EQ(r->principal2, reading);
      EXPECT_EQ(r->maxShear, 0);
      EXPECT_TRUE(r->anyAngle);
    }
  }
  // The window's own analysis keeps what it shows.
  EXPECT_TRUE(AnalyseRosette({{0, 45, 90}, {250, 250, 250}})->anyAngle);
}

// The principal angle from true pi, as the stress side has it: half the
// direction of (ex - ey, gxy), in (-45, 45], against 113 bits; and each
// principal strain to its own last digits. The circle is that of the
// solved state, which lies within an ulp of the closed form's.
struct ExactRosetteCase {
  const char* name;
  RosetteReadings readings;  // on a rectangular rosette: ex = e0, ey = e90, gxy = 2 e45 - e0 - e90
};

class ExactRosettes : public ::testing::TestWithParam<ExactRosetteCase> {};

TEST_P(ExactRosettes, TruePiAndEachPrincipalStrainToItsDigits) {
  const ExactRosetteCase& c = GetParam();
  const auto r = ExactRosetteResults(c.readings);
  ASSERT_TRUE(r.has_value()) << r.error();
  const auto& e = c.readings.strains;
  EXPECT_EQ(r->state.normalX, e[0]);
  EXPECT_EQ(r->state.normalY, e[2]);
  EXPECT_LE(UlpsFrom(r->state.shearXY, 2 * Quad(e[1]) - Quad(e[0]) - Quad(e[2])), 1u);
  const StrainState& st = r->state;
  Quad angle = atan2q(st.shearXY, Quad(st.normalX) - Quad(st.normalY)) * 90 / Pi();
  if (angle <= -45) angle += 90;
  if (angle > 45) angle -= 90;
  EXPECT_LE(UlpsFrom(r->principalAngle, angle), 1u) << r->principalAngle << " for " << Rounded(angle);
  EXPECT_GT(r->principalAngle, -45);
  EXPECT_LE(r->principalAngle, 45);
  const auto roots = PlaneRoots(st.normalX, st.normalY, st.shearXY * 0.5);
  EXPECT_LE(UlpsFrom(r->principal1, roots[0]), 4u) << r->principal1 << " for " << Rounded(roots[0]);
  EXPECT_LE(UlpsFrom(r->principal2, roots[1]), 4u) << r->principal2 << " for " << Rounded(roots[1]);
}

const ExactRosetteCase kExactRosettes[] = {
    // The window's 13-digit pi gives 43.13485536466659; true pi 43.134855364667985.
    {"RectangularNearTheUpperEnd", {{0, 45, 90}, {1038, -532, 1257}}},
    {"RectangularSmallAngle", {{0, 45, 90}, {500, 250.000001, 0}}},
    // e2 far smaller than e1: 2^20 and 1/4 with gxy 1/2.
    {"RectangularSmallerPrincipalKeepsItsDigits", {{0, 45, 90}, {1048576, 524288.375, 0.25}}},
    {"RectangularNegativeShear", {{0, 45, 90}, {-20, -60, 30}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExactRosettes, ::testing::ValuesIn(kExactRosettes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExactRosetteResults, AnglesInTheirRangeFromTruePiOnRandomReadings) {
  std::mt19937_64 random(3001);
  std::uniform_real_distribution<double> strain(-3000, 3000), angle(-360, 360), gap(5, 85);
  for (int n = 0; n < 5000; ++n) {
    const double a = angle(random), b = a + gap(random), c = b + gap(random);
    const auto r = ExactRosetteResults({{a, b, c}, {strain(random), strain(random), strain(random)}});
    ASSERT_TRUE(r.has_value());
    const StrainState& st = r->state;
    Quad exact = atan2q(st.shearXY, Quad(st.normalX) - Quad(st.normalY)) * 90 / Pi();
    if (exact <= -45) exact += 90;
    if (exact > 45) exact -= 90;
    SCOPED_TRACE(n);
    ASSERT_GT(r->principalAngle, -45);
    ASSERT_LE(r->principalAngle, 45);
    ASSERT_LE(UlpsFrom(r->principalAngle, exact), 2u) << r->principalAngle << " for " << Rounded(exact);
  }
}

TEST(PlaneStressFromStrain, HookesLawInPlaneStress) {
  // E = 200 GPa = 200000 MPa, nu = 0.3, strains as ratios: E/(1 - nu^2) =
  // 219780.22, G = E / 2.6 = 76923.08.
  const PlaneStress s = PlaneStressFromStrain({500e-6, -200e-6, 300e-6}, 200000, 0.3);
  EXPECT_NEAR(s.normalX, 96.7032967032967, 1e-11);
  EXPECT_NEAR(s.normalY, -10.989010989010989, 1e-11);
  EXPECT_NEAR(s.shearXY, 23.076923076923073, 1e-11);
  // A uniaxial 100 MPa along x strains 500 and -150 microstrain: back to 100, 0, 0.
  const PlaneStress uniaxial = PlaneStressFromStrain({500e-6, -150e-6, 0}, 200000, 0.3);
  EXPECT_NEAR(uniaxial.normalX, 100, 1e-11);
  EXPECT_NEAR(uniaxial.normalY, 0, 1e-11);
  EXPECT_EQ(uniaxial.shearXY, 0);
}

// The rosette window's units: 500, -100 and 200 microstrain, E 200 GPa,
// nu 0.3 give 200000 / 0.91 * 470e-6 = 103.2967, 200000 / 0.91 * 50e-6 =
// 10.989 and 200000 / 2.6 * 200e-6 = 15.3846 MPa; in plain units the same
// strains as ratios and E in MPa give the same stresses.
TEST(StressesFromStrains, UnitsConstantsAndRange) {
  const auto windowUnits = StressesFromStrains({500, -100, 200}, 200, 0.3, kMicrostrainGigapascal);
  ASSERT_TRUE(windowUnits);
  EXPECT_NEAR(windowUnits->normalX, 103.2967032967033, 1e-11);
  EXPECT_NEAR(windowUnits->normalY, 10.989010989010989, 1e-11);
  EXPECT_NEAR(windowUnits->shearXY, 15.384615384615385, 1e-11);
  const auto plainUnits = StressesFromStrains({500e-6, -100e-6, 200e-6}, 200000, 0.3);
  ASSERT_TRUE(plainUnits);
  EXPECT_NEAR(plainUnits->normalX, windowUnits->normalX, 1e-11);

  struct Case {
    const char* name;
    StrainState strains;
    double modulus, poisson;
    HookeRefusal::What what;
    const char* why;
  };
  const Case refused[] = {
      {"no stiffness", {500, 0, 0}, 0, 0.3, HookeRefusal::kModulus, "Young's modulus must be positive"},
      {"E beyond the range once in MPa", {500, 0, 0}, 1e306, 0.3, HookeRefusal::kModulus,
       "Young's modulus must be positive"},
      {"nu of no isotropic material", {500, 0, 0}, 200, 0.6, HookeRefusal::kPoissonsRatio,
       "Poisson's ratio must lie above -1 and at most 0.5"},
      {"bad E and bad nu: E is named", {500, 0, 0}, -1, 2, HookeRefusal::kModulus, "Young's modulus must be positive"},
      {"the normal stress along y overflows", {0, 1e308, 0}, 1e6, 0, HookeRefusal::kNormalY,
       "the stresses are out of range"},
      {"only the shear overflows", {0, 0, 1e308}, 1e6, 0, HookeRefusal::kShearXY, "the stresses are out of range"},
  };
  for (const Case& c : refused) {
    const auto stresses = StressesFromStrains(c.strains, c.modulus, c.poisson, kMicrostrainGigapascal);
    ASSERT_FALSE(stresses) << c.name;
    EXPECT_EQ(stresses.error().what, c.what) << c.name;
    EXPECT_EQ(stresses.error().why, c.why) << c.name;
  }
}

TEST(CheckElasticConstants, OnlyAnIsotropicMaterialIsAccepted) {
  EXPECT_TRUE(CheckElasticConstants(200000, 0.3));
  EXPECT_TRUE(CheckElasticConstants(1, 0.5));
  EXPECT_TRUE(CheckElasticConstants(1, -0.99));
  const auto refused = [](double e, double nu) {
    const auto checked = CheckElasticConstants(e, nu);
    return checked ? std::string("accepted") : checked.error();
  };
  EXPECT_EQ(refused(0, 0.3), "Young's modulus must be positive");
  EXPECT_EQ(refused(-5, 0.3), "Young's modulus must be positive");
  EXPECT_EQ(refused(INFINITY, 0.3), "Young's modulus must be positive");
  EXPECT_EQ(refused(200, -1), "Poisson's ratio must lie above -1 and at most 0.5");
  EXPECT_EQ(refused(200, 0.51), "Poisson's ratio must lie above -1 and at most 0.5");
}

}  // namespace
