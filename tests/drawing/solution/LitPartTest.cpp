// The lit part on the recording surface, where the drawing's facts can be
// read back: which rings, lines and arcs, and where, for a circle whose
// points are worked out by hand.
#include <gtest/gtest.h>

#include <optional>

#include <cmath>

#include "drawing/diagrams/Geometry.h"
#include "drawing/solution/LitPart.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

constexpr int kWidth = 300, kHeight = 260;

std::vector<DrawCall> Lit(const StressInputs& in, const CircleMark& mark) {
  RecordingImage image(kWidth, kHeight);
  const StressResults r = NextStressResults(in, StressResults{});
  auto surface = image.OpenSurface();
  DrawLitPart(*surface, kWidth, kHeight, in, r, mark);
  surface.reset();
  return image.Calls();
}

// 100, 40, 40: centre 70, radius 50 (a 3-4-5 triangle), so X stands at
// 0.6 of the pixel radius right of the centre and 0.8 below it.
const StressInputs kState{100, 40, 40, 45};

TEST(LitPart, TheArcRunsFromXAlongTheRimToItsEndWithAnArrowThere) {
  const MohrFrame frame = MohrCircleFrame(kWidth, kHeight);
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, rho = frame.rhoX;
  // X at -53.13 degrees on the screen, 2θp = +53.13: the arc ends at σ1.
  const double fromX = std::atan2(-0.8, 0.6) * 180 / 3.14159265358979;
  const auto calls = Lit(kState, {CirclePart::kPrincipalArc, fromX, -fromX});
  std::vector<DrawCall> chords;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kLine))
    if (std::hypot(c.x - cx, c.y - cy) > rho * 0.9) chords.push_back(c);  // on the rim, not a radius
  ASSERT_GE(chords.size(), 2u);
  EXPECT_NEAR(chords.front().x, cx + 0.6 * rho, 0.5);
  EXPECT_NEAR(chords.front().y, cy + 0.8 * rho, 0.5);
  EXPECT_NEAR(chords.back().w, cx + rho, 0.5) << "ends on σ1";
  EXPECT_NEAR(chords.back().h, cy, 0.5);
  EXPECT_EQ(chords.back().pen.endCap, LineCap::kArrowAnchor) << "the way it turns";
  EXPECT_EQ(chords.front().pen.endCap, LineCap::kFlat);
  bool named = false;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kText)) named = named || c.text == "2\u03B8p";
  EXPECT_TRUE(named);
}

TEST(LitPart, ANegativeSweepTurnsClockwise) {
  const MohrFrame frame = MohrCircleFrame(kWidth, kHeight);
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, rho = frame.rhoX;
  // From the top of the circle a quarter turn clockwise on the screen ends at the right.
  const auto calls = Lit(kState, {CirclePart::kRotatedPoints, 90, -90});
  std::optional<DrawCall> last;  // a copy: the list of lines is a temporary
  for (const DrawCall& c : CallsOf(calls, DrawOp::kLine))
    if (c.pen.endCap == LineCap::kArrowAnchor) last = c;
  ASSERT_TRUE(last.has_value());
  EXPECT_NEAR(last->w, cx + rho, 0.5);
  EXPECT_NEAR(last->h, cy, 0.5);
  EXPECT_LT(last->y, cy) << "coming down from above";
}

TEST(LitPart, NoPartDrawsNothingAndEverythingIsInTheLitColour) {
  EXPECT_TRUE(CallsOf(Lit(kState, {CirclePart::kNone}), DrawOp::kLine).empty());
  EXPECT_TRUE(CallsOf(Lit(kState, {CirclePart::kNone}), DrawOp::kEllipse).empty());
  for (CirclePart part : {CirclePart::kCentre, CirclePart::kRadius, CirclePart::kPrincipalPoints,
                          CirclePart::kShearPoints, CirclePart::kRotatedPoints})
    for (const DrawCall& c : Lit(kState, {part, 10, 30})) {
      if (c.op == DrawOp::kLine || c.op == DrawOp::kEllipse) {
        EXPECT_EQ(c.pen.color, kLitPart);
      }
      if (c.op == DrawOp::kText) {
        EXPECT_EQ(c.brush.color, kLitPart);
      }
    }
}

// The circle of a hydrostatic state is its one point: every part is that
// point, lit whole (a disc over its marker), not ringed as if it were wrong.
TEST(LitPart, WithoutACircleEveryPartIsThePointAtTheCentreLitWhole) {
  const StressInputs hydrostatic{30, 30, 0, 20};
  for (CirclePart part : {CirclePart::kCentre, CirclePart::kRadius, CirclePart::kPrincipalPoints,
                          CirclePart::kPrincipalArc, CirclePart::kShearPoints, CirclePart::kRotatedPoints}) {
    const auto discs = CallsOf(Lit(hydrostatic, {part, 0, 0}), DrawOp::kFillEllipse);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_NEAR(discs[0].x + discs[0].w / 2, kWidth / 2.0, 0.01);
    EXPECT_NEAR(discs[0].y + discs[0].h / 2, kHeight / 2.0, 0.01);
    EXPECT_GE(discs[0].w, 10.0) << "wider than the point's own marker";
    EXPECT_EQ(discs[0].brush.color, kLitPart);
    EXPECT_TRUE(CallsOf(Lit(hydrostatic, {part, 0, 0}), DrawOp::kEllipse).empty()) << "no ring";
    EXPECT_TRUE(CallsOf(Lit(hydrostatic, {part, 0, 0}), DrawOp::kLine).empty());
  }
}

TEST(MarkedPoints, ThePointerOnAPointFindsItNearestFirst) {
  const MohrFrame frame = MohrCircleFrame(kWidth, kHeight);
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, rho = frame.rhoX;
  const StressResults r = NextStressResults(kState, StressResults{});
  const auto points = MarkedPoints(kWidth, kHeight, kState, r);
  struct Case {
    const char* where;
    double x, y;
    const char* name;
    CirclePart part;
  } const cases[] = {
      {"sigma 1 at the right", cx + rho + 3, cy, "\u03C31", CirclePart::kPrincipalPoints},
      {"sigma 2 at the left", cx - rho, cy - 2, "\u03C32", CirclePart::kPrincipalPoints},
      {"the top", cx, cy - rho, "\u03C4max", CirclePart::kShearPoints},
      {"X below right", cx + 0.6 * rho, cy + 0.8 * rho, "X", CirclePart::kRadius},
      // θ = 45: X turned a quarter counter-clockwise, 0.8 right and 0.6 up.
      {"X' above right", cx + 0.8 * rho, cy - 0.6 * rho, "X'", CirclePart::kRotatedPoints},
      {"the centre", cx + 1, cy + 1, "C (\u03C3avg, 0)", CirclePart::kCentre},
  };
  for (const Case& c : cases) {
    const auto near = PointsNear(points, c.x, c.y, 8);
    ASSERT_FALSE(near.empty()) << c.where;
    EXPECT_EQ(near.front().name, c.name) << c.where;
    EXPECT_EQ(near.front().part, c.part) << c.where;
  }
  EXPECT_TRUE(PointsNear(points, cx + 0.3 * rho, cy + 0.3 * rho, 8).empty()) << "inside the disc, off every point";
}

}  // namespace
