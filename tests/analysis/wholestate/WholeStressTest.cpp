#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/wholestate/WholeStress.h"
#include "tests/support/QuadReference.h"

using namespace tq::analysis;
using tq::reference::PlaneRoots;
using tq::reference::Quad;
using tq::reference::Rounded;
using tq::reference::SymmetricEigenvalues;
using tq::reference::UlpsFrom;

namespace {

constexpr double kRelative = 1e-12;  // of the largest stress magnitude

double Largest(const StressTensor& t) {
  return std::max({std::fabs(t.normalX), std::fabs(t.normalY), std::fabs(t.normalZ), std::fabs(t.shearXY),
                   std::fabs(t.shearYZ), std::fabs(t.shearZX)});
}

// A v, for the tensor as a symmetric matrix.
std::array<double, 3> Apply(const StressTensor& t, const std::array<double, 3>& v) {
  return {t.normalX * v[0] + t.shearXY * v[1] + t.shearZX * v[2],
          t.shearXY * v[0] + t.normalY * v[1] + t.shearYZ * v[2],
          t.shearZX * v[0] + t.shearYZ * v[1] + t.normalZ * v[2]};
}

double Dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Worked out by hand (or, for the rotated ones, built from the principal
// values by an exact rotation), never by the analysis's own steps.
struct WholeCase {
  const char* name;
  StressTensor tensor;
  std::array<double, 3> principal;
  double vonMises, tresca, octahedral;
  double i1, i2, i3;
};

class WorkedStates : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WorkedStates, PrincipalAndEquivalentStresses) {
  const WholeCase& c = GetParam();
  const WholeStressResults r = AnalyseWholeStress(c.tensor);
  const double m = Largest(c.tensor);
  const double tol = kRelative * m;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.principal[i], c.principal[i], tol) << "sigma" << i + 1;
  EXPECT_NEAR(r.tresca, c.tresca, 2 * tol);
  EXPECT_NEAR(r.absMaxShear, c.tresca / 2, tol);
  EXPECT_NEAR(r.vonMises, c.vonMises, 2 * tol);
  EXPECT_NEAR(r.octahedralShear, c.octahedral, 2 * tol);
  EXPECT_NEAR(r.invariant1, c.i1, 3 * tol);
  EXPECT_NEAR(r.invariant2, c.i2, 6 * tol * m);
  EXPECT_NEAR(r.invariant3, c.i3, 6 * tol * m * m);
  EXPECT_TRUE(WholeStressResultsRepresentable(r));
  // Each direction is a unit eigenvector of its own principal stress.
  for (int i = 0; i < 3; ++i) {
    const auto av = Apply(c.tensor, r.directions[i]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(av[k], r.principal[i] * r.directions[i][k], 4 * tol) << "direction " << i;
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(Dot(r.directions[i], r.directions[j]), i == j ? 1.0 : 0.0, 1e-14);
  }
}

const double kRoot2 = std::sqrt(2.0), kRoot3 = std::sqrt(3.0);

// The rotation with rows (1,2,2)/3, (2,1,-2)/3, (2,-2,1)/3 turns diag(9a, 9b,
// 9c) into a matrix of whole numbers: A = sum over k of n_k n_k^T (9 l_k) / 9.
StressTensor Rotated(double a, double b, double c) {
  // l = (a, b, c) are the principal values divided by 9.
  const double n[3][3] = {{1, 2, 2}, {2, 1, -2}, {2, -2, 1}};
  const double l[3] = {a, b, c};
  double m[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += n[k][i] * n[k][j] * l[k];
  return {m[0][0], m[1][1], m[2][2], m[0][1], m[1][2], m[2][0]};
}

const WholeCase kWorked[] = {
    // sigma_vm of a uniaxial stress is the stress; octahedral shear sqrt(2)/3 of it.
    {"UniaxialX", {100, 0, 0, 0, 0, 0}, {100, 0, 0}, 100, 100, 47.14045207910317, 100, 0, 0},
    {"UniaxialCompressionZ", {0, 0, -80, 0, 0, 0}, {0, 0, -80}, 80, 80, kRoot2 / 3 * 80, -80, 0, 0},
    // Pure shear in the y-z plane: +-tau on the diagonals, sigma_vm = sqrt(3) tau.
    {"PureShearYZ", {0, 0, 0, 0, 50, 0}, {50, 0, -50}, 86.60254037844386, 100, kRoot2 / 3 * 86.60254037844386,
     0, -2500, 0},
    {"PureShearXYPlane", {0, 0, 0, 50, 0, 0}, {50, 0, -50}, 50 * kRoot3, 100, kRoot2 / 3 * 50 * kRoot3, 0, -2500, 0},
    // Three equal: no distortion, I2 = 3p^2, I3 = p^3.
    {"Hydrostatic", {-30, -30, -30, 0, 0, 0}, {-30, -30, -30}, 0, 0, 0, -90, 2700, -27000},
    {"TwoEqualPlaneAndZ", {10, 10, 40, 0, 0, 0}, {40, 10, 10}, 30, 30, kRoot2 / 3 * 30, 60, 900, 4000},
    // 10 x the second-difference matrix: 20 +- 10 sqrt(2) and 20.
    {"TridiagonalShears", {20, 20, 20, -10, -10, 0}, {34.14213562373095, 20, 5.857864376269049},
     24.49489742783178, 28.284271247461902, kRoot2 / 3 * 24.49489742783178, 60, 1000, 4000},
    // 50 x (ones minus identity): 100 once, -50 twice.
    {"EqualShearsTwoEqualPrincipal", {0, 0, 0, 50, 50, 50}, {100, -50, -50}, 150, 150, kRoot2 / 3 * 150, 0, -7500,
     250000},
    // diag(p, p + 1e-9 p, q) and (p, p, q) turned: the pair stays within
    // 1e-12 of the largest magnitude though the solver cannot part them.
    {"NearlyEqualRotated", Rotated(1e9 + 1, 1e9, 5e8), {9000000009, 9000000000, 4500000000}, 4500000004.5000000067,
     4500000009, 2121320345.6809629199, 22500000009, 1.620000001215e20, 3.645000003645e29},
    {"ExactlyEqualRotated", Rotated(1e9, 1e9, 5e8), {9000000000, 9000000000, 4500000000}, 4500000000, 4500000000,
     2121320343.5596425732, 22500000000, 1.62e20, 3.645e29},
    {"EqualToOnePartIn1e14Rotated", Rotated(1e14 + 1, 1e14, 5e13), {900000000000009, 900000000000000, 450000000000000},
     450000000000004.5, 450000000000009, 212132034355966.37864, 2250000000000009, 1.62000000000001215e30,
     3.645000000000036e44},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorkedStates, ::testing::ValuesIn(kWorked),
                         [](const auto& info) { return std::string(info.param.name); });

// With no out-of-plane shear the in-plane pair is the plane analysis's, to
// the last bit, wherever sigma z falls among them.
struct PlaneCase {
  const char* name;
  StressTensor tensor;
  int maxAt, minAt;  // where maxNormal and minNormal stand among sigma1..3
};

class PlaneStates : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneStates, InPlanePairIsThePlaneAnalysisBitForBit) {
  const PlaneCase& c = GetParam();
  StressResults plane;
  AnalyseStress({c.tensor.normalX, c.tensor.normalY, c.tensor.shearXY, 0.0}, plane);
  const WholeStressResults r = AnalyseWholeStress(c.tensor);
  EXPECT_EQ(r.principal[c.maxAt], plane.maxNormal);
  EXPECT_EQ(r.principal[c.minAt], plane.minNormal);
  EXPECT_EQ(r.principal[3 - c.maxAt - c.minAt], c.tensor.normalZ);
  EXPECT_EQ(r.directions[3 - c.maxAt - c.minAt], (std::array<double, 3>{0, 0, 1}));
  // The in-plane directions lie in the plane and carry their own stresses.
  for (int i : {c.maxAt, c.minAt}) {
    EXPECT_EQ(r.directions[i][2], 0.0);
    const auto av = Apply(c.tensor, r.directions[i]);
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(av[k], r.principal[i] * r.directions[i][k], 1e-12 * Largest(c.tensor));
  }
}

const PlaneCase kPlane[] = {
    {"DefaultStateZeroZBelow", {100, 60, 0, -48, 0, 0}, 0, 1},
    {"ZBetweenThePair", {100, 60, 50, -48, 0, 0}, 0, 2},
    {"ZAboveThePair", {100, 60, 500, -48, 0, 0}, 1, 2},
    {"PurePositiveShear", {0, 0, 0, 50, 0, 0}, 0, 2},
    {"XBelowYNoShear", {60, 100, -7, 0, 0, 0}, 0, 1},
    {"ThirdsThatRound", {0.1, 0.2, 0.3, 1.0 / 3, 0, 0}, 0, 2},
    {"NegativeZeroShear", {-20, 40, 1e3, -0.0, 0, 0}, 1, 2},
    {"HugeButRepresentable", {1.5e308, -1.5e308, 0, 0, 0, 0}, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlaneStates, ::testing::ValuesIn(kPlane),
                         [](const auto& info) { return std::string(info.param.name); });

// Scaling a state by s scales every principal stress by s; at the edges of
// the double range only an analysis that scales first keeps that.
struct ScaleCase {
  const char* name;
  double scale;
};

class ExtremeMagnitudes : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ExtremeMagnitudes, PrincipalStressesScaleWithTheState) {
  const double s = GetParam().scale;
  // 50 x (ones minus identity) and the plane state 3, -3, 4 (principal +-5).
  const WholeStressResults general = AnalyseWholeStress({0, 0, 0, s, s, s});
  EXPECT_NEAR(general.principal[0], 2 * s, 1e-12 * s);
  EXPECT_NEAR(general.principal[1], -s, 1e-12 * s);
  EXPECT_NEAR(general.principal[2], -s, 1e-12 * s);
  EXPECT_NEAR(general.vonMises, 3 * s, 1e-12 * s);
  EXPECT_NEAR(general.tresca, 3 * s, 1e-12 * s);
  const WholeStressResults plane = AnalyseWholeStress({3 * s, -3 * s, 0, 4 * s, 0, 0});
  EXPECT_NEAR(plane.principal[0], 5 * s, 1e-12 * 5 * s);
  EXPECT_NEAR(plane.principal[2], -5 * s, 1e-12 * 5 * s);
  EXPECT_NEAR(plane.vonMises, std::sqrt(75.0) * s, 1e-12 * 10 * s);
  EXPECT_NEAR(plane.absMaxShear, 5 * s, 1e-12 * 5 * s);
}

const ScaleCase kScales[] = {
    {"Huge", 1e306},
    {"NearTheLargest", 0x1p1020},
    {"Tiny", 1e-300},
    {"NearTheSmallestNormal", 0x1p-1000},
    {"Everyday", 7.25},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExtremeMagnitudes, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeStress, InvariantsOfAStateBeyondTheirRangeAreNotRepresentable) {
  // 1e200 stresses have principal values in range, but I2 and I3 are not.
  const WholeStressResults r = AnalyseWholeStress({0, 0, 0, 1e200, 1e200, 1e200});
  EXPECT_NEAR(r.principal[0], 2e200, 1e188);
  EXPECT_TRUE(std::isinf(r.invariant3));
  EXPECT_FALSE(WholeStressResultsRepresentable(r));
}

TEST(WholeStress, NoStressAtAll) {
  const WholeStressResults r = AnalyseWholeStress({});
  EXPECT_EQ(r.principal, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(r.vonMises, 0.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Dot(r.directions[i], r.directions[i]), 1.0);
  EXPECT_TRUE(WholeStressResultsRepresentable(r));
}

// Properties every state has, on states of every shape and size.
TEST(WholeStress, RandomStatesKeepTheInvariantsAndAnOrthonormalFrame) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-250, 250);
  std::uniform_int_distribution<int> zeroed(0, 5);
  for (int n = 0; n < 3000; ++n) {
    const double scale = std::ldexp(1.0, exponent(random));
    StressTensor t{unit(random) * scale, unit(random) * scale, unit(random) * scale,
                   unit(random) * scale, unit(random) * scale, unit(random) * scale};
    // Some states plane, some with a zero component, some with two equal.
    switch (zeroed(random)) {
      case 0: t.shearYZ = t.shearZX = 0; break;
      case 1: t.shearXY = 0; break;
      case 2: t.normalY = t.normalX; t.shearXY = t.shearYZ = 0; break;
      default: break;
    }
    const WholeStressResults r = AnalyseWholeStress(t);
    const double m = Largest(t);
    const double tol = 1e-12 * m;
    SCOPED_TRACE(n);
    EXPECT_GE(r.principal[0], r.principal[1]);
    EXPECT_GE(r.principal[1], r.principal[2]);
    EXPECT_NEAR(r.principal[0] + r.principal[1] + r.principal[2], t.normalX + t.normalY + t.normalZ, 4 * tol);
    EXPECT_NEAR(r.invariant1, t.normalX + t.normalY + t.normalZ, 4 * tol);
    const auto& p = r.principal;
    EXPECT_NEAR(p[0] * p[1] + p[1] * p[2] + p[2] * p[0], r.invariant2, 10 * tol * m);
    EXPECT_NEAR(p[0] * p[1] * p[2], r.invariant3, 10 * tol * m * m);
    for (int i = 0; i < 3; ++i) {
      const auto av = Apply(t, r.directions[i]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(av[k], p[i] * r.directions[i][k], 8 * tol);
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(Dot(r.directions[i], r.directions[j]), i == j ? 1.0 : 0.0, 1e-14);
    }
    // Tresca's and von Mises' stresses bound each other: sqrt(3)/2 T <= vm <= T.
    EXPECT_LE(r.vonMises, r.tresca * (1 + 1e-14) + tol);
    EXPECT_GE(r.vonMises, kRoot3 / 2 * r.tresca * (1 - 1e-14) - tol);
    EXPECT_NEAR(r.octahedralShear, kRoot2 / 3 * r.vonMises, 1e-15 * r.vonMises + tol);
  }
}

// Without a plane of no shear, the figures without directions are the
// whole analysis's, bit for bit; a plane state takes the exact pair handed
// in (at any rotation angle), in order with sz.
TEST(WholeStressValues, GeneralStatesAsTheWholeAnalysisPlaneStatesWithTheExactPair) {
  std::mt19937_64 random(4242);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-520, 60);
  for (int n = 0; n < 2000; ++n) {
    const double scale = std::ldexp(1.0, exponent(random));
    StressTensor t{unit(random) * scale, unit(random) * scale, unit(random) * scale, unit(random) * scale, 0, 0};
    const bool general = n % 3 == 0;
    if (general) t.shearYZ = unit(random) * scale;
    const StressResults plane = ExactStressResults({t.normalX, t.normalY, t.shearXY, unit(random) * 360});
    const WholeStressResults whole = AnalyseWholeStress(t);
    const WholeStressResults values = WholeStressValues(t, plane);
    SCOPED_TRACE(n);
    if (general) {
      EXPECT_EQ(values.principal, whole.principal);
      EXPECT_EQ(values.tresca, whole.tresca);
      EXPECT_EQ(values.absMaxShear, whole.absMaxShear);
    } else {
      std::array<double, 3> expected{plane.maxNormal, plane.minNormal, t.normalZ};
      std::sort(expected.begin(), expected.end(), std::greater<>());
      EXPECT_EQ(values.principal, expected);
    }
    EXPECT_EQ(values.vonMises, whole.vonMises);
    EXPECT_EQ(values.invariant3, whole.invariant3);
  }
}

// The eigenvalues of a block-diagonal tensor in 113 bits, largest first:
// its lone diagonal element and the roots of its 2 x 2 block.
std::array<Quad, 3> BlockEigenvalues(const StressTensor& t) {
  std::array<Quad, 2> pair;
  Quad alone;
  if (t.shearYZ == 0 && t.shearZX == 0) {
    pair = PlaneRoots(t.normalX, t.normalY, t.shearXY);
    alone = t.normalZ;
  } else if (t.shearXY == 0 && t.shearZX == 0) {
    pair = PlaneRoots(t.normalY, t.normalZ, t.shearYZ);
    alone = t.normalX;
  } else {
    pair = PlaneRoots(t.normalZ, t.normalX, t.shearZX);
    alone = t.normalY;
  }
  std::array<Quad, 3> all{pair[0], pair[1], alone};
  std::sort(all.begin(), all.end(), [](Quad a, Quad b) { return a > b; });
  return all;
}

// The worst of the batch's principal stresses, in units in its own last place.
std::uint64_t WorstUlps(const StressTensor& t) {
  const WholeStressResults values = WholeStressValues(t, ExactStressResults({t.normalX, t.normalY, t.shearXY, 0}));
  const auto exact = BlockEigenvalues(t);
  std::uint64_t worst = 0;
  for (int i = 0; i < 3; ++i) worst = std::max(worst, UlpsFrom(values.principal[i], exact[i]));
  return worst;
}

// A state with a plane of no shear, a row and column of zeros but the
// diagonal, is a plane state in disguise: the stress normal to it is
// principal, and the pair in it keeps its own digits however the two
// differ in size.
struct DisguisedCase {
  const char* name;
  StressTensor tensor;
};

class PlaneInDisguise : public ::testing::TestWithParam<DisguisedCase> {};

TEST_P(PlaneInDisguise, EachPrincipalStressToItsOwnLastDigits) {
  const DisguisedCase& c = GetParam();
  EXPECT_LE(WorstUlps(c.tensor), 4u);
}

const DisguisedCase kDisguised[] = {
    // sx, sy, sz, txy, tyz, tzx
    {"PlaneOfXYSmallerWithoutShear", {250, 0.0012, -7, 0, 0, 0}},
    {"PlaneOfXYTinyNegative", {2.77024e8, -2.37785e-08, 0, 0, 0, 0}},
    {"PlaneOfXYWithShear", {1e6, 1e-3, 5, 1e-3, 0, 0}},
    {"PlaneOfXYProductCancels", {0x1p52 + 1, 0x1p52 - 1, 1, 0x1p52, 0, 0}},
    {"PlaneOfYZ", {3, 1e6, 1e-3, 0, 1e-3, 0}},
    {"PlaneOfYZBetweenTheOthers", {-1e9, 4e-12, 1e12, 0, 2e-6, 0}},
    {"PlaneOfZX", {1e-3, 42, 1e6, 0, 0, 1e-3}},
    {"PlaneOfZXHugeAndTiny", {1e-300, 5, 1e300, 0, 0, 1e-150}},
    {"PlaneOfZXBothNegative", {-3e9, 1, -7e-4, 0, 0, 2e-3}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlaneInDisguise, ::testing::ValuesIn(kDisguised),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeStressValues, PlaneStatesInDisguiseOnRandomStates) {
  std::mt19937_64 random(3607);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-60, 60), plane(0, 2);
  for (int n = 0; n < 3000; ++n) {
    const auto value = [&] { return std::ldexp(unit(random), exponent(random)); };
    StressTensor t{value(), value(), value(), 0, 0, 0};
    switch (plane(random)) {
      case 0: t.shearXY = value(); break;
      case 1: t.shearYZ = value(); break;
      default: t.shearZX = value(); break;
    }
    SCOPED_TRACE(::testing::Message() << n << ": " << t.normalX << " " << t.normalY << " " << t.normalZ << " "
                                      << t.shearXY << " " << t.shearYZ << " " << t.shearZX);
    ASSERT_LE(WorstUlps(t), 4u);
  }
}

// Without a plane of no shear the principal stresses are the eigenvalue
// solver's, each as close as the manual says: within 4e-15 of the largest
// principal magnitude (the worst measured is 2.0e-15), on random states,
// large hydrostatic ones with a small deviator among them.
TEST(WholeStressValues, GeneralStatesWithinTheBoundOfTheManual) {
  std::mt19937_64 random(1612);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-150, 150), deviator(-40, 0);
  for (int n = 0; n < 20000; ++n) {
    const int size = exponent(random), small = size + (n % 2 == 0 ? 0 : deviator(random));
    const auto value = [&](int e) { return std::ldexp(unit(random), e); };
    const double mean = n % 2 == 0 ? 0.0 : value(size);
    const StressTensor t{mean + value(small), mean + value(small), mean + value(small),
                         value(small),        value(small),        value(small)};
    const WholeStressResults values = WholeStressValues(t, ExactStressResults({t.normalX, t.normalY, t.shearXY, 0}));
    const auto exact = SymmetricEigenvalues({{{t.normalX, t.shearXY, t.shearZX},
                                              {t.shearXY, t.normalY, t.shearYZ},
                                              {t.shearZX, t.shearYZ, t.normalZ}}});
    const double largest = std::max(std::fabs(Rounded(exact[0])), std::fabs(Rounded(exact[2])));
    SCOPED_TRACE(n);
    for (int i = 0; i < 3; ++i)
      ASSERT_LE(static_cast<double>(fabsq(Quad(values.principal[i]) - exact[i])), 4e-15 * largest) << i;
  }
}

TEST(FactorsOfSafety, YieldOverEachEquivalentStress) {
  // Pure shear 100: vm = 100 sqrt(3), Tresca 200.
  const SafetyFactors shear = FactorsOfSafety(AnalyseWholeStress({0, 0, 0, 100, 0, 0}), 250);
  EXPECT_NEAR(shear.vonMises, 250 / (100 * kRoot3), 1e-15);
  EXPECT_NEAR(shear.tresca, 1.25, 1e-15);
  const SafetyFactors hydrostatic = FactorsOfSafety(AnalyseWholeStress({-70, -70, -70, 0, 0, 0}), 250);
  EXPECT_EQ(hydrostatic.vonMises, std::numeric_limits<double>::infinity());
  EXPECT_EQ(hydrostatic.tresca, std::numeric_limits<double>::infinity());
}

}  // namespace
