// Where the figures stand, checked against positions worked out by hand for
// the designed images, and the map from stresses to pixels against its
// inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing/diagrams/Geometry.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

// The default state: centre 80, radius sqrt(20^2 + 48^2) = 52.
StressResults DefaultResults() {
  StressResults r;
  AnalyseStress({100, 60, -48, 30}, r);
  return r;
}

struct MapCase {
  const char* name;
  int width, height;
  StressPoint point;
  double x, y;  // image pixels, by hand
};

// On the 258 x 211 image the circle is 105.5 across about (129, 105.5), so
// a stress of R is 52.75 pixels; on a 200 x 300 image 100 across about
// (100, 150).
const MapCase kMapCases[] = {
    {"CentreIsTheAverageStress", 258, 211, {80, 0}, 129, 105.5},
    {"RightOfTheRimIsTheMaxNormalStress", 258, 211, {132, 0}, 181.75, 105.5},
    {"LeftIsTheMinNormalStress", 258, 211, {28, 0}, 76.25, 105.5},
    {"TopIsThePositiveMaxShear", 258, 211, {80, 52}, 129, 52.75},
    {"BottomIsTheNegativeMaxShear", 258, 211, {80, -52}, 129, 158.25},
    // [100,48]: 20/52 and 48/52 of the radius right and up.
    {"PointX", 258, 211, {100, 48}, 129 + 52.75 * 20 / 52, 105.5 - 52.75 * 48 / 52},
    {"PointY", 258, 211, {60, -48}, 129 - 52.75 * 20 / 52, 105.5 + 52.75 * 48 / 52},
    {"TallImageRightRim", 200, 300, {132, 0}, 150, 150},
    {"TallImagePointX", 200, 300, {100, 48}, 100 + 50.0 * 20 / 52, 150 - 50.0 * 48 / 52},
};

class MohrMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(MohrMap, ForwardGivesThePixelAndTheInverseTheStressPoint) {
  const MapCase& c = GetParam();
  const MohrFrame frame = MohrCircleFrame(c.width, c.height);
  const StressResults r = DefaultResults();
  const PointF pixel = MohrPixel(frame, r, c.point);
  // Positions are kept in single precision, as they are drawn.
  EXPECT_NEAR(pixel.x, c.x, 1e-4);
  EXPECT_NEAR(pixel.y, c.y, 1e-4);
  const StressPoint back = MohrStressAt(frame, r, pixel.x, pixel.y);
  EXPECT_NEAR(back.normal, c.point.normal, 1e-4);
  EXPECT_NEAR(back.shear, c.point.shear, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Points, MohrMap, ::testing::ValuesIn(kMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MohrMap, XAndYStandExactlyMirroredThroughTheCentre) {
  const MohrFrame frame = MohrCircleFrame(kMohrImageWidth, kDiagramImageHeight);
  const StressResults r = DefaultResults();
  const PointF x = MohrCentred(frame, r, {100, 48});
  const PointF y = MohrCentred(frame, r, {60, -48});
  EXPECT_EQ(x.y, -y.y);
  EXPECT_EQ(x.x, -y.x);
}

TEST(MohrMap, StressesNearTheTopOfTheRangeStayOnTheCircle) {
  StressResults r;
  AnalyseStress({1.5e308, -1.5e308, 0, 0}, r);
  const MohrFrame frame = MohrCircleFrame(kMohrImageWidth, kDiagramImageHeight);
  const PointF right = MohrPixel(frame, r, {1.5e308, 0});
  EXPECT_NEAR(right.x, 181.75, 1e-4);
  EXPECT_NEAR(right.y, 105.5, 1e-4);
}

struct GrabCase {
  const char* name;
  double fromCentre;  // pixels, along the direction of X'
  bool holds;
};

// The radius is 52.75 pixels; the rim's pen reaches 2.5 beyond it and a
// point's marker 5.5 about the point.
const GrabCase kGrabCases[] = {
    {"Centre", 0, false},         {"InsideHalfTheRadius", 26, false}, {"OutsideHalfTheRadius", 27, true},
    {"OnTheRim", 52.75, true},    {"OnTheRimPensOuterHalf", 55, true},     {"OnTheMarkerOfXPrime", 58, true},
    {"BeyondTheMarker", 58.5, false},
};

class GrabbingTheCircle : public ::testing::TestWithParam<GrabCase> {};

TEST_P(GrabbingTheCircle, TakesHoldOnlyOffTheInnerHalf) {
  const GrabCase& c = GetParam();
  const MohrFrame frame = MohrCircleFrame(kMohrImageWidth, kDiagramImageHeight);
  const StressResults r = DefaultResults();
  const double b = std::atan2(-r.rotatedShear, r.rotatedNormalX - r.average);
  const double x = 129 + c.fromCentre * std::cos(b), y = 105.5 - c.fromCentre * std::sin(b);
  EXPECT_EQ(GrabsMohrCircle(frame, r, x, y), c.holds);
  StressResults degenerate;
  AnalyseStress({50, 50, 0, 30}, degenerate);
  EXPECT_FALSE(GrabsMohrCircle(frame, degenerate, x, y)) << "no circle to hold";
}

INSTANTIATE_TEST_SUITE_P(Distances, GrabbingTheCircle, ::testing::ValuesIn(kGrabCases),
                         [](const auto& info) { return std::string(info.param.name); });

// X' stands where the analysis puts it; the angle that puts X' at its own
// pixel is the rotation angle again, from any start within a quarter turn.
TEST(MohrMap, TheAngleThatPutsXPrimeAtItsPixelIsTheRotation) {
  const MohrFrame frame = MohrCircleFrame(kMohrImageWidth, kDiagramImageHeight);
  for (double angle : {30.0, -75.0, 170.0}) {
    const StressInputs in{100, 60, -48, angle};
    StressResults r;
    AnalyseStress(in, r);
    const PointF at = MohrPixel(frame, r, XPrimePoint(r));
    EXPECT_NEAR(RotationPuttingXPrimeAt(in, r, frame, at.x, at.y, angle + 80), angle, 1e-4) << angle;
  }
}

TEST(WithoutWholeTurns, KeepsTheRemainderExactlyWithItsSign) {
  EXPECT_EQ(WithoutWholeTurns(30), 30);
  EXPECT_EQ(WithoutWholeTurns(400), 40);
  EXPECT_EQ(WithoutWholeTurns(-400), -40);
  EXPECT_EQ(WithoutWholeTurns(1e16), 280);  // 10^16 is 0 mod 40 and 1 mod 9
  EXPECT_EQ(WithoutWholeTurns(std::ldexp(1.0, 70)), 304);  // 2^70 is 0 mod 8 and 34 mod 45
}

struct StepCase {
  const char* name;
  double stored, step;
  const char* text;
};

const StepCase kStepCases[] = {
    {"WholeStep", 30, 1, "31"},
    {"TenthStep", 31, 0.1, "31.1"},
    {"WholeStepKeepsTheAnglesTenths", 31.1, -15, "16.1"},
    {"TenthsWithoutBinaryNoise", 16.1, 0.1, "16.2"},
    {"KeepsTypedDecimals", 12.345, 1, "13.345"},
    {"WholeTurnsOff", 400, 1, "41"},
    {"NegativeKeepsItsSign", -400, -1, "-41"},
    {"BeyondWholeDegreesOfDoubles", 1e17, 1, "281"},
    {"BeyondTheTrigRange", 1e20, 0.1, "280.1"},
    // 9 whole digits leave 6 decimals of 15: the double's own noise in the
    // 8th decimal does not show.
    {"NoNoiseBeyondFifteenDigits", 123456789.123456789, 0.1, "189.223457"},
};

class SteppedRotations : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppedRotations, StepFromTheShownAngle) {
  const StepCase& c = GetParam();
  EXPECT_EQ(SteppedRotation(c.stored, c.step, "."), c.text);
}

INSTANTIATE_TEST_SUITE_P(Steps, SteppedRotations, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SteppedRotations, UseTheLocalesSeparator) { EXPECT_EQ(SteppedRotation(2.5, 0.1, ","), "2,6"); }

}  // namespace
