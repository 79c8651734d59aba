// The lit part on the recording surface, where the drawing's facts can be
// read back: which rings, lines and arcs, and where, for a circle whose
// points are worked out by hand.
#include <gtest/gtest.h>

#include <optional>

#include <cmath>

#include "analysis/rosette/StrainRosette.h"
#include "analysis/solution/RosetteSolution.h"
#include "analysis/solution/WholeStateSolution.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/solution/LitPart.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

constexpr int kWidth = 300, kHeight = 260;

LitShapes Shapes(const StressInputs& in, const CircleMark& mark) {
  return PlaneLitShapes(MohrCircleFrame(kWidth, kHeight), in, NextStressResults(in, StressResults{}), mark);
}

std::vector<DrawCall> Lit(const StressInputs& in, const CircleMark& mark) {
  RecordingImage image(kWidth, kHeight);
  const LitShapes lit = Shapes(in, mark);
  auto surface = image.OpenSurface();
  DrawLitShapes(*surface, lit);
  DrawLitArrow(*surface, lit);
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
  for (const LitShapes::Name& name : Shapes(kState, {CirclePart::kPrincipalArc, fromX, -fromX}).names)
    named = named || name.text == "2\u03B8p";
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

// θ = 45: 2θ = 90 from X (at −53.13°) ends at X', ringed: the arrowhead's
// tip stands on the rim at the ring's outer edge, where the ring cannot hide
// it, and the head runs back along the rim, longer than the ring is wide.
TEST(LitPart, AnArcEndingInARingStopsItsArrowheadAtTheRingsEdge) {
  const MohrFrame frame = MohrCircleFrame(kWidth, kHeight);
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, rho = frame.rhoX;
  const double fromX = std::atan2(-0.8, 0.6) * 180 / 3.14159265358979;
  const auto calls = Lit(kState, {CirclePart::kRotatedPoints, fromX, 90});
  ASSERT_GE(calls.size(), 2u);
  const DrawCall& arrow = calls[calls.size() - 2];  // the last before the pass's end
  ASSERT_EQ(arrow.pen.endCap, LineCap::kArrowAnchor) << "drawn after the rings";
  const PointF xr{cx + 0.8 * rho, cy - 0.6 * rho};
  EXPECT_NEAR(std::hypot(arrow.w - xr.x, arrow.h - xr.y), kLitPointRadius + 1.5, 0.3);
  EXPECT_NEAR(std::hypot(arrow.w - cx, arrow.h - cy), rho, 0.5) << "on the rim";
  EXPECT_GT(arrow.y, xr.y) << "coming up from X, below";
  EXPECT_GE(std::hypot(arrow.w - arrow.x, arrow.h - arrow.y), 2 * kLitPointRadius);
}

// The three circles of σ1 = 300 px, σ2 = 180, σ3 = 100 across a big
// circle about (200, 150) of radius 100.
TEST(LitPart, TheThreeCirclesLightThePrincipalPointsAndTheBigCirclesTop) {
  const ThreeCirclesPlace place{true, 200, 150, 100, {300, 180, 100}};
  const auto ringsAt = [](const LitShapes& s, std::vector<PointF> expected) {
    ASSERT_EQ(s.rings.size(), expected.size());
    for (const PointF& e : expected)
      EXPECT_TRUE(std::any_of(s.rings.begin(), s.rings.end(), [&](PointF p) { return p.x == e.x && p.y == e.y; }))
          << e.x << ", " << e.y;
  };
  ringsAt(ThreeCirclesLitShapes(place, {CirclePart::kThreePrincipalPoints}), {{300, 150}, {180, 150}, {100, 150}});
  const LitShapes top = ThreeCirclesLitShapes(place, {CirclePart::kAbsMaxShearPoint});
  ringsAt(top, {{200, 50}, {300, 150}, {100, 150}});
  EXPECT_TRUE(std::any_of(top.lines.begin(), top.lines.end(), [](const LitShapes::Segment& l) {
    return l.from.x == 200 && l.from.y == 150 && l.to.x == 200 && l.to.y == 50;
  })) << "the radius up to the top";
  EXPECT_TRUE(ThreeCirclesLitShapes(place, {CirclePart::kRadius}).rings.empty()) << "not a part of these circles";
  const LitShapes one = ThreeCirclesLitShapes({false, 200, 150, 0, {200, 200, 200}}, {CirclePart::kThreePrincipalPoints});
  ASSERT_TRUE(one.spot.has_value()) << "three equal stresses: the one point";
  EXPECT_EQ(one.spot->x, 200);
}

// The steps of the 3D and rosette tabs stand for parts of their circles.
TEST(LitPart, TheWholeStateAndRosetteStepsLightTheirParts) {
  const StressTensor tensor{100, 60, 0, -48, 0, 0};
  const Solution whole =
      WholeStateSolution(tensor, AnalyseWholeStress(tensor), std::nullopt, {"100", "60", "0", "-48", "0", "0", ""}, ".");
  const auto partOf = [](const Solution& s, std::string_view title) {
    for (const SolutionStep& step : s.steps)
      if (step.title == title) return step.mark.part;
    ADD_FAILURE() << "no step " << title;
    return CirclePart::kNone;
  };
  EXPECT_EQ(partOf(whole, "Principal stresses"), CirclePart::kThreePrincipalPoints);
  EXPECT_EQ(partOf(whole, "Absolute maximum shear"), CirclePart::kAbsMaxShearPoint);
  EXPECT_EQ(partOf(whole, "Tresca stress"), CirclePart::kAbsMaxShearPoint);
  EXPECT_EQ(partOf(whole, "Invariants"), CirclePart::kNone);

  RosetteSolutionInputs in;
  in.readings = {{0, 45, 90}, {500, 300, -100}};
  in.typed = {"0", "45", "90", "500", "300", "-100", "", ""};
  const Solution rosette = RosetteSolution(in, AnalyseRosette(in.readings).value(), std::nullopt, ".");
  // εavg, R, ε1 and ε2 in one step: the centre, the radius to X and the
  // principal points, over the strain circle as over the stress circle.
  const CircleMark mark = rosette.steps[2].mark;
  EXPECT_EQ(mark.part, CirclePart::kCentreToPrincipal);
  const LitShapes lit = Shapes(kState, mark);
  const MohrFrame frame = MohrCircleFrame(kWidth, kHeight);
  EXPECT_TRUE(lit.rim.has_value());
  EXPECT_EQ(lit.rings.size(), 3u) << "the centre, sigma 1 and sigma 2";
  EXPECT_TRUE(std::any_of(lit.rings.begin(), lit.rings.end(),
                          [&](PointF p) { return std::fabs(p.x - (kWidth / 2.0 + frame.rhoX)) < 0.01; }));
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
