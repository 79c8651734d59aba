#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/diagrams/ThreeMohrCircles.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::drawing;

namespace {

// 400 x 320: the big circle fills the image but for the labels' margins.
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

// The big circle as drawn: the first rim.
struct Big {
  double cx, cy, rho;
};
Big BigCircle(const std::vector<DrawCall>& calls) {
  const DrawCall rim = Rims(calls).at(0);  // a copy: the list is a temporary
  return {rim.x + rim.w / 2.0, rim.y + rim.h / 2.0, rim.w / 2.0};
}

// sigma 120, 40, -40: centre 40 and radius 80 stress units, one pixel a unit.
// A plane state with sigma z = 40: sigma x 88, sigma y -8, tau xy 64 (a
// 48-64-80 triangle about the centre 40).
const ThreeCirclesFigure kPlane{{120, 40, -40}, 80, true, 88, -8, 64};

TEST(ThreeMohrCircles, CirclesStandBetweenThePrincipalStresses) {
  const auto calls = Draw(kPlane);
  const auto rims = Rims(calls);
  ASSERT_EQ(rims.size(), 3u);
  const auto [cx, cy, rho] = BigCircle(calls);
  // Centred on the image, sigma2 = 40 halfway between sigma1 and sigma3:
  // each small circle half the big one across.
  EXPECT_DOUBLE_EQ(cx, kWidth / 2.0);
  EXPECT_DOUBLE_EQ(cy, kHeight / 2.0);
  struct Box { const char* circle; double x, y, w; };
  const Box want[] = {{"sigma1..sigma3", cx - rho, cy - rho, 2 * rho},
                      {"sigma1..sigma2", cx, cy - rho / 2, rho},
                      {"sigma2..sigma3", cx - rho, cy - rho / 2, rho}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(rims[i].x, want[i].x, 1e-3) << want[i].circle;
    EXPECT_NEAR(rims[i].y, want[i].y, 1e-3) << want[i].circle;
    EXPECT_NEAR(rims[i].w, want[i].w, 1e-3) << want[i].circle;
    EXPECT_NEAR(rims[i].h, want[i].w, 1e-3) << want[i].circle;
    EXPECT_TRUE(rims[i].transform.IsTranslation() && rims[i].transform.dx == 0 && rims[i].transform.dy == 0);
  }
  EXPECT_GT(rims[0].pen.width, rims[1].pen.width);  // the big circle bolder
}

TEST(ThreeMohrCircles, PointsAndTheirLabels) {
  const auto calls = Draw(kPlane);
  const auto [cx, cy, rho] = BigCircle(calls);
  struct Point { const char* label; double x, y; };
  const Point points[] = {
      {"\u03C31 = 120", cx + rho, cy}, {"\u03C32 = 40", cx, cy}, {"\u03C33 = -40", cx - rho, cy},
      {"\u03C4max = 80", cx, cy - rho},  // the top of the big circle
      // sigma x 88, tau xy 64 below the axis, as on the plane circle: 48 and
      // 64 of the radius 80 from the middle 40.
      {"X", cx + 0.6 * rho, cy + 0.8 * rho},
      {"Y", cx - 0.6 * rho, cy - 0.8 * rho},
  };
  for (const Point& p : points) {
    EXPECT_TRUE(HasMarkerAt(calls, p.x, p.y)) << p.label;
    EXPECT_NE(Text(calls, p.label), nullptr) << p.label;
  }
  for (const char* name : {"X", "Y"}) {
    const DrawCall* label = Text(calls, name);
    const DrawCall* pair = Text(calls, name == std::string("X") ? "[88,-64]" : "[-8,64]");
    ASSERT_NE(pair, nullptr) << name;
    // The pair right above the name, as on the plane circle.
    const BoxF pairBox = BoxOf(*pair), nameBox = BoxOf(*label);
    EXPECT_NEAR(nameBox.top, pairBox.bottom, 1e-3) << name;
    EXPECT_TRUE(nameBox.left >= pairBox.left - 1e-3 && nameBox.right <= pairBox.right + 1e-3) << name;
  }
}

TEST(ThreeMohrCircles, ShadeFillsTheRegionBetweenTheCirclesOnly) {
  const auto calls = Draw(kPlane);
  const auto [cx, cy, rho] = BigCircle(calls);
  double area = 0;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kFillRectangle)) {
    area += c.w * c.h;
    // The middle of each column piece lies inside the big circle and
    // outside both small ones.
    const double x = c.x + c.w / 2, y = c.y + c.h / 2;
    EXPECT_LE(std::hypot(x - cx, y - cy), rho) << x << "," << y;
    EXPECT_GE(std::hypot(x - (cx + rho / 2), y - cy), rho / 2) << x << "," << y;
    EXPECT_GE(std::hypot(x - (cx - rho / 2), y - cy), rho / 2) << x << "," << y;
    EXPECT_EQ(c.x, std::floor(c.x)) << "columns on whole pixels";
  }
  // pi (rho^2 - 2 (rho / 2)^2) square pixels, within the columns' rounding.
  const double want = kPi * rho * rho / 2;
  EXPECT_NEAR(area, want, want * 0.01);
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
    const auto calls = Draw(c.figure);
    const auto rims = Rims(calls);
    ASSERT_EQ(rims.size(), 3u) << c.name;
    const auto [cx, cy, rho] = BigCircle(calls);
    EXPECT_DOUBLE_EQ(cx, kWidth / 2.0) << c.name;
    EXPECT_GT(rho, kHeight / 4.0) << c.name;
    EXPECT_NEAR(rims[1].x, cx, 1e-3) << c.name;  // sigma2 = 0 halfway
    EXPECT_NEAR(rims[1].w, rho, 1e-3) << c.name;
  }
}

TEST(ThreeMohrCircles, LabelsAndDescriptionUseTheSeparator) {
  const ThreeCirclesFigure figure{{1.25, 0.5, -0.75}, 1, true, 1.25, 0.5, 0};
  EXPECT_NE(Text(Draw(figure, ","), "\u03C31 = 1,25 = X"), nullptr);
  const std::string text = DescribeThreeMohrCircles(figure, ",");
  EXPECT_NE(text.find("1,25, 0,5 and -0,75"), std::string::npos) << text;
  EXPECT_NE(text.find("X at [1,25; 0]"), std::string::npos) << text;  // two numbers, not "[1,25,0]"
  EXPECT_NE(DescribeThreeMohrCircles({{7, 7, 7}, 0, false}, ".").find("one point"), std::string::npos);
}

}  // namespace
