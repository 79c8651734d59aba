#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/diagrams/FittedMohrCircle.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

// As the strain rosette draws its circle, fed with (epsilon x, epsilon y,
// gamma xy / 2): 500, -100, 400/2 microstrain gives centre 200 and radius
// sqrt(300^2 + 200^2).
const StressInputs kStrain{500, -100, 200, 0};
const FittedMohrCircleStyle kStrainStyle{"\u03B5", "\u03B3/2", false};

// The Tools window's diagram at its smallest.
constexpr int kWidth = 360, kHeight = 280;

std::vector<DrawCall> Draw(const FittedMohrCircleStyle& style, const StressInputs& strain = kStrain,
                           std::string_view sep = ".") {
  StressResults r;
  AnalyseStress(strain, r);
  RecordingImage image(kWidth, kHeight);
  DrawFittedMohrCircle(strain, r, &image, sep, style);
  return image.Calls();
}

std::vector<std::string> Texts(const std::vector<DrawCall>& calls) {
  std::vector<std::string> texts;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kText)) texts.push_back(c.text);
  return texts;
}

const DrawCall& TextCall(const std::vector<DrawCall>& calls, const std::string& text) {
  for (const DrawCall& c : calls)
    if (c.op == DrawOp::kText && c.text == text) return c;
  throw std::runtime_error("no text " + text);
}

// The disc: the widest filled ellipse.
BoxF Disc(const std::vector<DrawCall>& calls) { return BoxOf(CallsOf(calls, DrawOp::kFillEllipse).at(0)); }

// The marker's centre, after the disc: X, then Y.
PointF MarkerCentre(const std::vector<DrawCall>& calls, int i) {
  const BoxF b = BoxOf(CallsOf(calls, DrawOp::kFillEllipse).at(1 + i));
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

TEST(FittedMohrCircle, CaptionsNameTheAxesBesideTheCircleAndOnlyXAndYShow) {
  const auto calls = Draw(kStrainStyle);
  EXPECT_EQ(Texts(calls), (std::vector<std::string>{"\u03B5", "\u03B3/2", "[500,200]", "X", "[-100,-200]", "Y"}));
  EXPECT_EQ(Texts(Draw(kStrainStyle, {500.5, -100, 200.25, 0}, ",")),
            (std::vector<std::string>{"\u03B5", "\u03B3/2", "[500,5; 200,25]", "X", "[-100; -200,25]", "Y"}));
  EXPECT_EQ(CallsOf(calls, DrawOp::kFillEllipse).size(), 3u);  // disc, X, Y
  const BoxF disc = Disc(calls);
  const double cx = (disc.left + disc.right) / 2, cy = (disc.top + disc.bottom) / 2;
  // Across: just right of the circle, just above the horizontal centre line.
  const BoxF across = BoxOf(TextCall(calls, "\u03B5"));
  EXPECT_GT(across.left, disc.right);
  EXPECT_LT(across.left, disc.right + 10);
  EXPECT_LE(across.bottom, cy);
  EXPECT_GT(across.bottom, cy - 10);
  // Down: just below the circle, just right of the vertical centre line.
  const BoxF down = BoxOf(TextCall(calls, "\u03B3/2"));
  EXPECT_GT(down.top, disc.bottom);
  EXPECT_LT(down.top, disc.bottom + 10);
  EXPECT_GE(down.left, cx);
  EXPECT_LT(down.left, cx + 10);
}

// The caption of the vertical axis stands at its lower end, so the axis
// counts downward: a point drawn below the centre has a positive second
// number, as the label prints it.
TEST(FittedMohrCircle, TheLabelsPrintTheCoordinatesAsDrawnAgainstTheCaptions) {
  struct Case { const char* name; StressInputs strain; const char* x; const char* y; bool xBelow; };
  const Case cases[] = {
      {"positive shear", {500, -100, 100, 0}, "[500,100]", "[-100,-100]", true},
      {"negative shear", {500, -100, -100, 0}, "[500,-100]", "[-100,100]", false},
  };
  for (const Case& c : cases) {
    const auto calls = Draw(kStrainStyle, c.strain);
    const BoxF disc = Disc(calls);
    const double cy = (disc.top + disc.bottom) / 2;
    EXPECT_EQ(MarkerCentre(calls, 0).y > cy, c.xBelow) << c.name;
    EXPECT_EQ(MarkerCentre(calls, 1).y > cy, !c.xBelow) << c.name;
    const auto texts = Texts(calls);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.x), texts.end()) << c.name;
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.y), texts.end()) << c.name;
  }
}

TEST(FittedMohrCircle, WithoutCaptionsTheRotatedPointsShowByDefault) {
  const auto texts = Texts(Draw(FittedMohrCircleStyle{}));
  ASSERT_EQ(texts.size(), 8u);
  for (const char* name : {"X", "Y", "X'", "Y'"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
}

// Equal readings: a circle of radius zero, every direction principal. It
// is one point in the middle of the image, named once with all that stands
// there, as the 3D window names its one point; no disc and no rim.
TEST(FittedMohrCircle, ACircleOfRadiusZeroIsItsOnePointNamedOnce) {
  struct Case { const char* name; FittedMohrCircleStyle style; StressInputs inputs; std::vector<std::string> texts; };
  const Case cases[] = {
      {"strain, captioned", kStrainStyle, {50, 50, 0, 0}, {"\u03B51 = \u03B52 = 50 = X = Y"}},
      {"negative, decimals", kStrainStyle, {-12.5, -12.5, 0, 0}, {"\u03B51 = \u03B52 = -12.5 = X = Y"}},
      {"no captions: the pair, the four points", FittedMohrCircleStyle{}, {70, 70, 0, 30}, {"[70,0]", "X = Y = X' = Y'"}},
  };
  for (const Case& c : cases) {
    const auto calls = Draw(c.style, c.inputs);
    EXPECT_EQ(Texts(calls), c.texts) << c.name;
    const auto ellipses = CallsOf(calls, DrawOp::kFillEllipse);
    ASSERT_EQ(ellipses.size(), 1u) << c.name << ": the point's marker alone";
    const BoxF marker = BoxOf(ellipses[0]);
    EXPECT_NEAR((marker.left + marker.right) / 2, kWidth / 2.0, 1e-3) << c.name;
    EXPECT_NEAR((marker.top + marker.bottom) / 2, kHeight / 2.0, 1e-3) << c.name;
    EXPECT_LT(marker.Width(), 20) << c.name << ": a marker, not a disc";
    const BoxF image{0, 0, kWidth, kHeight};
    for (const DrawCall& text : CallsOf(calls, DrawOp::kText)) {
      EXPECT_TRUE(BoxOf(text).Within(image)) << c.name << ": " << text.text;
      EXPECT_FALSE(BoxOf(text).Overlaps(marker)) << c.name << ": " << text.text;
    }
  }
}

}  // namespace
