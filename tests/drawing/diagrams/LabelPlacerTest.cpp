#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/diagrams/LabelPlacer.h"
#include "drawing/diagrams/TextExtent.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::drawing;

namespace {

constexpr int kWidth = 300, kHeight = 200;
const Font kFont{"Arial", 14.0f, kFontStyleBold};

struct Placing {
  RecordingImage image{kWidth, kHeight};
  std::unique_ptr<DrawingSurface> surface = image.OpenSurface();
  LabelPlacer placer{*surface, kFont, kWidth, kHeight};
};

Label Named(const char* text, PointF at, PointF toward = {1, -1}) { return Label{{{text, 0xFF000000}}, at, 5, toward}; }

bool Disjoint(const std::vector<BoxF>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].Overlaps(boxes[j])) return false;
  return true;
}

const BoxF kImage{0, 0, kWidth, kHeight};

TEST(LabelPlacer, AFreeLabelStandsBesideItsPointInThePreferredDirection) {
  // Across: -1 wholly left, 0 centred over or under the point, 1 wholly
  // right; down the same with -1 above.
  struct Case { const char* name; PointF toward; int across, down; };
  const Case cases[] = {{"up and right", {1, -1}, 1, -1}, {"down and left", {-1, 1}, -1, 1},
                        {"left", {-1, 0}, -1, 0},        {"above", {0, -1}, 0, -1},
                        {"nearly below", {0.1, 1}, 0, 1}};
  for (const Case& c : cases) {
    Placing p;
    const PointF at{150, 100};
    const PlacedLabel placed = p.placer.Place(Named("X", at, c.toward));
    const BoxF& b = placed.box;
    EXPECT_FALSE(placed.leader) << c.name;
    // Beyond the marker's 5 px, and no farther than a few pixels more.
    const auto beside = [&](double nearEdge, double point, int side) {
      if (side > 0) return nearEdge > point + 5 && nearEdge < point + 10;
      return nearEdge < point - 5 && nearEdge > point - 10;
    };
    if (c.across == 0)
      EXPECT_NEAR((b.left + b.right) / 2, at.x, 1e-9) << c.name;
    else
      EXPECT_TRUE(beside(c.across > 0 ? b.left : b.right, at.x, c.across)) << c.name;
    if (c.down == 0)
      EXPECT_NEAR((b.top + b.bottom) / 2, at.y, 1e-9) << c.name;
    else
      EXPECT_TRUE(beside(c.down > 0 ? b.top : b.bottom, at.y, c.down)) << c.name;
  }
}

TEST(LabelPlacer, TheBoxHoldsEveryLineAsMeasured) {
  Placing p;
  Label label = Named("Y", {100, 100});
  label.lines.push_back({"[-123.45,6]", 0xFF000000});
  const PlacedLabel placed = p.placer.Place(label);
  const SizeF name = EstimatedTextExtent("Y", kFont), pair = EstimatedTextExtent("[-123.45,6]", kFont);
  EXPECT_NEAR(placed.box.Width(), pair.width, 1e-9);
  EXPECT_NEAR(placed.box.Height(), name.height + pair.height, 1e-9);
  ASSERT_EQ(placed.origins.size(), 2u);
  EXPECT_NEAR(placed.origins[1].y - placed.origins[0].y, name.height, 1e-9);  // one under the other
}

// Shaping a text is the dearest part of a label: a placer asks the surface
// once for each text, however often placing and drawing need its size.
TEST(LabelPlacer, EachTextIsMeasuredOnceAPlacer) {
  Placing p;
  Label label = Named("Y", {100, 100});
  label.lines.push_back({"[-123.45,6]", 0xFF000000});
  p.placer.Measure("Y");
  p.placer.PlaceAndDraw(label);
  p.placer.PlaceAndDraw(Named("Y", {200, 60}));
  EXPECT_EQ(p.image.Measured(), (std::vector<std::string>{"Y", "[-123.45,6]"}));
  EXPECT_NEAR(p.placer.Measure("[-123.45,6]").width, EstimatedTextExtent("[-123.45,6]", kFont).width, 1e-9);
}

TEST(LabelPlacer, ManyLabelsOfOnePointNeverOverlapAndFarOnesGetALeader) {
  Placing p;
  const PointF at{150, 100};
  p.placer.KeepClearOfMarker(at, 5);
  std::vector<BoxF> boxes;
  int leaders = 0;
  for (int i = 0; i < 12; ++i) {
    const PlacedLabel placed = p.placer.PlaceAndDraw(Named("label", at));
    boxes.push_back(placed.box);
    EXPECT_TRUE(placed.box.Within(kImage)) << i;
    // Off the marker: the box keeps out of the square about it.
    EXPECT_FALSE(placed.box.Overlaps({at.x - 5, at.y - 5, at.x + 5, at.y + 5})) << i;
    if (!placed.leader) continue;
    ++leaders;
    // From the marker's edge to the box's nearest point.
    EXPECT_NEAR(std::hypot(placed.leaderFrom.x - at.x, placed.leaderFrom.y - at.y), 5.0, 1e-9) << i;
    EXPECT_NEAR(placed.leaderTo.x, std::clamp(at.x, placed.box.left, placed.box.right), 1e-9) << i;
    EXPECT_NEAR(placed.leaderTo.y, std::clamp(at.y, placed.box.top, placed.box.bottom), 1e-9) << i;
  }
  EXPECT_TRUE(Disjoint(boxes));
  EXPECT_GT(leaders, 0);
  EXPECT_LT(leaders, 12);  // the first ones beside the point
  EXPECT_EQ(p.image.CallsOf(DrawOp::kLine).size(), static_cast<std::size_t>(leaders));
}

TEST(LabelPlacer, ALabelAtTheImagesEdgeTurnsInward) {
  struct Case { const char* name; PointF at; };
  const Case cases[] = {{"right edge", {kWidth - 3, 100}}, {"top right corner", {kWidth - 3, 3}},
                        {"bottom left corner", {2, kHeight - 2}}};
  for (const Case& c : cases) {
    Placing p;
    const PlacedLabel placed = p.placer.Place(Named("[773.86,172.5]", c.at));
    EXPECT_TRUE(placed.box.Within(kImage)) << c.name;
  }
}

TEST(LabelPlacer, KeptBoxesAndMarkersAreNeverCovered) {
  Placing p;
  const PointF at{150, 100};
  // Every near place of the point taken but the one down and to the left.
  const BoxF blocks[] = {{150, 0, 300, 200}, {0, 0, 150, 95}};
  for (const BoxF& b : blocks) p.placer.KeepClear(b);
  p.placer.KeepClearOfMarker({130, 118}, 5);
  const PlacedLabel placed = p.placer.Place(Named("Y'", at));
  for (const BoxF& b : blocks) EXPECT_FALSE(placed.box.Overlaps(b));
  EXPECT_FALSE(placed.box.Overlaps({124, 112, 136, 124}));
  EXPECT_TRUE(placed.box.Within(kImage));
  EXPECT_LT(placed.box.right, at.x);
  EXPECT_GT(placed.box.top, 95);
}

TEST(LabelPlacer, AFreePlaceClearOfTheLinesGoesBeforeOneThatCrossesThem) {
  // The preferred place, up and to the right of the point, lies across a
  // rim and across a segment; others beside the point are clear of them.
  const PointF at{150, 100};
  Placing p;
  p.placer.AvoidCircle({190, 60}, 30);
  const PlacedLabel placed = p.placer.Place(Named("tau", at));
  EXPECT_FALSE(placed.leader);
  const BoxF& b = placed.box;
  const double nearest = std::hypot(std::clamp(190.0, b.left, b.right) - 190, std::clamp(60.0, b.top, b.bottom) - 60);
  EXPECT_GT(nearest, 30.0) << "the box reaches over the rim";

  Placing q;
  q.placer.AvoidSegment({150, 80}, {250, 80});
  const PlacedLabel clear = q.placer.Place(Named("tau", at));
  EXPECT_FALSE(clear.leader);
  EXPECT_TRUE(clear.box.top > 80 || clear.box.right < 150);
}

TEST(LabelPlacer, CrowdedBeyondAnyFreePlaceTheLabelStillStaysInside) {
  Placing p;
  p.placer.KeepClear(kImage);  // no free place anywhere
  const PlacedLabel placed = p.placer.Place(Named("X", {150, 100}));
  EXPECT_TRUE(placed.box.Within(kImage));
}

}  // namespace
