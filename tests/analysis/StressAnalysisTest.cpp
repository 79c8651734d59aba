/*
 * Checks the plane stress analysis from entered stresses to displayed texts. Table cases compare
 * the nine panel strings, and single tests pin the degenerate state, signed zero and the angle
 * boundaries. Random inputs are compared bit for bit with PlainFormulas, a second implementation
 * kept here, while huge inputs are checked against invariants because the plain squares would
 * overflow. AnalyseStress writes into a StressResults passed by the caller, so what an earlier
 * call left there matters when one object is reused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ResultTexts.h"
#include "StressAnalysis.h"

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

// Default traced: the average is 80 and the half difference 20, so the radius is sqrt(400 + 2304)
// = 52 and the normals are 132 and 28. The doubled angle atan2(-48, 20) is -67.38, which gives
// -33.69 and, 45 further on, 11.31. Turned by 30 degrees, X' is 80 + 20 * 0.5 - 48 * 0.866 =
// 48.431.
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

// GoogleTest builds test names from these strings, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PanelTexts, ::testing::ValuesIn(kPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With a radius of zero no plane is special, so the two angles are left as the previous call set
// them. Both calls must therefore share one r.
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

// The squares would be about 1e-400, below the smallest double, and become 0. The state then
// counts as degenerate although its shear is not zero, and the entered shear is passed through
// unturned.
TEST(AnalyseStress, UnderflowingDeviationsCountAsZeroRadius) {
  StressResults r;
  AnalyseStress({1e-200, 0, 1e-200, 0}, r);
  EXPECT_TRUE(r.anyAngle);
  EXPECT_EQ(r.rotatedShear, 1e-200);
}

// The shortened pi is slightly too small, so 90 degrees comes out a trace larger and its half just
// above 45. Adding 45 passes the 90 limit, and the reduction 90 * 2 - 360 lands near -180.
// Negative shear gives just under -45, so its sum stays near 0 and is not reduced.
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

// For -0.0 the doubled angle is -180 - 180 = -360, halved to -180. For +0.0 it is 180 - 180 = 0.
TEST(AnalyseStress, NegativeZeroShearWithNegativeDeviationTurnsBackByAHalfTurn) {
  StressResults r;
  AnalyseStress({60, 100, -0.0, 0}, r);  // atan2 gives -pi; -0 counts as >= 0
  EXPECT_NEAR(r.principalAngle, -180.0, 1e-9);
  AnalyseStress({60, 100, 0.0, 0}, r);
  EXPECT_NEAR(r.principalAngle, 0.0, 1e-11);
}

// The formulas as written, one operation at a time: ordinary inputs must give
// exactly these bits.
StressResults PlainFormulas(const StressInputs& in) {
  StressResults r;
  const double sx = in.normalX, sy = in.normalY, t = in.shearXY;
  r.average = (sx + sy) * 0.5;
  r.radius = std::sqrt((sx - r.average) * (sx - r.average) + t * t);
  r.maxNormal = r.average + r.radius;
  r.minNormal = r.average - r.radius;
  r.maxShear = r.radius;
  const double d = sx - r.average;
  double a = std::atan2(t, d) * 180.0 / kStressPi;
  // Brings the doubled angle back to within a quarter turn of zero when X is below Y. For {0, 100,
  // 50} it is 135 - 180 = -45, halved to -22.5; with shear -50 it is -135 + 180 = 45, halved to
  // 22.5.
  if (d < 0) a = t >= 0 ? a - 180.0 : a + 180.0;
  r.principalAngle = a * 0.5;
  r.maxShearAngle = r.principalAngle + 45.0;
  if (r.maxShearAngle > 90.0) r.maxShearAngle = r.maxShearAngle * 2.0 - 180.0 - 180.0;
  const double th = in.rotationAngle * kStressPi / 180.0;
  const double c = std::cos(2.0 * th), s = std::sin(2.0 * th);
  // The order of operations is part of the expected value: regrouping terms or fusing a multiply
  // with an add can change the last bit and fail the comparison.
  r.rotatedNormalX = (sx + sy) * 0.5 + (sx - sy) * 0.5 * c + t * s;
  r.rotatedNormalY = (sx + sy) * 0.5 - (sx - sy) * 0.5 * c - t * s;
  r.rotatedShear = -(sx - sy) * 0.5 * s + t * c;
  return r;
}

TEST(AnalyseStress, OrdinaryInputsGiveThePlainFormulasBitForBit) {
  // The fixed seed repeats the same inputs on every run with a given standard library, so a
  // failure can be reproduced.
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> stress(-1e6, 1e6), angle(-720, 720);
  std::uniform_int_distribution<int> exponent(-150, 150);
  for (int i = 0; i < 20000; ++i) {
    // Powers of two from -150 to 150 keep the stresses within about 1e51, so their squares stay
    // far from overflow and typical ones far from underflow. That is the range in which the plain
    // formulas hold.
    const double scale = std::ldexp(1.0, exponent(rng));
    const StressInputs in{stress(rng) * scale, stress(rng) * scale, stress(rng) * scale, angle(rng)};
    StressResults got;
    AnalyseStress(in, got);
    const StressResults want = PlainFormulas(in);
    ASSERT_FALSE(got.anyAngle);
    for (auto [g, w] : {std::pair{got.average, want.average}, {got.radius, want.radius},
                        {got.maxNormal, want.maxNormal}, {got.minNormal, want.minNormal},
                        {got.principalAngle, want.principalAngle},
                        {got.maxShearAngle, want.maxShearAngle},
                        {got.rotatedNormalX, want.rotatedNormalX},
                        {got.rotatedNormalY, want.rotatedNormalY},
                        {got.rotatedShear, want.rotatedShear}}) {
      // Comparing bytes also tells -0.0 from 0.0, which == would accept as equal.
      ASSERT_EQ(std::memcmp(&g, &w, sizeof g), 0) << in.normalX << " " << in.normalY << " "
                                                  << in.shearXY << " " << in.rotationAngle;
    }
  }
}

struct HugeCase {
  const char* name;
  StressInputs in;
  bool representable;
};

class HugeInputs : public ::testing::TestWithParam<HugeCase> {};

// An unrepresentable case ends after the flag check, since the invariants below need finite
// values.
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
  // Halving before adding keeps the expected value finite: 1e308 + 1e308 overflows, while the two
  // halves sum to 1e308.
  EXPECT_DOUBLE_EQ(r.average, sx / 2 + sy / 2);
  EXPECT_DOUBLE_EQ(r.radius, std::hypot(sx / 2 - sy / 2, t));
  // The rotated element has the same circle: its normals sum to twice the centre.
  EXPECT_NEAR(r.rotatedNormalX / 2 + r.rotatedNormalY / 2, r.average, std::fabs(r.average) * 1e-12 + r.radius * 1e-12);
}

// In the one false case the average is 0.85e308 and the radius sqrt(0.85^2 + 1.7^2) * 1e308, about
// 1.9e308, which is already above the largest double of about 1.8e308.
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
  // fmod is exact, here 304 degrees, so both calls can be required to agree exactly and not just
  // closely.
  AnalyseStress({100, 60, -48, std::fmod(huge, 360.0)}, reduced);
  EXPECT_EQ(turned.rotatedNormalX, reduced.rotatedNormalX);
  EXPECT_EQ(turned.rotatedShear, reduced.rotatedShear);
}

// Squaring 1e200 directly would overflow, yet the texts must match those of the ordinary {0, 0,
// 50, 0} state, including the max shear angle of -180.
TEST(AnalyseStress, PureShearNear1e200HasThePlainAngles) {
  StressResults r;
  AnalyseStress({0, 0, 1e200, 0}, r);
  EXPECT_EQ(r.radius, 1e200);
  EXPECT_EQ(ResultTexts(r, ".")[kPrincipalAngleRow], "45");
  EXPECT_EQ(ResultTexts(r, ".")[kMaxShearAngleRow], "-180");
}

}  // namespace
