#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/text/ResultTexts.h"
#include "tests/support/QuadReference.h"

using namespace tq::analysis;
using tq::reference::PlaneRadius;
using tq::reference::PlaneRoots;
using tq::reference::Rounded;
using tq::reference::UlpsFrom;

namespace {

struct PanelCase {
  const char* name;
  StressInputs in;
  std::array<const char*, kResultRowCount> texts;  // panel order
};

class PanelTexts : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelTexts, AllNineTextsMatch) {
  const PanelCase& c = GetParam();
  StressResults r;
  AnalyseStress(c.in, r);
  const auto texts = ResultTexts(r, ".");
  for (int row = 0; row < kResultRowCount; ++row)
    EXPECT_EQ(texts[row], c.texts[row]) << "row " << row;
}

const PanelCase kPanelCases[] = {
    {"Default", {100, 60, -48, 30},
     {"132", "28", "52", "80", "-33.69", "11.31", "48.431", "111.569", "-41.321"}},
    {"Hydrostatic", {50, 50, 0, 30},
     {"50", "50", "0", "50", "Any Angle", "Any Angle", "50", "50", "0"}},
    {"PurePositiveShearHitsUpperBoundary", {0, 0, 50, 0},
     {"50", "-50", "50", "0", "45", "-180", "0", "0", "50"}},
    {"PureNegativeShear", {0, 0, -50, 0},
     {"50", "-50", "50", "0", "-45", "0", "0", "0", "-50"}},
    {"XBelowYPositiveShearTurnedOntoPrincipal", {0, 100, 50, -22.5},
     {"120.711", "-20.711", "70.711", "50", "-22.5", "22.5", "-20.711", "120.711", "0"}},
    {"XBelowYPositiveShearTurnedOntoMaxShear", {0, 100, 50, 22.5},
     {"120.711", "-20.711", "70.711", "50", "-22.5", "22.5", "50", "50", "70.711"}},
    {"XBelowYNegativeShear", {0, 100, -50, 0},
     {"120.711", "-20.711", "70.711", "50", "22.5", "67.5", "0", "100", "-50"}},
    {"NoShearXAboveY", {100, 60, 0, 0},
     {"100", "60", "20", "80", "0", "45", "100", "60", "0"}},
    {"NoShearXBelowYHalfTurnReduced", {60, 100, 0, 0},
     {"100", "60", "20", "80", "0", "45", "60", "100", "0"}},
    {"ThetaZeroKeepsElement", {100, 60, -48, 0},
     {"132", "28", "52", "80", "-33.69", "11.31", "100", "60", "-48"}},
    {"ThetaNinetySwapsAndNegatesShear", {100, 60, -48, 90},
     {"132", "28", "52", "80", "-33.69", "11.31", "60", "100", "48"}},
    {"MinusTwentyFortyThirtyAt45", {-20, 40, 30, 45},
     {"52.426", "-32.426", "42.426", "10", "-22.5", "22.5", "40", "-20", "30"}},
    // Fused or wider intermediates would show 2.436 for Y'.
    {"NoContractionInRotatedStress", {2.4355, 6.5602, 0, 90},
     {"6.56", "2.436", "2.062", "4.498", "0", "45", "6.56", "2.435", "0"}},
    {"BothNormalsAtGeneralFormBoundary", {1e18, 1e18, 0, 0},
     {"1E18", "1E18", "0", "1E18", "Any Angle", "Any Angle", "1E18", "1E18", "0"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PanelTexts, ::testing::ValuesIn(kPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseStress, DegenerateStateKeepsEarlierPlaneAnglesAndCopiesStresses) {
  StressResults r;
  AnalyseStress({100, 60, -48, 30}, r);
  const double principal = r.principalAngle, maxShear = r.maxShearAngle;
  r.anyAngle = false;  // as the owner does before each update
  AnalyseStress({50, 50, 0, 123.4}, r);
  EXPECT_TRUE(r.anyAngle);
  EXPECT_EQ(r.principalAngle, principal);
  EXPECT_EQ(r.maxShearAngle, maxShear);
  EXPECT_EQ(r.radius, 0.0);
  EXPECT_EQ(r.rotatedNormalX, 50.0);
  EXPECT_EQ(r.rotatedNormalY, 50.0);
  EXPECT_EQ(r.rotatedShear, 0.0);
}

TEST(AnalyseStress, FirstAnalysisDegenerateLeavesAnglesZero) {
  StressResults r;
  AnalyseStress({-7, -7, 0, 10}, r);
  EXPECT_TRUE(r.anyAngle);
  EXPECT_EQ(r.principalAngle, 0.0);
  EXPECT_EQ(r.maxShearAngle, 0.0);
}

// Stresses so small that the squares of the radius leave the normal range:
// the exact analysis still gives the right circle, not a radius of zero or a
// few digits. The 3-4-5 state a power of two apart is exact (centre 4,
// radius 5 times the power), also where it is subnormal.
struct TinyCase {
  const char* name;
  StressInputs in;
  double average, radius, maxNormal, minNormal, principalAngle;
};

void PrintTo(const TinyCase& c, std::ostream* os) { *os << c.name; }

class TinyStresses : public ::testing::TestWithParam<TinyCase> {};

TEST_P(TinyStresses, GiveTheCircleOfTheirOwnSize) {
  const TinyCase& c = GetParam();
  const StressResults r = ExactStressResults(c.in);
  ASSERT_FALSE(r.anyAngle);
  EXPECT_EQ(r.average, c.average);
  EXPECT_NEAR(r.radius, c.radius, c.radius * 2e-16);
  EXPECT_EQ(r.maxShear, r.radius);
  EXPECT_NEAR(r.maxNormal, c.maxNormal, c.radius * 4e-16);
  EXPECT_NEAR(r.minNormal, c.minNormal, c.radius * 4e-16);
  EXPECT_NEAR(r.principalAngle, c.principalAngle, 1e-11);
}

// The window's own analysis keeps the plain formula, under which deviations
// whose squares underflow are a circle of radius zero: the degenerate state,
// the rotated stresses the entered ones.
TEST(AnalyseStress, UnderflowingDeviationsCountAsZeroRadius) {
  StressResults r;
  AnalyseStress({1e-200, 0, 1e-200, 0}, r);
  EXPECT_TRUE(r.anyAngle);
  EXPECT_EQ(r.radius, 0.0);
  EXPECT_EQ(r.rotatedShear, 1e-200);
}

const double kPow700 = std::ldexp(1.0, -700), kPow1060 = std::ldexp(1.0, -1060);

const TinyCase kTinyCases[] = {
    {"OneNormalAt1e200th", {1e-200, 0, 0, 0}, 5e-201, 5e-201, 1e-200, 0, 0},
    {"OneNormalAt1e160th", {1e-160, 0, 0, 0}, 5e-161, 5e-161, 1e-160, 0, 0},
    // sqrt((1/2)^2 + 1) = sqrt(5)/2; tan 2p = 2.
    {"ShearTwiceTheDeviation", {1e-200, 0, 1e-200, 0}, 5e-201, 1.1180339887498948e-200, 5e-201 + 1.1180339887498948e-200,
     5e-201 - 1.1180339887498948e-200, 31.717474411461005},
    {"ThreeFourFiveAt2ToThe700th", {7 * kPow700, kPow700, 4 * kPow700, 0}, 4 * kPow700, 5 * kPow700, 9 * kPow700,
     -kPow700, 26.565051177077989},
    {"ThreeFourFiveSubnormal", {7 * kPow1060, kPow1060, 4 * kPow1060, 0}, 4 * kPow1060, 5 * kPow1060, 9 * kPow1060,
     -kPow1060, 26.565051177077989},
};

INSTANTIATE_TEST_SUITE_P(Cases, TinyStresses, ::testing::ValuesIn(kTinyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Scaling every stress by a power of two only scales the circle: a state
// 2^-900 times an ordinary one has exactly 2^-900 times its centre, radius
// and principal stresses, and the same angles.
TEST(ExactStressResults, TinyStatesAreOrdinaryStatesScaledDown) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> stress(-1e6, 1e6), angle(-720, 720);
  for (int i = 0; i < 20000; ++i) {
    const StressInputs in{stress(rng), stress(rng), stress(rng), angle(rng)};
    const auto down = [](double x) { return std::ldexp(x, -900); };
    const StressResults ordinary = ExactStressResults(in);
    const StressResults tiny = ExactStressResults({down(in.normalX), down(in.normalY), down(in.shearXY), in.rotationAngle});
    SCOPED_TRACE(::testing::Message() << in.normalX << " " << in.normalY << " " << in.shearXY);
    ASSERT_EQ(tiny.average, down(ordinary.average));
    ASSERT_EQ(tiny.radius, down(ordinary.radius));
    ASSERT_EQ(tiny.maxNormal, down(ordinary.maxNormal));
    ASSERT_EQ(tiny.minNormal, down(ordinary.minNormal));
    ASSERT_EQ(tiny.principalAngle, ordinary.principalAngle);
    ASSERT_EQ(tiny.maxShearAngle, ordinary.maxShearAngle);
  }
}

TEST(AnalyseStress, UpperBoundaryOfMaxShearAngleComesFromThirteenDecimalPi) {
  StressResults r;
  AnalyseStress({0, 0, 50, 0}, r);
  EXPECT_GT(r.principalAngle, 45.0);
  EXPECT_NEAR(r.principalAngle, 45.0000000000013, 1e-12);
  EXPECT_NEAR(r.maxShearAngle, -179.9999999999973, 1e-12);
  AnalyseStress({0, 0, -50, 0}, r);
  EXPECT_NEAR(r.maxShearAngle, -1.3e-12, 1e-12);
  EXPECT_LE(r.maxShearAngle, 90.0);
}

TEST(AnalyseStress, NegativeZeroShearWithNegativeDeviationTurnsBackByAHalfTurn) {
  StressResults r;
  AnalyseStress({60, 100, -0.0, 0}, r);  // atan2 gives -pi; -0 counts as >= 0
  EXPECT_NEAR(r.principalAngle, -180.0, 1e-9);
  AnalyseStress({60, 100, 0.0, 0}, r);
  EXPECT_NEAR(r.principalAngle, 0.0, 1e-11);
}

// Worked by hand on a 3-4-5 state: centre 4, radius 5, the doubled principal
// angle atan(4/3) = 53.130102354155979 degrees.
struct WorkedCase {
  const char* name;
  double angle;
  double rotatedNormalX, rotatedNormalY, rotatedShear;
};

class ThreeFourFive : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(ThreeFourFive, GivesTheHandWorkedValues) {
  const WorkedCase& c = GetParam();
  StressResults r;
  AnalyseStress({7, 1, 4, c.angle}, r);
  EXPECT_EQ(r.average, 4);
  EXPECT_EQ(r.radius, 5);
  EXPECT_EQ(r.maxNormal, 9);
  EXPECT_EQ(r.minNormal, -1);
  EXPECT_NEAR(r.principalAngle, 26.565051177077989, 1e-9);
  EXPECT_NEAR(r.maxShearAngle, 71.565051177077989, 1e-9);
  EXPECT_NEAR(r.rotatedNormalX, c.rotatedNormalX, 1e-9);
  EXPECT_NEAR(r.rotatedNormalY, c.rotatedNormalY, 1e-9);
  EXPECT_NEAR(r.rotatedShear, c.rotatedShear, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Angles, ThreeFourFive,
                         ::testing::Values(WorkedCase{"Unturned", 0, 7, 1, 4},
                                           WorkedCase{"EighthTurn", 45, 8, 0, -3},        // 4 + 4, 4 - 4, -3
                                           WorkedCase{"QuarterTurn", 90, 1, 7, -4},
                                           WorkedCase{"MinusEighthTurn", -45, 0, 8, 3},
                                           WorkedCase{"OntoThePrincipalPlane", 26.565051177077989, 9, -1, 0},
                                           WorkedCase{"OntoTheMaxShearPlane", 71.565051177077989, 4, 4, -5},
                                           WorkedCase{"WholeTurnLater", 405, 8, 0, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// What every analysis must keep, whatever the formulas inside: the principal
// stresses sum to the normal stresses, the turned element lies on the same
// circle, turning onto the principal plane clears the shear and turning onto
// the max-shear plane gives the radius as shear.
TEST(AnalyseStress, KeepsTheInvariantsOfTheCircleOnRandomStates) {
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> stress(-1e6, 1e6), angle(-720, 720);
  std::uniform_int_distribution<int> exponent(-150, 150);
  for (int i = 0; i < 20000; ++i) {
    const double scale = std::ldexp(1.0, exponent(rng));
    const StressInputs in{stress(rng) * scale, stress(rng) * scale, stress(rng) * scale, angle(rng)};
    const double size = std::max({std::fabs(in.normalX), std::fabs(in.normalY), std::fabs(in.shearXY)});
    const double tolerance = size * 1e-12;
    StressResults r;
    AnalyseStress(in, r);
    ASSERT_FALSE(r.anyAngle);
    SCOPED_TRACE(::testing::Message() << in.normalX << " " << in.normalY << " " << in.shearXY << " "
                                      << in.rotationAngle);
    ASSERT_EQ(r.maxShear, r.radius);
    ASSERT_GT(r.radius, 0);
    ASSERT_NEAR(r.maxNormal + r.minNormal, in.normalX + in.normalY, 2 * tolerance);
    ASSERT_NEAR(r.maxNormal - r.minNormal, 2 * r.radius, 2 * tolerance);
    ASSERT_NEAR(r.rotatedNormalX + r.rotatedNormalY, in.normalX + in.normalY, 2 * tolerance);
    ASSERT_NEAR(std::hypot(r.rotatedNormalX - r.average, r.rotatedShear), r.radius, 2 * tolerance);
    ASSERT_GE(r.principalAngle, -45 - 1e-9);
    ASSERT_LE(r.principalAngle, 45 + 1e-9);
    const double apart = r.maxShearAngle - r.principalAngle;
    ASSERT_TRUE(std::fabs(apart - 45) < 1e-9 || std::fabs(apart + 135) < 1e-9) << apart;

    StressResults principal, maxShear;
    AnalyseStress({in.normalX, in.normalY, in.shearXY, r.principalAngle}, principal);
    ASSERT_NEAR(principal.rotatedShear, 0, 4 * tolerance);
    ASSERT_TRUE(std::fabs(principal.rotatedNormalX - r.maxNormal) < 4 * tolerance ||
                std::fabs(principal.rotatedNormalX - r.minNormal) < 4 * tolerance);
    AnalyseStress({in.normalX, in.normalY, in.shearXY, r.maxShearAngle}, maxShear);
    ASSERT_NEAR(std::fabs(maxShear.rotatedShear), r.radius, 4 * tolerance);
    ASSERT_NEAR(maxShear.rotatedNormalX, r.average, 4 * tolerance);
  }
}

// The exact analysis, for output that shows every digit. Its plane angles,
// worked out by hand: twice the principal angle is the direction of
// ((sx - sy) / 2, txy) seen from the side of positive (sx - sy), halved,
// with -45 given as 45; the max-shear angle is 45 more.
struct ExactAngleCase {
  const char* name;
  StressInputs in;
  double principal, maxShear;
  double ulps;  // how far each may be, in units in the last place of the value; 0: exact
};

// How far a is from b, in units in the last place of b.
double Ulps(double a, double b) { return std::fabs(a - b) / (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b)); }

void PrintTo(const ExactAngleCase& c, std::ostream* os) { *os << c.name; }

class ExactAngles : public ::testing::TestWithParam<ExactAngleCase> {};

TEST_P(ExactAngles, AreTheTrueOnesInTheirRanges) {
  const ExactAngleCase& c = GetParam();
  const StressResults r = ExactStressResults(c.in);
  ASSERT_FALSE(r.anyAngle);
  if (c.ulps == 0) {
    EXPECT_EQ(r.principalAngle, c.principal);
    EXPECT_EQ(r.maxShearAngle, c.maxShear);
    EXPECT_FALSE(std::signbit(r.principalAngle) && r.principalAngle == 0) << "no -0";
  } else {
    EXPECT_LE(Ulps(r.principalAngle, c.principal), c.ulps) << r.principalAngle;
    EXPECT_LE(Ulps(r.maxShearAngle, c.maxShear), c.ulps) << r.maxShearAngle;
  }
  EXPECT_GT(r.principalAngle, -45);
  EXPECT_LE(r.principalAngle, 45);
  EXPECT_GT(r.maxShearAngle, 0);
  EXPECT_LE(r.maxShearAngle, 90);
}

const ExactAngleCase kExactAngles[] = {
    {"PurePositiveShear", {0, 0, 50, 0}, 45, 90, 0},
    {"PureNegativeShearGivesThePlaneAt45", {0, 0, -50, 0}, 45, 90, 0},
    {"EqualNormalsWithShear", {30, 30, 10, 0}, 45, 90, 0},
    {"EqualNormalsWithNegativeShear", {30, 30, -10, 0}, 45, 90, 0},
    {"NoShearXAboveY", {100, 60, 0, 0}, 0, 45, 0},
    {"NoShearXBelowY", {60, 100, 0, 0}, 0, 45, 0},
    {"NegativeZeroShearXBelowY", {60, 100, -0.0, 0}, 0, 45, 0},
    {"ShearEqualToHalfTheDifference", {2, 0, 1, 0}, 22.5, 67.5, 0},
    {"ShearEqualToMinusHalfTheDifference", {2, 0, -1, 0}, -22.5, 22.5, 0},
    {"XBelowYShearEqualToHalfTheDifference", {0, 2, 1, 0}, -22.5, 22.5, 0},
    {"XBelowYShearEqualToMinusHalfTheDifference", {0, 2, -1, 0}, 22.5, 67.5, 0},
    // atan(4/3) / 2 and atan(-48/20) / 2 in degrees, and 45 more.
    {"ThreeFourFive", {7, 1, 4, 0}, 26.56505117707799, 71.56505117707799, 1},
    {"Default", {100, 60, -48, 0}, -33.690067525979785, 11.309932474020215, 1},
    // (90 / pi) atan(2e-10): a half-turn taken off would leave 1e-14 of noise.
    {"SmallAngleXBelowYKeepsItsDigits", {0, 1, 1e-10, 0}, -5.729577951308233e-09, 44.999999994270425, 1},
    // (90 / pi) atan(1e-10) for the max-shear angle: the principal angle
    // plus 45 would leave it 1e-15 of noise.
    {"SmallMaxShearAngleKeepsItsDigits", {2e-10, 0, -1, 0}, -44.99999999713521, 2.8647889756541163e-09, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExactAngles, ::testing::ValuesIn(kExactAngles),
                         [](const auto& info) { return std::string(info.param.name); });

// The turned element of the exact analysis: at whole quarter turns of the
// doubled angle exact, by hand (90 swaps the normals and negates the shear,
// 45 puts the centre plus or minus the shear on the normals and minus half
// the difference on the shear); elsewhere from the sine and cosine of the
// true angle.
struct ExactRotationCase {
  const char* name;
  StressInputs in;
  double x, y, shear;
  double tolerance;  // 0: exact
};

void PrintTo(const ExactRotationCase& c, std::ostream* os) { *os << c.name; }

class ExactRotation : public ::testing::TestWithParam<ExactRotationCase> {};

TEST_P(ExactRotation, TurnsByTheTrueAngle) {
  const ExactRotationCase& c = GetParam();
  const StressResults r = ExactStressResults(c.in);
  if (c.tolerance == 0) {
    EXPECT_EQ(r.rotatedNormalX, c.x);
    EXPECT_EQ(r.rotatedNormalY, c.y);
    EXPECT_EQ(r.rotatedShear, c.shear);
  } else {
    EXPECT_NEAR(r.rotatedNormalX, c.x, c.tolerance);
    EXPECT_NEAR(r.rotatedNormalY, c.y, c.tolerance);
    EXPECT_NEAR(r.rotatedShear, c.shear, c.tolerance);
  }
}

const ExactRotationCase kExactRotations[] = {
    // (0.1 + 0.7) / 2 + (0.1 - 0.7) / 2 is not 0.1 in doubles.
    {"AngleZeroGivesTheEnteredStresses", {0.1, 0.7, 0.2, 0}, 0.1, 0.7, 0.2, 0},
    {"NegativeZeroAngle", {0.1, 0.7, 0.2, -0.0}, 0.1, 0.7, 0.2, 0},
    {"TwoWholeTurnsBack", {0.1, 0.7, 0.2, -720}, 0.1, 0.7, 0.2, 0},
    {"QuarterTurnSwapsAndNegates", {0.1, 0.7, 0.2, 90}, 0.7, 0.1, -0.2, 0},
    {"ThreeQuarterTurnsBack", {0.1, 0.7, 0.2, -270}, 0.7, 0.1, -0.2, 0},
    {"EighthTurn", {100, 0, 0, 45}, 50, 50, -50, 0},
    {"EighthTurnWithShear", {-20, 40, 30, 45}, 40, -20, 30, 0},
    {"EighthTurnBack", {-20, 40, 30, -45}, -20, 40, -30, 0},
    // 50 + 50 cos 60 and 50 - 50 cos 60; the shear is -50 sin 60 = -25 sqrt 3.
    {"ThirtyDegrees", {100, 0, 0, 30}, 75, 25, -43.30127018922193, 1.5e-14},
    {"SixtyDegrees", {100, 0, 0, 60}, 25, 75, -43.30127018922193, 1.5e-14},
    // 1e20 = 360 * 277777777777777777 + 280, so the doubled angle is 560 or
    // 200 degrees: 50 - 50 cos 20, 50 + 50 cos 20, 50 sin 20.
    {"HugeAngle", {100, 0, 0, 1e20}, 3.015368960704581, 96.98463103929542, 17.101007166283438, 1.5e-14},
    {"HugeNegativeAngle", {100, 0, 0, -1e20}, 3.015368960704581, 96.98463103929542, -17.101007166283438, 1.5e-14},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExactRotation, ::testing::ValuesIn(kExactRotations),
                         [](const auto& info) { return std::string(info.param.name); });

// Half turns change nothing at all, however large the angle: the huge angle
// is its remainder, bit for bit (2^70 = 360 * 3279421168659475842 + 304).
TEST(ExactStressResults, HugeAnglesTurnAsTheirRemainder) {
  for (const auto& [huge, remainder] : {std::pair{1e20, 280.0}, {1e20, 100.0}, {1e20, -80.0}, {-1e20, 80.0},
                                        {std::ldexp(1.0, 70), 304.0}, {std::ldexp(1.0, 70), -56.0}}) {
    const StressResults a = ExactStressResults({100, 60, -48, huge}), b = ExactStressResults({100, 60, -48, remainder});
    EXPECT_EQ(a.rotatedNormalX, b.rotatedNormalX) << huge;
    EXPECT_EQ(a.rotatedNormalY, b.rotatedNormalY) << huge;
    EXPECT_EQ(a.rotatedShear, b.rotatedShear) << huge;
  }
}

// Each principal stress of the exact analysis, and the radius, within this
// many doubles of its exact value correctly rounded.
constexpr std::uint64_t kPrincipalUlps = 4;

// The exact analysis's principal stresses and max shear against the
// characteristic polynomial's roots in 113 bits.
::testing::AssertionResult PrincipalsWithinUlps(const StressInputs& in) {
  const StressResults r = ExactStressResults(in);
  const auto roots = PlaneRoots(in.normalX, in.normalY, in.shearXY);
  const auto radius = PlaneRadius(in.normalX, in.normalY, in.shearXY);
  const struct {
    const char* what;
    double value;
    tq::reference::Quad exact;
  } figures[] = {{"max normal", r.maxNormal, roots[0]}, {"min normal", r.minNormal, roots[1]},
                 {"max shear", r.maxShear, radius}};
  for (const auto& f : figures) {
    if (UlpsFrom(f.value, f.exact) > kPrincipalUlps)
      return ::testing::AssertionFailure() << f.what << " " << f.value << " where the exact value is "
                                           << Rounded(f.exact) << " (" << UlpsFrom(f.value, f.exact) << " ulps)";
  }
  if (r.maxShear != r.radius) return ::testing::AssertionFailure() << "max shear is not the radius";
  return ::testing::AssertionSuccess();
}

// Where the normal stresses differ in size the centre and the radius share
// their leading digits, and their difference, the principal stress nearer
// zero, keeps only the rest: each is still its own value to the last digits.
struct CancellingCase {
  const char* name;
  StressInputs in;
  double maxNormal, minNormal;  // by hand where the shear is zero (the normal stresses); NaN: the reference alone
};

void PrintTo(const CancellingCase& c, std::ostream* os) { *os << c.name; }

class CancellingRoots : public ::testing::TestWithParam<CancellingCase> {};

TEST_P(CancellingRoots, EachPrincipalStressKeepsItsOwnDigits) {
  const CancellingCase& c = GetParam();
  SCOPED_TRACE(::testing::Message() << c.in.normalX << " " << c.in.normalY << " " << c.in.shearXY);
  EXPECT_TRUE(PrincipalsWithinUlps(c.in));
  if (std::isnan(c.maxNormal)) return;
  const StressResults r = ExactStressResults(c.in);
  EXPECT_EQ(r.maxNormal, c.maxNormal);
  EXPECT_EQ(r.minNormal, c.minNormal);
  EXPECT_FALSE(std::signbit(r.minNormal) && r.minNormal == 0) << "no -0";
}

const double kReferenceOnly = std::nan("");

const CancellingCase kCancellingCases[] = {
    // The window has 0.0012000000000114142 and 0.0010000000474974513.
    {"SmallerOfTwoWithoutShear", {250, 0.0012, 0, 0}, 250, 0.0012},
    {"MillionAndAThousandth", {1e6, 1e-3, 0, 0}, 1e6, 1e-3},
    // The window's difference is 0: the sign and the value gone.
    {"TinyNegativeBesideALargeOne", {2.77024e8, -2.37785e-08, 0, 0}, 2.77024e8, -2.37785e-08},
    {"TinyPositiveBesideALargeNegative", {-2.77024e8, 2.98986e-08, 0, 0}, 2.98986e-08, -2.77024e8},
    {"YLargerThanX", {1e-3, 1e6, 0, 0}, 1e6, 1e-3},
    {"NegativeZeroBesideALargeOne", {1e6, -0.0, 0, 0}, 1e6, 0},
    {"ApartBy1e300", {1e300, 1, 0, 0}, 1e300, 1},
    // With shear the smaller is a little below the smaller normal stress.
    {"MillionAndAThousandthWithShear", {1e6, 1e-3, 1e-3, 0}, kReferenceOnly, kReferenceOnly},
    {"ShearLargerThanTheSmallerStress", {1e6, 1e-3, 0.5, 0}, kReferenceOnly, kReferenceOnly},
    {"BothNegativeWithShear", {-3e9, -7e-4, 2e-3, 0}, kReferenceOnly, kReferenceOnly},
    // sx sy - txy^2 = (2^52 + 1)(2^52 - 1) - 2^104 = -1: the smaller is
    // -1 / (2^53 + ...), about -1.1e-16, where sx and sy are 4.5e15.
    {"ProductCancelsToMinusOne", {0x1p52 + 1, 0x1p52 - 1, 0x1p52, 0}, kReferenceOnly, kReferenceOnly},
    // sx sy - txy^2 of 1e600 and 1e-600 stresses, each product scaled on its own.
    {"ProductsBeyondTheDoubleRange", {1e300, 1e300, 9.9e299, 0}, kReferenceOnly, kReferenceOnly},
    {"ProductsBelowTheDoubleRange", {1e-300, 1e-300, 9.9e-301, 0}, kReferenceOnly, kReferenceOnly},
    {"HugeBesideTinyWithShear", {1e300, 1e-300, 1e-150, 0}, kReferenceOnly, kReferenceOnly},
    // The larger principal stress, about 2.4e308, beyond the double range; the smaller not.
    {"LargerBeyondTheRange", {-1.7e308, -1e308, 1e308, 0}, kReferenceOnly, kReferenceOnly},
};

INSTANTIATE_TEST_SUITE_P(Cases, CancellingRoots, ::testing::ValuesIn(kCancellingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Normal stresses apart by 1e3 to 1e300, of both signs, without shear and
// with shears from far below the smaller normal stress to near the
// geometric mean of the two, where sx sy - txy^2 cancels.
TEST(ExactStressResults, PrincipalStressesApartBy1e3To1e300KeepTheirDigits) {
  const double shears[] = {0, 1e-5, 0.3, 0.999, 1.7};  // times the geometric mean of |sx| and |sy|
  for (int apart = 3; apart <= 300; apart += apart < 30 ? 3 : 30) {
    for (const double smaller : {1.0, 7.3e-3, 4.1e5, 1e-200, 2e150}) {
      const double larger = smaller * std::pow(10.0, apart) * 1.37;
      if (!std::isfinite(larger) || larger == 0) continue;
      for (const double signX : {1.0, -1.0}) {
        for (const double signY : {1.0, -1.0}) {
          for (const double shear : shears) {
            const double mean = std::sqrt(larger) * std::sqrt(smaller);
            for (const bool swapped : {false, true}) {
              const double a = signX * larger, b = signY * smaller;
              const StressInputs in{swapped ? b : a, swapped ? a : b, shear * mean, 0};
              SCOPED_TRACE(::testing::Message() << in.normalX << " " << in.normalY << " " << in.shearXY);
              ASSERT_TRUE(PrincipalsWithinUlps(in));
            }
          }
        }
      }
    }
  }
}

TEST(ExactPrincipalStresses, AreThoseOfTheExactAnalysis) {
  for (const StressInputs in : {StressInputs{250, 0.0012, 0, 0}, StressInputs{100, 60, -48, 0},
                                StressInputs{1e-300, 1e-300, 9.9e-301, 0}, StressInputs{-4, 1e-9, 3e-4, 0}}) {
    const StressResults r = ExactStressResults(in);
    const PrincipalStresses p = ExactPrincipalStresses(in.normalX, in.normalY, in.shearXY);
    EXPECT_EQ(p.max, r.maxNormal);
    EXPECT_EQ(p.min, r.minNormal);
  }
}

// What the exact analysis shares with the window's, and what the circle
// demands of it, on random states: the same centre bit for bit; the radius
// and principal stresses each within a few units in its own last place of
// the exact ones, and so within the window's own error (a few units in the
// last place of the largest stress) of the window's; the angles in their
// ranges, 45 apart; turning onto the principal plane clears the shear; the
// turned element within a few units of the last digit of the window's.
TEST(ExactStressResults, AgreesWithTheCircleOnRandomStates) {
  std::mt19937_64 rng(26);
  std::uniform_real_distribution<double> stress(-1e3, 1e3), angle(-720, 720);
  for (int i = 0; i < 20000; ++i) {
    const StressInputs in{stress(rng), stress(rng), stress(rng), angle(rng)};
    SCOPED_TRACE(::testing::Message() << in.normalX << " " << in.normalY << " " << in.shearXY << " "
                                      << in.rotationAngle);
    const StressResults r = ExactStressResults(in);
    StressResults w;
    AnalyseStress(in, w);
    ASSERT_EQ(r.average, w.average);
    const double size = std::max({std::fabs(in.normalX), std::fabs(in.normalY), std::fabs(in.shearXY)});
    ASSERT_NEAR(r.radius, w.radius, size * 1e-15);
    ASSERT_NEAR(r.maxNormal, w.maxNormal, size * 1e-15);
    ASSERT_NEAR(r.minNormal, w.minNormal, size * 1e-15);
    ASSERT_TRUE(PrincipalsWithinUlps(in));
    ASSERT_GT(r.principalAngle, -45);
    ASSERT_LE(r.principalAngle, 45);
    ASSERT_GT(r.maxShearAngle, 0);
    ASSERT_LE(r.maxShearAngle, 90);
    ASSERT_NEAR(r.maxShearAngle, r.principalAngle + 45, 1.5e-14);
    const double tolerance = 1e-12 * 1e3;
    ASSERT_NEAR(r.rotatedNormalX, w.rotatedNormalX, tolerance);
    ASSERT_NEAR(r.rotatedNormalY, w.rotatedNormalY, tolerance);
    ASSERT_NEAR(r.rotatedShear, w.rotatedShear, tolerance);
    ASSERT_NEAR(ExactStressResults({in.normalX, in.normalY, in.shearXY, r.principalAngle}).rotatedShear, 0,
                tolerance);
  }
}

TEST(NextStressResults, ClearsTheFlagFirstAndKeepsEarlierAnglesWhenDegenerate) {
  const StressResults earlier = NextStressResults({100, 60, -48, 30}, {});
  const StressResults degenerate = NextStressResults({50, 50, 0, 0}, earlier);
  EXPECT_TRUE(degenerate.anyAngle);
  EXPECT_EQ(degenerate.principalAngle, earlier.principalAngle);
  EXPECT_EQ(degenerate.maxShearAngle, earlier.maxShearAngle);
  // A degenerate earlier state does not stick.
  EXPECT_FALSE(NextStressResults({100, 60, -48, 30}, degenerate).anyAngle);
}

TEST(LargestStress, BlamesTheStressOfLargestMagnitudeAndNeverTheAngle) {
  EXPECT_EQ(LargestStress({1.7e308, 0, 1.7e308, 1e308}), kNormalXField);  // earlier box on a tie
  EXPECT_EQ(LargestStress({1, -1.7e308, 1e308, 0}), kNormalYField);
  EXPECT_EQ(LargestStress({1e308, 1e308, -1.7e308, 0}), kShearXYField);
}

// Radius = sqrt(((sx - sy) / 2)^2 + t^2): with sx = 1.7e308 and sy = -1.7e308
// it is 1.7e308, which fits; a shear of 1.6e308 then makes it 2.33e308,
// which does not.
TEST(BlamedInput, TheChangeThatBreaksTheRangeNotAValueAcceptedBefore) {
  const StressInputs wide{1.7e308, -1.7e308, -48, 30};
  const StressInputs wideSheared{1.7e308, -1.7e308, 1.6e308, 30};
  const struct {
    const char* proves;
    StressInputs stored, next;
    StressInputField changed;
    StressInputField blamed;
  } cases[] = {
      {"the box being left, whose value alone does it", wide, wideSheared, kShearXYField, kShearXYField},
      {"a box left unchanged: the one changed before", wide, wideSheared, kNormalXField, kShearXYField},
      {"a turn of the angle cannot: the stress typed and not applied", wide, {1.7e308, -1.7e308, 1.6e308, 31},
       kRotationAngleField, kShearXYField},
      // Stored: average -0.85e308, radius 0.85e308, min normal -1.7e308. A
      // shear of 1.2e308 makes the radius 1.47e308 and the min normal
      // -2.32e308.
      {"the Update button: a changed stress, not a larger one accepted before", {-1.7e308, 0, 0, 30},
       {-1.7e308, 0, 1.2e308, 30}, kStressInputFieldCount, kShearXYField},
      // 1.6e308 alone with 100 and 60 gives a radius of 1.6e308: it fits.
      {"neither change alone: the larger changed stress", {100, 60, -48, 30}, wideSheared, kShearXYField,
       kNormalXField},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(StressResultsRepresentable(NextStressResults(c.stored, {}))) << c.proves;
    ASSERT_FALSE(StressResultsRepresentable(NextStressResults(c.next, {}))) << c.proves;
    EXPECT_EQ(BlamedInput(c.stored, c.next, c.changed), c.blamed) << c.proves;
  }
}

struct HugeCase {
  const char* name;
  StressInputs in;
  bool representable;
};

class HugeInputs : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeInputs, GiveFiniteCorrectResultsOrSayTheyCannot) {
  const HugeCase& c = GetParam();
  StressResults r;
  AnalyseStress(c.in, r);
  EXPECT_EQ(StressResultsRepresentable(r), c.representable);
  if (!c.representable) return;
  // Invariants that a scaled computation must keep.
  EXPECT_DOUBLE_EQ(r.maxNormal, r.average + r.radius);
  EXPECT_EQ(r.maxShear, r.radius);
  const double sx = c.in.normalX, sy = c.in.normalY, t = c.in.shearXY;
  EXPECT_DOUBLE_EQ(r.average, sx / 2 + sy / 2);
  EXPECT_DOUBLE_EQ(r.radius, std::hypot(sx / 2 - sy / 2, t));
  // The rotated element has the same circle: its normals sum to twice the centre.
  EXPECT_NEAR(r.rotatedNormalX / 2 + r.rotatedNormalY / 2, r.average, std::fabs(r.average) * 1e-12 + r.radius * 1e-12);
}

const HugeCase kHugeCases[] = {
    {"ShearNear1e200", {1e200, 1e200, 1e200, 30}, true},
    {"AllNear1e200", {3e200, -2e200, -1e200, 17}, true},
    {"SumOverflowsButAverageFits", {1e308, 1e308, 0, 10}, true},
    {"DifferenceOverflowsButHalvesFit", {1.5e308, -1.5e308, 0, 30}, true},
    {"MixedNear1e308", {1e308, -1e308, 1e307, 45}, true},
    {"PrincipalStressBeyondDoubleRange", {1.7e308, 0, 1.7e308, 0}, false},
    {"HugeAngle", {100, 60, -48, 1.7e308}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HugeInputs, ::testing::ValuesIn(kHugeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseStress, AnglesBeyondTheTrigRangeTurnByTheirRemainderOfWholeTurns) {
  const double huge = std::ldexp(1.0, 70);  // exact, and 2t far beyond 2^53
  ASSERT_TRUE(RotationBeyondTrigRange(huge));
  ASSERT_FALSE(RotationBeyondTrigRange(2.5e17));
  StressResults turned, reduced;
  AnalyseStress({100, 60, -48, huge}, turned);
  AnalyseStress({100, 60, -48, std::fmod(huge, 360.0)}, reduced);
  EXPECT_EQ(turned.rotatedNormalX, reduced.rotatedNormalX);
  EXPECT_EQ(turned.rotatedShear, reduced.rotatedShear);
}

TEST(AnalyseStress, PureShearNear1e200HasThePlainAngles) {
  StressResults r;
  AnalyseStress({0, 0, 1e200, 0}, r);
  EXPECT_EQ(r.radius, 1e200);
  EXPECT_EQ(ResultTexts(r, ".")[kPrincipalAngleRow], "45");
  EXPECT_EQ(ResultTexts(r, ".")[kMaxShearAngleRow], "-180");
}

}  // namespace
