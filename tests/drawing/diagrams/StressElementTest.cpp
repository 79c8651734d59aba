/*
 * Paints the stressed square into a recording image and checks the place, colour and direction of
 * its parts. Draw returns the calls in painting order, and Arrows keeps the lines with an
 * arrowhead in that same order: normal stresses first, then shear. A zero stress adds no arrows
 * and so shifts the indexes after it, which is why the shear tests set both normal stresses to
 * zero. Coordinates are in the element's own frame, with y growing downward; the frame's place and
 * turn are in the transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/diagrams/Geometry.h"
#include "drawing/diagrams/StressElement.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::drawing;

namespace {

std::vector<DrawCall> Draw(double sx, double sy, double tau, double angle = 0, int w = kElementImageWidth,
                           int h = kDiagramImageHeight) {
  RecordingImage image(w, h);
  DrawStressElement(sx, sy, tau, angle, "X", "Y", &image);
  return image.Calls();
}

std::vector<DrawCall> Arrows(const std::vector<DrawCall>& calls) {
  std::vector<DrawCall> out;
  for (const auto& c : calls)
    if (c.op == DrawOp::kLine && c.pen.endCap == LineCap::kArrowAnchor) out.push_back(c);
  return out;
}

TEST(StressElement, SquareAndNormalArrowsOnTheDesignedImage) {
  const auto calls = Draw(100, 60, -48);
  ASSERT_EQ(calls[0].op, DrawOp::kClear);
  ASSERT_EQ(calls[1].op, DrawOp::kOpen);
  const DrawCall& fill = FirstOf(calls, DrawOp::kFillRectangle);
  // The side is 0.35 of the smaller image side: 0.35 * 211 = 73.85. The square is centred on the
  // origin, so it starts at half of that, -36.925.
  EXPECT_NEAR(fill.w, 73.85, 1e-4);
  EXPECT_NEAR(fill.x, -36.925, 1e-4);
  EXPECT_EQ(fill.brush.color, 0x1EB4B450u);
  EXPECT_EQ(fill.transform.Map(0, 0).x, 108.5);
  EXPECT_EQ(fill.transform.Map(0, 0).y, 105.5);
  const DrawCall& outline = FirstOf(calls, DrawOp::kRectangle);
  // One pixel outside the fill on each side, hence two pixels wider.
  EXPECT_NEAR(outline.x, -37.925, 1e-4);
  EXPECT_NEAR(outline.w, 75.85, 1e-4);
  EXPECT_EQ(outline.pen.color, 0x78FA00FAu);
  EXPECT_EQ(outline.pen.width, 3.0f);

  const auto arrows = Arrows(calls);
  ASSERT_EQ(arrows.size(), 8u);  // 2 + 2 normal, 4 shear
  // Tension: the right X arrow points away, 51.695 to 88.62 px from the centre.
  EXPECT_NEAR(arrows[0].x, 51.695, 1e-3);
  // For a line, w and h hold the end point, not a size. The arrow runs from 0.7 to 1.2 of the
  // side: 0.7 * 73.85 = 51.695 and 1.2 * 73.85 = 88.62.
  EXPECT_NEAR(arrows[0].w, 88.62, 1e-3);
  EXPECT_EQ(arrows[0].y, 0.0f);
  EXPECT_NEAR(arrows[1].x, -51.695, 1e-3);
  EXPECT_NEAR(arrows[1].w, -88.62, 1e-3);
  EXPECT_EQ(arrows[0].pen.color, 0x8C3200FAu);
  EXPECT_EQ(arrows[0].pen.width, 6.0f);
  EXPECT_EQ(arrows[4].pen.color, 0x96FA0A0Au);
}

TEST(StressElement, CompressionPointsTowardTheSquare) {
  const auto arrows = Arrows(Draw(-1, -1, 0));
  ASSERT_EQ(arrows.size(), 4u);
  EXPECT_NEAR(arrows[0].x, 88.62, 1e-3);  // right face, inward
  EXPECT_NEAR(arrows[0].w, 51.695, 1e-3);
  // The pair for x comes before the pair for y, so index 2 is the first vertical arrow.
  // Compression swaps start and end and leaves the place alone.
  EXPECT_NEAR(arrows[2].y, -88.62, 1e-3);  // top face, downward
  EXPECT_NEAR(arrows[2].h, -51.695, 1e-3);
}

// Direction of each shear arrow as (dx, dy) signs in the element frame.
std::vector<std::pair<int, int>> ShearDirections(double tau) {
  std::vector<std::pair<int, int>> dirs;
  // The difference of the two comparisons is the sign of end minus start: an arrow going up has h
  // < y and gives 0 - 1 = -1.
  for (const auto& a : Arrows(Draw(0, 0, tau)))
    dirs.push_back({(a.w > a.x) - (a.w < a.x), (a.h > a.y) - (a.h < a.y)});
  return dirs;
}

TEST(StressElement, ShearPatternFollowsTheSign) {
  // Positive: right face up, top face right, left face down, bottom face left.
  EXPECT_EQ(ShearDirections(5), (std::vector<std::pair<int, int>>{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
  // Negative: left face up, top face left, right face down, bottom face right.
  EXPECT_EQ(ShearDirections(-5), (std::vector<std::pair<int, int>>{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}));
  const auto positive = Arrows(Draw(0, 0, 5));
  EXPECT_GT(positive[0].x, 36.925f);  // right of the right face
  // The arrow stands 0.12 of the side off the face: 36.925 + 8.862 = 45.787.
  EXPECT_NEAR(positive[0].x, 36.925 + 0.12 * 73.85, 1e-3);
  EXPECT_LT(Arrows(Draw(0, 0, -5))[0].x, -36.925f);  // left of the left face
  EXPECT_TRUE(ShearDirections(0).empty());
}

TEST(StressElement, OnlyTheSignsMatter) {
  // Exact comparison is right here: if only signs enter the drawing, both runs do the same
  // arithmetic and give equal floats.
  auto same = [](const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].op != b[i].op || a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w ||
          a[i].h != b[i].h || a[i].pen.color != b[i].pen.color)
        return false;
    return true;
  };
  EXPECT_TRUE(same(Draw(1, 1, 1), Draw(1000, 1000, 1000)));
  EXPECT_TRUE(same(Draw(0, -2, -0.001), Draw(0, -7e9, -48)));
  // Turning one sign must show, which also proves that the comparison can fail.
  EXPECT_FALSE(same(Draw(1, 1, 1), Draw(1, 1, -1)));
}

TEST(StressElement, ZeroStressesDrawSquareAxesAndLabelsButNoArrows) {
  const auto calls = Draw(0, 0, 0);
  EXPECT_TRUE(Arrows(calls).empty());
  std::vector<std::string> texts;
  for (const auto& c : calls)
    if (c.op == DrawOp::kText) {
      texts.push_back(c.text);
      EXPECT_EQ(c.font.family, "Arial");
      EXPECT_EQ(c.font.emSize, 14.0f);
      EXPECT_EQ(c.font.style, kFontStyleBold);
      EXPECT_EQ(c.brush.color, 0xFA0064FAu);
    }
  EXPECT_EQ(texts, (std::vector<std::string>{"X", "Y"}));
  // The calls are read while the image still exists, so the surface was closed by the drawing
  // function itself.
  EXPECT_EQ(calls.back().op, DrawOp::kClose);
}

TEST(StressElement, FrameTurnsCounterClockwiseOnScreen) {
  for (double angle : {30.0, 90.0, -30.0}) {
    const auto calls = Draw(1, 1, 1, angle);
    const DrawCall& xAxis = FirstOf(calls, DrawOp::kText);  // X label at (25, -8)
    // The point 25 along the turned x axis. At 30 degrees it lands at 108.5 + 21.65 across and
    // 105.5 - 12.5 down.
    const PointF tip = xAxis.transform.Map(25, 0);
    const double t = angle * M_PI / 180;
    EXPECT_NEAR(tip.x, 108.5 + 25 * std::cos(t), 1e-3) << angle;
    EXPECT_NEAR(tip.y, 105.5 - 25 * std::sin(t), 1e-3) << angle;  // up on screen for positive
  }
}

TEST(StressElement, HugeAnglesTurnByTheirRemainderOfWholeTurns) {
  // A power of two is exact as a double, and so is its fmod: 2^70 leaves 304 degrees. Converted to
  // radians first, the value would be about 2e19, where neighbouring doubles lie 4096 apart and
  // the direction is lost.
  const double huge = std::ldexp(1.0, 70);
  // Taken as a copy, because the list of calls is a temporary.
  const DrawCall fill = FirstOf(Draw(1, 1, 1, huge), DrawOp::kFillRectangle);
  const double t = std::fmod(huge, 360.0) * M_PI / 180;
  const PointF corner = fill.transform.Map(10, 0);
  EXPECT_NEAR(corner.x, 108.5 + 10 * std::cos(t), 1e-3);
  EXPECT_NEAR(corner.y, 105.5 - 10 * std::sin(t), 1e-3);
  EXPECT_TRUE(std::isfinite(FirstOf(Draw(1, 1, 1, -1.7e308), DrawOp::kText).transform.m11));
}

TEST(StressElement, SquareIsAlwaysSquareAndFromTheSmallerSide) {
  // The smaller side is 200 in all three, so the square stays 0.35 * 200 = 70 whichever way the
  // image is longer.
  for (auto [w, h, side] : {std::tuple{200, 200, 70.0}, {200, 300, 70.0}, {300, 200, 70.0}}) {
    const DrawCall fill = FirstOf(Draw(1, 1, 1, 0, w, h), DrawOp::kFillRectangle);
    EXPECT_NEAR(fill.w, side, 1e-4);
    EXPECT_EQ(fill.w, fill.h);
  }
  DrawStressElement(1, 1, 1, 0, "X", "Y", nullptr);  // no image: nothing happens
}

}  // namespace
