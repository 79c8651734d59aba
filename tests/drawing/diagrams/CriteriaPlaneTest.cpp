#include "drawing/diagrams/CriteriaPlane.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/text/WholeStateTexts.h"
#include "tests/support/Materials.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;

namespace {

Material EveryStrength() {
  using namespace materials;
  return Combined({Ductile(250), YieldingUnequally(200, 300), Brittle(150, 500), Frictional(60, 25, 10)});
}

WholeStressResults Plane(double a, double b) { return AnalyseWholeStress({a, b, 0, 0, 0, 0}); }

// Every point of every outline is on its envelope: judged there, the factor is 1.
TEST(CriteriaPlane, OutlinePointsLieOnTheirEnvelopes) {
  const Material m = EveryStrength();
  for (const Criterion c : kAllCriteria) {
    const auto outline = EnvelopeOutline(c, m);
    ASSERT_EQ(outline.size(), 360u) << CriterionName(c);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      ASSERT_TRUE(outline[i]) << CriterionName(c) << " " << i;
      EXPECT_NEAR(Judge(c, Plane(outline[i]->a, outline[i]->b), m).factor, 1, 1e-12) << CriterionName(c) << " " << i;
    }
  }
}

// The corners the texts draw stand exactly where they are.
TEST(CriteriaPlane, OutlinesHaveTheTextbooksCorners) {
  const Material m = EveryStrength();
  const auto at = [&](Criterion c, int degrees) { return *EnvelopeOutline(c, m)[static_cast<std::size_t>(degrees)]; };
  const auto expect = [](PrincipalPoint p, double a, double b) {
    EXPECT_NEAR(p.a, a, 1e-12);
    EXPECT_NEAR(p.b, b, 1e-12);
  };
  expect(at(Criterion::kTresca, 0), 250, 0);
  expect(at(Criterion::kTresca, 45), 250, 250);
  expect(at(Criterion::kTresca, 135), -125, 125);  // sigma A - sigma B = Sy
  expect(at(Criterion::kVonMises, 45), 250, 250);
  expect(at(Criterion::kVonMises, 135), -250 / std::sqrt(3.0), 250 / std::sqrt(3.0));
  expect(at(Criterion::kBrittleCoulombMohr, 45), 150, 150);
  expect(at(Criterion::kBrittleCoulombMohr, 270), 0, -500);
  expect(at(Criterion::kModifiedMohr, 315), 150, -150);
  expect(at(Criterion::kDuctileCoulombMohr, 180), -300, 0);
  EXPECT_TRUE(EnvelopeOutline(Criterion::kVonMises, Material{}).empty());  // no Sy: nothing to draw
}

struct Drawing {
  RecordingImage image{420, 360};
  std::vector<DrawCall> lines;  // by colour
  std::vector<DrawCall> Of(Argb color) const {
    std::vector<DrawCall> of;
    for (const DrawCall& c : lines)
      if (c.pen.color == color) of.push_back(c);
    return of;
  }
  explicit Drawing(const CriteriaPlaneFigure& figure, std::string_view sep = ".") {
    DrawCriteriaPlane(figure, &image, sep);
    lines = image.CallsOf(DrawOp::kLine);
  }
};

double DistanceToSegment(double x, double y, const DrawCall& s) {
  const double dx = s.w - s.x, dy = s.h - s.y;
  const double t = std::clamp(((x - s.x) * dx + (y - s.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (s.x + t * dx), y - (s.y + t * dy));
}

double DistanceToOutline(double x, double y, const std::vector<DrawCall>& segments) {
  double nearest = INFINITY;
  for (const DrawCall& s : segments) nearest = std::min(nearest, DistanceToSegment(x, y, s));
  return nearest;
}

// The load line runs from the origin through the state and ends on the
// envelope of the least factor, or at the state where that one is passed.
TEST(CriteriaPlane, LoadLineEndsOnTheEnvelopeItMeetsFirst) {
  const std::vector<Criterion> drawn = {Criterion::kVonMises, Criterion::kTresca, Criterion::kBrittleCoulombMohr,
                                        Criterion::kModifiedMohr};
  for (const PrincipalPoint state : {PrincipalPoint{60, 20}, PrincipalPoint{40, -90}, PrincipalPoint{-30, -70},
                                     PrincipalPoint{300, -100}, PrincipalPoint{-10, 120}}) {
    SCOPED_TRACE(testing::Message() << state.a << ", " << state.b);
    const CriteriaPlaneFigure figure{drawn, EveryStrength(), state};
    const Drawing d(figure);
    const auto load = d.Of(0xDC000000);
    ASSERT_EQ(load.size(), 1u);
    const DrawCall& line = load[0];
    const Verdict verdict = JudgeAll(drawn, Plane(state.a, state.b), figure.material);
    const Judgement& first = verdict.judgements[*verdict.governing];
    // The axes, the first lines of their colour, cross at the origin.
    const auto axes = d.Of(0xB4505050);
    const double ox = axes[1].x, oy = axes[0].y;
    EXPECT_FLOAT_EQ(line.x, ox);
    EXPECT_FLOAT_EQ(line.y, oy);
    // The meeting point, the factor times the way to the state, lies on the
    // governing envelope as drawn...
    const auto marker = d.image.CallsOf(DrawOp::kFillEllipse).back();  // the state's, drawn last
    const double sx = marker.x + 4 - ox, sy = marker.y + 4 - oy;
    EXPECT_LT(DistanceToOutline(ox + first.factor * sx, oy + first.factor * sy,
                                d.Of(CriterionColor(first.criterion))),
              0.6);
    // ... and the line ends there where the state is safe, at the state
    // where it is not.
    // Named with the factor as the window's box writes it.
    const auto texts = d.image.CallsOf(DrawOp::kText);
    const std::string named = "n = " + SafetyFactorText(first.factor, ".");
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const DrawCall& t) { return t.text == named; })) << named;
    const double reach = std::max(1.0, first.factor);
    EXPECT_NEAR(line.w, ox + reach * sx, 0.01 * reach);
    EXPECT_NEAR(line.h, oy + reach * sy, 0.01 * reach);
  }
}

// One scale for both axes: the Tresca hexagon's corners (Sy, 0) and (0, Sy)
// stand as far from the origin.
TEST(CriteriaPlane, EqualScalesOnBothAxes) {
  for (const PrincipalPoint state : {PrincipalPoint{10, 5}, PrincipalPoint{900, -10}}) {
    const Drawing d(CriteriaPlaneFigure{{Criterion::kTresca}, EveryStrength(), state});
    const auto hexagon = d.Of(CriterionColor(Criterion::kTresca));
    ASSERT_EQ(hexagon.size(), 360u);
    const auto axes = d.Of(0xB4505050);
    const double ox = axes[1].x, oy = axes[0].y;
    EXPECT_NEAR(hexagon[0].x - ox, oy - hexagon[90].y, 1e-3);
    EXPECT_NEAR(hexagon[90].x, ox, 1e-3);
  }
}

// No label covers another, a marker or the load line, or runs off the image.
TEST(CriteriaPlane, LabelsClearOfEachOtherInsideTheImage) {
  for (const std::string_view sep : {".", ","}) {
    for (const PrincipalPoint state : {PrincipalPoint{120, 80}, PrincipalPoint{0.001, -0.002},
                                       PrincipalPoint{-2e6, 3e5}, PrincipalPoint{0, 0}}) {
      const Drawing d(CriteriaPlaneFigure{std::vector(kAllCriteria.begin(), kAllCriteria.end()), EveryStrength(),
                                          state},
                      sep);
      const auto texts = d.image.CallsOf(DrawOp::kText);
      ASSERT_GE(texts.size(), 3u);
      const BoxF image{0, 0, 420, 360};
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const BoxF box = BoxOf(texts[i]);
        EXPECT_TRUE(box.Within(image)) << texts[i].text;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(box.Overlaps(BoxOf(texts[j]))) << texts[i].text << " / " << texts[j].text;
        for (const DrawCall& m : d.image.CallsOf(DrawOp::kFillEllipse))
          EXPECT_FALSE(box.Overlaps(BoxOf(m))) << texts[i].text;
      }
      // The state's pair cannot read as one number under a decimal comma.
      if (sep == "," && (state.a != 0 || state.b != 0)) {
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawCall& t) {
          return t.text.front() == '[' && t.text.find("; ") != std::string::npos;
        }));
      }
    }
  }
}

}  // namespace
