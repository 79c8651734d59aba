/*
 * Paints the Mohr circle of a plane stress state into a recording image and checks the list of
 * drawing calls instead of pixels. Draw analyses the inputs, paints, and returns the calls in
 * painting order; Of then picks those of one operation. The tests lean on that order: the first
 * filled ellipse is the disc, then come the markers of X, Y, X' and Y', and each point's name is
 * followed by its value pair. Coordinates are relative to the circle's centre, which sits in the
 * call's transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/diagrams/Geometry.h"
#include "drawing/diagrams/MohrCircle.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

struct Drawn {
  std::vector<DrawCall> calls;
  std::vector<DrawCall> Of(DrawOp op) const { return CallsOf(calls, op); }
};

// The analysis must run first, because the drawing takes its results as well as the inputs. Drawn
// holds the calls by value, so they outlive the local image.
Drawn Draw(StressInputs in, const char* sep = ".", int w = kMohrImageWidth, int h = kDiagramImageHeight) {
  StressResults r;
  AnalyseStress(in, r);
  RecordingImage image(w, h);
  DrawMohrCircle(in, r, &image, sep);
  return {image.Calls()};
}

TEST(MohrCircle, DefaultStateOnTheDesignedImage) {
  const Drawn d = Draw({100, 60, -48, 30});
  const auto fills = d.Of(DrawOp::kFillEllipse);
  const auto outlines = d.Of(DrawOp::kEllipse);
  ASSERT_EQ(fills.size(), 5u);  // disc and four markers
  ASSERT_EQ(outlines.size(), 5u);
  // The origin maps to the middle of the image. The disc is half the smaller side across: a height
  // of 211 gives 105.5, so its box starts at -52.75.
  EXPECT_EQ(fills[0].transform.Map(0, 0).x, 129.0);
  EXPECT_EQ(fills[0].transform.Map(0, 0).y, 105.5);
  EXPECT_FLOAT_EQ(fills[0].x, -52.75f);
  EXPECT_FLOAT_EQ(fills[0].w, 105.5f);
  EXPECT_EQ(fills[0].brush.color, 0x1EB4B450u);
  // The rim lies one pixel outside the disc on each side: -52.75 - 1 = -53.75 and 105.5 + 2 =
  // 107.5.
  EXPECT_FLOAT_EQ(outlines[0].x, -53.75f);
  EXPECT_FLOAT_EQ(outlines[0].w, 107.5f);
  EXPECT_EQ(outlines[0].pen.color, 0x786400FAu);
  EXPECT_EQ(outlines[0].pen.width, 3.0f);

  struct Marker { double x, y; Argb fill; };
  // Pixels from the centre. The mean stress is 80 and the stress radius hypot(20, 48) = 52, so X
  // lies 20 / 52 * 52.75 = 20.29 across and -48 / 52 * 52.75 = -48.69 down, which is above the
  // centre.
  const Marker want[] = {{20.29, -48.69, 0x8C0AFA0A}, {-20.29, 48.69, 0x8C0AFA0A},
                         {-32.02, -41.92, 0x8CFA0A0A}, {32.02, 41.92, 0x8CFA0A0A}};
  for (int i = 0; i < 4; ++i) {
    // Index 0 is the disc, hence i + 1; half the marker's 10 pixels added to its corner gives its
    // centre.
    EXPECT_NEAR(fills[i + 1].x + 5, want[i].x, 0.01) << i;
    EXPECT_NEAR(fills[i + 1].y + 5, want[i].y, 0.01) << i;
    EXPECT_EQ(fills[i + 1].w, 10.0f);
    EXPECT_EQ(fills[i + 1].brush.color, want[i].fill);
    EXPECT_EQ(outlines[i + 1].x, fills[i + 1].x);
    EXPECT_EQ(outlines[i + 1].pen.color, 0xC80A0A0Au);
    EXPECT_EQ(outlines[i + 1].pen.width, 1.0f);
  }

  // Offsets are from the centre of marker number point. The pairs print the shear with its sign
  // turned: -48 reads 48 beside X.
  struct Text { const char* text; Argb color; double dx, dy; int point; };
  const Text texts[] = {{"X", 0xDC0000FA, 8, 0, 0},         {"[100,48]", 0xFA50B4FA, 8, -18, 0},
                        {"Y", 0xDC0000FA, 8, 0, 1},         {"[60,-48]", 0xFA50B4FA, 8, -18, 1},
                        {"X'", 0xDCFA0000, 8, 0, 2},        {"[48.43,41.32]", 0xFAFA50B4, 8, 16, 2},
                        {"Y'", 0xFAFA0000, 8, 0, 3},        {"[111.57,-41.32]", 0xFAFA50B4, 8, 16, 3}};
  const auto drawnTexts = d.Of(DrawOp::kText);
  ASSERT_EQ(drawnTexts.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(drawnTexts[i].text, texts[i].text);
    EXPECT_EQ(drawnTexts[i].brush.color, texts[i].color) << texts[i].text;
    EXPECT_EQ(drawnTexts[i].font.family, "Arial");
    EXPECT_EQ(drawnTexts[i].font.style, kFontStyleBold);
    const DrawCall& marker = fills[texts[i].point + 1];
    EXPECT_NEAR(drawnTexts[i].x, marker.x + 5 + texts[i].dx, 1e-4) << texts[i].text;
    EXPECT_NEAR(drawnTexts[i].y, marker.y + 5 + texts[i].dy, 1e-4) << texts[i].text;
  }
}

TEST(MohrCircle, DiametersAreLaidInTheirPlaceInTheOrder) {
  const Drawn d = Draw({100, 60, -48, 30});
  // What follows what decides what covers what.
  std::vector<std::string> order;
  for (const auto& c : d.calls) {
    // Width 3 tells the diameters from the grid lines, and the colour tells them from each other.
    if (c.op == DrawOp::kLine && c.pen.width == 3.0f) order.push_back(c.pen.color == 0x8C0AFA0A ? "XY" : "X'Y'");
    if (c.op == DrawOp::kText && c.text.front() != '[') order.push_back(c.text);
    if (c.op == DrawOp::kFillEllipse && c.w == 10.0f) order.push_back("marker");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"marker", "X", "marker", "XY", "Y", "marker", "X'",
                                             "marker", "Y'", "X'Y'"}));
  for (const auto& c : d.calls) EXPECT_NE(c.pen.endCap, LineCap::kArrowAnchor);
}

TEST(MohrCircle, CommaSeparatorInThePairs) {
  // Names and pairs alternate, so index 5 is the pair of X'.
  const auto texts = Draw({100, 60, -48, 30}, ",").Of(DrawOp::kText);
  EXPECT_EQ(texts[5].text, "[48,43,41,32]");
}

TEST(MohrCircle, DegenerateStateDrawsTheGridOnly) {
  const Drawn d = Draw({50, 50, 0, 30});
  for (const auto& c : d.calls)
    EXPECT_TRUE(c.op == DrawOp::kClear || c.op == DrawOp::kOpen || c.op == DrawOp::kClose ||
                (c.op == DrawOp::kLine && c.pen.color == 0x32646464));
  EXPECT_EQ(d.Of(DrawOp::kLine).size(), 17u + 15u);
}

TEST(MohrCircle, TallerThanWideImageUsesHalfTheWidth) {
  // Copied by auto, since Of returns a temporary vector.
  const auto disc = Draw({100, 60, -48, 30}, ".", 200, 300).Of(DrawOp::kFillEllipse)[0];
  EXPECT_EQ(disc.w, 100.0f);
  EXPECT_EQ(disc.transform.Map(0, 0).x, 100.0);
  EXPECT_EQ(disc.transform.Map(0, 0).y, 150.0);
  EXPECT_EQ(Draw({1, 2, 3, 0}, ".", 300, 300).Of(DrawOp::kFillEllipse)[0].w, 150.0f);
}

TEST(MohrCircle, PointsDependOnRatiosOnly) {
  const auto small = Draw({100, 60, -48, 30}).Of(DrawOp::kFillEllipse);
  const auto large = Draw({100e150, 60e150, -48e150, 30}).Of(DrawOp::kFillEllipse);
  const auto mirrored = Draw({-100, -60, 48, 30}).Of(DrawOp::kFillEllipse);
  for (int i = 1; i < 5; ++i) {
    EXPECT_NEAR(small[i].x, large[i].x, 1e-3);
    EXPECT_NEAR(small[i].y, large[i].y, 1e-3);
    EXPECT_NEAR(small[i].x + 5, -(mirrored[i].x + 5), 1e-3);  // mirrored through the centre
  }
  // The plain difference 1e308 - -1e308 is 2e308, beyond the largest double of about 1.8e308, and
  // would turn the coordinates infinite.
  const auto huge = Draw({1e308, -1e308, 1e307, 45});
  for (const auto& c : huge.Of(DrawOp::kFillEllipse)) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
}

TEST(MohrCircle, NoShearPutsXAndYOnTheCentreLine) {
  const Drawn d = Draw({100, 60, 0, 0});
  const auto fills = d.Of(DrawOp::kFillEllipse);
  EXPECT_EQ(fills[1].y + 5, 0.0f);
  EXPECT_GT(fills[1].x, fills[2].x);  // X right of Y
  // The turned sign of a zero shear must not show as "-0".
  EXPECT_EQ(d.Of(DrawOp::kText)[1].text, "[100,0]");
  // Without an image the call has only to return.
  DrawMohrCircle({}, {}, nullptr, ".");
}

}  // namespace
