#include "drawing/diagrams/CriteriaMohr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/diagrams/CriteriaPlane.h"
#include "drawing/diagrams/Palette.h"
#include "tests/support/Materials.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;

namespace {

// Mohr–Coulomb's uniaxial strengths are 2c cos(phi) / (1 ± sin(phi)): the
// line Coulomb–Mohr is drawn with gives the two strengths back.
TEST(CriteriaMohr, CoulombMohrLineGivesTheUniaxialStrengthsBack) {
  for (const auto& [t, c] : {std::pair{150.0, 500.0}, {200.0, 200.0}, {1.0, 1e4}}) {
    const MohrLine line = CoulombMohrLine(t, c);
    const double phi = line.frictionAngle * std::numbers::pi / 180;
    EXPECT_NEAR(2 * line.cohesion * std::cos(phi) / (1 + std::sin(phi)), t, 1e-12 * c);
    EXPECT_NEAR(2 * line.cohesion * std::cos(phi) / (1 - std::sin(phi)), c, 1e-9 * c);
  }
}

struct Circle {
  double x, y, r;
};
Circle CircleOf(const DrawCall& ellipse) { return {ellipse.x + ellipse.w / 2, ellipse.y + ellipse.h / 2, ellipse.w / 2}; }

// The distance from a point to the whole line through a segment.
double DistanceToLine(double x, double y, const DrawCall& s) {
  const double dx = s.w - s.x, dy = s.h - s.y;
  return std::fabs((x - s.x) * dy - (y - s.y) * dx) / std::hypot(dx, dy);
}

std::vector<DrawCall> InColor(const std::vector<DrawCall>& calls, Argb color) {
  std::vector<DrawCall> of;
  for (const DrawCall& c : calls)
    if (c.pen.color == color) of.push_back(c);
  return of;
}

Material Strengths() {
  using namespace materials;
  return Combined({Ductile(250), Brittle(150, 500), Frictional(60, 25, 10)});
}

// Each envelope touches the circles it is drawn from: Coulomb–Mohr's lines
// both test circles and the critical one, Mohr–Coulomb's the critical
// circle, Tresca's level lines the critical circle's top and bottom.
TEST(CriteriaMohr, EnvelopesAreTangentToTheirCircles) {
  const StressTensor states[] = {{40, -120, 0, 30, 0, 0}, {-100, -300, 0, 40, 0, 0}, {120, -80, 10, 0, 20, 0}};
  for (const StressTensor& t : states) {
    SCOPED_TRACE(t.normalX);
    RecordingImage image(520, 400);
    const std::vector<Criterion> criteria = {Criterion::kBrittleCoulombMohr, Criterion::kMohrCoulomb,
                                             Criterion::kTresca};
    DrawCriteriaMohr({criteria, Strengths(), AnalyseWholeStress(t)}, &image, ".");
    const auto lines = image.CallsOf(DrawOp::kLine);
    const auto circles = image.CallsOf(DrawOp::kEllipse);
    // Coulomb–Mohr: two tests (translucent) and the critical circle (opaque).
    const Argb cm = CriterionColor(Criterion::kBrittleCoulombMohr);
    const auto cmLines = InColor(lines, cm);
    ASSERT_EQ(cmLines.size(), 2u);
    std::vector<DrawCall> cmCircles = InColor(circles, WithAlpha(cm, 0x90));
    ASSERT_EQ(cmCircles.size(), 2u);
    for (const DrawCall& c : InColor(circles, cm)) cmCircles.push_back(c);
    ASSERT_EQ(cmCircles.size(), 3u);
    for (const DrawCall& circle : cmCircles)
      for (const DrawCall& line : cmLines) {
        const Circle k = CircleOf(circle);
        EXPECT_NEAR(DistanceToLine(k.x, k.y, line), k.r, 0.05);
      }
    // Mohr–Coulomb: the critical circle.
    const Argb mc = CriterionColor(Criterion::kMohrCoulomb);
    const auto mcCircles = InColor(circles, mc);
    ASSERT_EQ(mcCircles.size(), 1u);
    const Circle critical = CircleOf(mcCircles[0]);
    for (const DrawCall& line : InColor(lines, mc)) EXPECT_NEAR(DistanceToLine(critical.x, critical.y, line), critical.r, 0.05);
    // Tresca: level lines at the critical circle's top and bottom.
    const Argb tr = CriterionColor(Criterion::kTresca);
    const Circle yield = CircleOf(InColor(circles, tr).at(0));
    const auto level = InColor(lines, tr);
    ASSERT_EQ(level.size(), 2u);
    EXPECT_FLOAT_EQ(level[0].y, level[0].h);
    EXPECT_NEAR(std::fabs(level[0].y - yield.y), yield.r, 0.01);
    EXPECT_NEAR(std::fabs(level[1].y - yield.y), yield.r, 0.01);
  }
}

TEST(CriteriaMohr, LabelsInsideTheImageAndClearOfEachOther) {
  for (const StressTensor& t : {StressTensor{40, -120, 0, 30, 0, 0}, StressTensor{}, StressTensor{1e6, 0, 0, 0, 0, 0}}) {
    RecordingImage image(420, 320);
    DrawCriteriaMohr({std::vector(kAllCriteria.begin(), kAllCriteria.end()), Strengths(), AnalyseWholeStress(t)},
                     &image, ".");
    const auto texts = image.CallsOf(DrawOp::kText);
    ASSERT_GE(texts.size(), 2u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(BoxOf(texts[i]).Within({0, 0, 420, 320})) << texts[i].text;
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(BoxOf(texts[i]).Overlaps(BoxOf(texts[j]))) << texts[i].text;
    }
  }
}

}  // namespace
