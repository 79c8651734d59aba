#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "ThreeMohrCircles.h"

namespace {

// 400 x 320: the big circle 160 px across (half the smaller side), centred at
// (200, 160), so rho = 80 px.
constexpr int kWidth = 400, kHeight = 320;
constexpr double kPi = 3.14159265358979323846;

std::vector<DrawCall> Draw(const ThreeCirclesFigure& figure, const char* sep = ".") {
  RecordingImage image(kWidth, kHeight);
  DrawThreeMohrCircles(figure, &image, sep);
  return image.Calls();
}

// The circles are the outlines wider than a marker.
std::vector<DrawCall> Rims(const std::vector<DrawCall>& calls) {
  std::vector<DrawCall> rims;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kEllipse))
    if (c.w > 10.0f) rims.push_back(c);
  return rims;
}

// Where a marker is centred, by the text drawn beside it.
const DrawCall* Text(const std::vector<DrawCall>& calls, const std::string& text) {
  for (const DrawCall& c : calls)
    if (c.op == DrawOp::kText && c.text == text) return &c;
  return nullptr;
}

bool HasMarkerAt(const std::vector<DrawCall>& calls, double x, double y) {
  for (const DrawCall& c : CallsOf(calls, DrawOp::kFillEllipse))
    if (std::fabs(c.x + c.w / 2 - x) < 1e-3 && std::fabs(c.y + c.h / 2 - y) < 1e-3 && c.w < 12) return true;
  return false;
}

// sigma 120, 40, -40: centre 40 and radius 80 stress units, one pixel a unit.
// A plane state with sigma z = 40: sigma x 88, sigma y -8, tau xy 64 (a
// 48-64-80 triangle about the centre 40).
const ThreeCirclesFigure kPlane{{120, 40, -40}, 80, true, 88, -8, 64};

TEST(ThreeMohrCircles, CirclesStandBetweenThePrincipalStresses) {
  const auto calls = Draw(kPlane);
  const auto rims = Rims(calls);
  ASSERT_EQ(rims.size(), 3u);
  struct Box { const char* circle; float x, y, w; };
  const Box want[] = {{"sigma1..sigma3", 120, 80, 160}, {"sigma1..sigma2", 200, 120, 80}, {"sigma2..sigma3", 120, 120, 80}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(rims[i].x, want[i].x) << want[i].circle;
    EXPECT_FLOAT_EQ(rims[i].y, want[i].y) << want[i].circle;
    EXPECT_FLOAT_EQ(rims[i].w, want[i].w) << want[i].circle;
    EXPECT_FLOAT_EQ(rims[i].h, want[i].w) << want[i].circle;
    EXPECT_TRUE(rims[i].transform.IsTranslation() && rims[i].transform.dx == 0 && rims[i].transform.dy == 0);
  }
  EXPECT_GT(rims[0].pen.width, rims[1].pen.width);  // the big circle bolder
}

TEST(ThreeMohrCircles, PointsAndTheirLabels) {
  const auto calls = Draw(kPlane);
  struct Point { const char* label; double x, y; };
  const Point points[] = {
      {"\u03C31 = 120", 280, 160}, {"\u03C32 = 40", 200, 160}, {"\u03C33 = -40", 120, 160},
      {"\u03C4max = 80", 200, 80},  // the top of the big circle
      {"X", 248, 224},              // sigma x 88, tau xy 64 below the axis, as on the plane circle
      {"Y", 152, 96},
  };
  for (const Point& p : points) {
    EXPECT_TRUE(HasMarkerAt(calls, p.x, p.y)) << p.label;
    EXPECT_NE(Text(calls, p.label), nullptr) << p.label;
  }
  const DrawCall* pairX = Text(calls, "[88,-64]");
  const DrawCall* pairY = Text(calls, "[-8,64]");
  ASSERT_NE(pairX, nullptr);
  ASSERT_NE(pairY, nullptr);
  EXPECT_FLOAT_EQ(Text(calls, "X")->x, pairX->x);
  EXPECT_LT(pairX->y, Text(calls, "X")->y);  // the pair above the name, as on the plane circle
}

TEST(ThreeMohrCircles, ShadeFillsTheRegionBetweenTheCirclesOnly) {
  const auto calls = Draw(kPlane);
  double area = 0;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kFillRectangle)) {
    area += c.w * c.h;
    // The middle of each column piece lies inside the big circle and
    // outside both small ones.
    const double x = c.x + c.w / 2, y = c.y + c.h / 2;
    EXPECT_LE(std::hypot(x - 200, y - 160), 80.0) << x << "," << y;
    EXPECT_GE(std::hypot(x - 240, y - 160), 40.0) << x << "," << y;
    EXPECT_GE(std::hypot(x - 160, y - 160), 40.0) << x << "," << y;
    EXPECT_EQ(c.x, std::floor(c.x)) << "columns on whole pixels";
  }
  // pi (80^2 - 40^2 - 40^2) square pixels, within the columns' rounding.
  EXPECT_NEAR(area, kPi * 3200, kPi * 3200 * 0.01);
}

TEST(ThreeMohrCircles, NoPlanePointsWithOutOfPlaneShear) {
  ThreeCirclesFigure figure = kPlane;
  figure.planeState = false;
  const auto calls = Draw(figure);
  EXPECT_EQ(Text(calls, "X"), nullptr);
  EXPECT_EQ(Text(calls, "Y"), nullptr);
  EXPECT_TRUE(CallsOf(calls, DrawOp::kLine).size() > 0);  // the grid still there
}

TEST(ThreeMohrCircles, DegenerateStates) {
  struct Case { const char* name; ThreeCirclesFigure figure; size_t rims; bool shaded; const char* text; };
  const Case cases[] = {
      // sigma2 = sigma1: the small circle sigma1..sigma2 is a point and the
      // other one is the big circle itself, so nothing lies between them.
      {"two equal, greater", {{50, 50, -30}, 40, false}, 2, false, "\u03C33 = -30"},
      {"two equal, lesser", {{50, -30, -30}, 40, false}, 2, false, "\u03C31 = 50"},
      {"three equal: one point", {{50, 50, 50}, 0, false}, 0, false, "\u03C31 = \u03C32 = \u03C33 = 50"},
  };
  for (const Case& c : cases) {
    const auto calls = Draw(c.figure);
    EXPECT_EQ(Rims(calls).size(), c.rims) << c.name;
    EXPECT_EQ(!CallsOf(calls, DrawOp::kFillRectangle).empty(), c.shaded) << c.name;
    EXPECT_NE(Text(calls, c.text), nullptr) << c.name;
  }
}

TEST(ThreeMohrCircles, HugeAndTinyStressesKeepThePicture) {
  struct Case { const char* name; ThreeCirclesFigure figure; };
  const Case cases[] = {
      {"near the double range", {{1e308, 0, -1e308}, 1e308, false}},
      {"subnormal", {{4e-320, 0, -4e-320}, 4e-320, false}},
  };
  for (const Case& c : cases) {
    const auto rims = Rims(Draw(c.figure));
    ASSERT_EQ(rims.size(), 3u) << c.name;
    EXPECT_FLOAT_EQ(rims[0].x, 120) << c.name;
    EXPECT_FLOAT_EQ(rims[0].w, 160) << c.name;
    EXPECT_NEAR(rims[1].x, 200, 1e-3) << c.name;  // sigma2 = 0 halfway
    EXPECT_NEAR(rims[1].w, 80, 1e-3) << c.name;
  }
}

TEST(ThreeMohrCircles, LabelsAndDescriptionUseTheSeparator) {
  const ThreeCirclesFigure figure{{1.25, 0.5, -0.75}, 1, true, 1.25, 0.5, 0};
  EXPECT_NE(Text(Draw(figure, ","), "\u03C31 = 1,25"), nullptr);
  const std::string text = DescribeThreeMohrCircles(figure, ",");
  EXPECT_NE(text.find("1,25, 0,5 and -0,75"), std::string::npos) << text;
  EXPECT_NE(text.find("X at [1,25,0]"), std::string::npos) << text;
  EXPECT_NE(DescribeThreeMohrCircles({{7, 7, 7}, 0, false}, ".").find("one point"), std::string::npos);
}

}  // namespace
