/*
 * Draws the blank diagram into a recording image and checks the recorded calls. The parameterized
 * test sorts the lines into vertical and horizontal positions and compares them with lists for
 * several image sizes; the last test checks the order and number of calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Geometry.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::drawing;

namespace {

struct GridCase {
  const char* name;
  int width, height;
  std::vector<float> xs, ys;  // sorted line positions
};

// Includes the end when a step lands on it. The positions are whole or half pixels, which floats
// hold exactly, so the lists can be compared with ==.
std::vector<float> Range(float from, float to) {
  std::vector<float> v;
  for (float p = from; p <= to; p += 15) v.push_back(p);
  return v;
}

class Grid : public ::testing::TestWithParam<GridCase> {};

TEST_P(Grid, LinesAreFifteenApartFromTheCentreAndSpanTheImage) {
  const GridCase& c = GetParam();
  RecordingImage image(c.width, c.height);
  DrawBlankDiagram(&image);
  std::vector<float> xs, ys;
  for (const DrawCall& line : image.CallsOf(DrawOp::kLine)) {
    EXPECT_EQ(line.pen.color, 0x32646464u);
    EXPECT_EQ(line.pen.width, 1.0f);
    EXPECT_EQ(line.pen.endCap, LineCap::kFlat);
    EXPECT_TRUE(line.transform.IsTranslation() && line.transform.dx == 0 && line.transform.dy == 0);
    // On the empty image the horizontal line meets this condition too, so both lines land in xs
    // and ys stays empty.
    if (line.x == line.w) {  // vertical: x1 == x2
      xs.push_back(line.x);
      EXPECT_EQ(line.y, 0.0f);
      EXPECT_EQ(line.h, static_cast<float>(c.height));
    } else {
      ys.push_back(line.y);
      EXPECT_EQ(line.x, 0.0f);
      EXPECT_EQ(line.w, static_cast<float>(c.width));
    }
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(xs, c.xs);
  EXPECT_EQ(ys, c.ys);
}

// A width of 240 has its centre at 120, so lines fall on both edges, 0 and 240, and both count. At
// width 20 the neighbours of 10 would be -5 and 25, outside the image, which leaves one line.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Grid,
    ::testing::Values(GridCase{"StressImage", kElementImageWidth, kDiagramImageHeight, Range(3.5f, 213.5f), Range(0.5f, 210.5f)},
                      GridCase{"MohrImage", kMohrImageWidth, kDiagramImageHeight, Range(9, 249), Range(0.5f, 210.5f)},
                      GridCase{"WidthMultipleOf30", 240, kDiagramImageHeight, Range(0, 240), Range(0.5f, 210.5f)},
                      GridCase{"NarrowerThan30", 20, 29, {10}, {14.5f}},
                      // Both lines of an empty image are the single point (0, 0).
                      GridCase{"Empty", 0, 0, {0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlankDiagram, IsWhiteAndTheGridOnlyInOnePass) {
  RecordingImage image(kElementImageWidth, kDiagramImageHeight);
  DrawBlankDiagram(&image);
  const auto& calls = image.Calls();
  // Clear, open and close make 3; 15 vertical and 15 horizontal lines make the 30.
  ASSERT_EQ(calls.size(), 3u + 30u);
  EXPECT_EQ(calls.front().op, DrawOp::kClear);
  EXPECT_EQ(calls[1].op, DrawOp::kOpen);
  EXPECT_EQ(calls.back().op, DrawOp::kClose);
  DrawBlankDiagram(nullptr);  // no image, no drawing
}

}  // namespace
