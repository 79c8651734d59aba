#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Descriptions.h"
#include "Diagrams.h"
#include "RecordingSurface.h"

namespace {

// The strain circle is the stress circle's drawing fed with (epsilon x,
// epsilon y, gamma xy / 2): 500, -100, 400/2 microstrain gives centre 200 and
// radius sqrt(300^2 + 200^2).
const StressInputs kStrain{500, -100, 200, 0};
const MohrCircleStyle kStrainStyle{"\u03B5", "\u03B3/2", false};

std::vector<DrawCall> Draw(const MohrCircleStyle& style) {
  StressResults r;
  AnalyseStress(kStrain, r);
  RecordingImage image(258, 211);
  DrawMohrCircle(kStrain, r, &image, ".", style);
  return image.Calls();
}

std::vector<std::string> Texts(const std::vector<DrawCall>& calls) {
  std::vector<std::string> texts;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kText)) texts.push_back(c.text);
  return texts;
}

TEST(StrainCircle, CaptionsNameTheAxesAndOnlyXAndYShow) {
  const auto calls = Draw(kStrainStyle);
  EXPECT_EQ(Texts(calls), (std::vector<std::string>{"\u03B5", "\u03B3/2", "X", "[500,-200]", "Y", "[-100,200]"}));
  EXPECT_EQ(CallsOf(calls, DrawOp::kFillEllipse).size(), 3u);  // disc, X, Y
  const auto texts = CallsOf(calls, DrawOp::kText);
  // Centred coordinates: the circle's right edge is at 52.75, its bottom at
  // 52.75. Across to the right of the circle near the centre line; down
  // below the circle beside the vertical centre line.
  EXPECT_GT(texts[0].x, 52.75f);
  EXPECT_LT(texts[0].y, 0.0f);
  EXPECT_GT(texts[0].y, -30.0f);
  EXPECT_GT(texts[1].y, 52.75f);
  EXPECT_LT(texts[1].x, 20.0f);
  EXPECT_GE(texts[1].x, 0.0f);
}

TEST(StrainCircle, TheStressCircleHasNoCaptionsAndItsRotatedPoints) {
  const auto plain = Draw(MohrCircleStyle{});
  const auto texts = Texts(plain);
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "X");
  EXPECT_EQ(texts[4], "X'");
}

TEST(StrainCircle, Description) {
  StressResults r;
  AnalyseStress(kStrain, r);
  const std::string text = DescribeStrainCircle(kStrain, r, ".");
  EXPECT_NE(text.find("centre 200, radius 360.56, X at [500,-200], Y at [-100,200]"), std::string::npos) << text;
}

}  // namespace
