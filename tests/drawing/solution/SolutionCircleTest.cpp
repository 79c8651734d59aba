// The Worked Solution's circle as a student must be able to read it, for
// every step of the solution of each state and at the window's sizes: no
// two labels overlap, none runs past the image's edge, none covers a marker
// or a lit ring, none is crossed by a lit line or arc; the arc's arrowhead
// is drawn last, clear of the rings, and large enough to read; under a
// decimal comma a pair reads as two numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/solution/PlaneSolution.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/solution/LitPart.h"
#include "drawing/solution/SolutionCircle.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

struct State {
  const char* name;
  StressInputs in;
};
const State kStates[] = {
    {"the default state", {100, 60, -48, 30}},
    {"the default state at 400 degrees", {100, 60, -48, 400}},
    {"compressive, turned past a whole turn", {-1e5, -2e5, 5e4, 275}},
    {"a huge shear on a tiny stress", {123456.789, -0.000123, 1e6, 0}},
    {"Y's label near X'", {40, 100, 30, 20}},
    {"pure shear", {0, 0, 50, 0}},
    {"pure shear, turned", {0, 0, 50, 30}},
    {"hydrostatic", {50, 50, 0, 0}},
    {"huge", {1e15, -2e15, 5e14, 3e15}},
    {"tiny", {1e-9, 3e-9, 0, 2e-9}},
    {"small, every digit past the panel's", {1e-4, 2e-4, 3e-4, 0}},
    {"digits past the decimal comma", {17.0005, 40, -93.629, 10}},
    {"uniaxial, turned backward", {80, 0, 0, -60}},
};
struct Size {
  int width, height;
};
// The window's smallest diagram, its first one, and a maximised window's.
const Size kSizes[] = {{300, 300}, {380, 470}, {560, 500}, {900, 820}};
const char* const kSeparators[] = {".", ","};

bool SegmentMeetsBox(PointF a, PointF b, const BoxF& box) {
  // Sampled finely enough for a box of a few pixels: a line through a box
  // has a sample inside it.
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const int n = std::max(1, static_cast<int>(length * 4));
  for (int i = 0; i <= n; ++i) {
    const double x = a.x + (b.x - a.x) * i / n, y = a.y + (b.y - a.y) * i / n;
    if (x > box.left && x < box.right && y > box.top && y < box.bottom) return true;
  }
  return false;
}

bool IsArrow(const DrawCall& c) { return c.op == DrawOp::kLine && c.pen.endCap == LineCap::kArrowAnchor; }
// The last shape or text drawn, past the pass's closing.
const DrawCall& LastDrawn(const std::vector<DrawCall>& calls) {
  auto last = calls.rbegin();
  while (last != calls.rend() && (last->op == DrawOp::kClose || last->op == DrawOp::kOpen)) ++last;
  return *last;
}

// A box a rounding less on every side: lines of one label, stacked in
// single precision, may share a thousandth of a pixel.
BoxF Inner(const BoxF& b) {
  constexpr double kRounding = 1e-3;
  return {b.left + kRounding, b.top + kRounding, b.right - kRounding, b.bottom - kRounding};
}

// The markers and the lit rings and spot: circles of a point's size.
bool IsPoint(const DrawCall& c) {
  return (c.op == DrawOp::kFillEllipse || c.op == DrawOp::kEllipse) && c.w < 20;
}

std::vector<DrawCall> Drawn(const State& s, Size size, std::string_view sep, const CircleMark& mark) {
  RecordingImage image(size.width, size.height);
  DrawSolutionCircle(s.in, NextStressResults(s.in, StressResults{}), &image, sep, mark);
  return image.Calls();
}

std::vector<CircleMark> Marks(const State& s, std::string_view sep) {
  const StressResults r = NextStressResults(s.in, StressResults{});
  std::vector<CircleMark> marks{CircleMark{}};  // no step selected
  for (const SolutionStep& step : PlaneSolution(s.in, r, {}, sep).steps) marks.push_back(step.mark);
  return marks;
}

TEST(SolutionCircle, EveryLabelIsClearOfTheOthersTheEdgeTheMarkersAndTheLitPart) {
  for (const State& s : kStates)
    for (const Size size : kSizes)
      for (const char* sep : kSeparators) {
        const auto marks = Marks(s, sep);
        for (std::size_t step = 0; step < marks.size(); ++step) {
          const std::string where = std::string(s.name) + " at " + std::to_string(size.width) + "x" +
                                    std::to_string(size.height) + " '" + sep + "' step " + std::to_string(step);
          const auto calls = Drawn(s, size, sep, marks[step]);
          const auto texts = CallsOf(calls, DrawOp::kText);
          const BoxF image{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
          for (std::size_t i = 0; i < texts.size(); ++i) {
            const BoxF box = Inner(BoxOf(texts[i]));
            EXPECT_TRUE(box.Within(image)) << where << ": " << texts[i].text << " past the edge";
            for (std::size_t j = i + 1; j < texts.size(); ++j)
              EXPECT_FALSE(box.Overlaps(BoxOf(texts[j]))) << where << ": " << texts[i].text << " on " << texts[j].text;
            for (const DrawCall& c : calls) {
              if (IsPoint(c)) {
                EXPECT_FALSE(box.Overlaps(BoxOf(c))) << where << ": " << texts[i].text << " on a marker";
              }
              if (c.op == DrawOp::kLine && c.pen.color == kLitPart) {
                EXPECT_FALSE(SegmentMeetsBox({c.x, c.y}, {c.w, c.h}, box))
                    << where << ": a lit line or the arrowhead through " << texts[i].text;
              }
            }
          }
        }
      }
}

// The steps with an arc: 2θp, 2θs and 2θ.
TEST(SolutionCircle, TheArcsArrowheadIsDrawnLastClearOfTheRingsAndGrowsWithTheCircle) {
  for (const State& s : kStates) {
    if (NextStressResults(s.in, StressResults{}).anyAngle) continue;  // no circle, no arc
    for (const Size size : kSizes)
      for (const CircleMark& mark : Marks(s, ".")) {
        if (mark.arcSweep == 0) continue;
        const auto calls = Drawn(s, size, ".", mark);
        ASSERT_FALSE(calls.empty());
        const std::string where = std::string(s.name) + " " + std::to_string(size.width) + " sweep " +
                                  std::to_string(mark.arcSweep);
        const DrawCall& arrow = LastDrawn(calls);
        ASSERT_TRUE(IsArrow(arrow)) << where << ": something drawn over the arrowhead";
        const double length = std::hypot(arrow.w - arrow.x, arrow.h - arrow.y);
        // Longer and wider than a lit ring is across, so it stands out of one.
        EXPECT_GE(length, 2 * kLitPointRadius) << where;
        EXPECT_GE(2 * arrow.pen.width, 2 * kLitPointRadius) << where << ": its width";
        for (const DrawCall& c : calls)
          if (c.op == DrawOp::kEllipse && c.pen.color == kLitPart && c.w < 20) {
            EXPECT_GE(std::hypot(arrow.w - (c.x + c.w / 2), arrow.h - (c.y + c.h / 2)), kLitPointRadius)
                << where << ": the tip under a ring";
          }
      }
  }
  // Twice the circle, a longer arrowhead: 2θp of the default state.
  const CircleMark arc = Marks(kStates[0], ".")[4];
  ASSERT_NE(arc.arcSweep, 0);
  const DrawCall small = LastDrawn(Drawn(kStates[0], {300, 300}, ".", arc));
  const DrawCall large = LastDrawn(Drawn(kStates[0], {900, 820}, ".", arc));
  EXPECT_GT(std::hypot(large.w - large.x, large.h - large.y), std::hypot(small.w - small.x, small.h - small.y) + 2);
}

TEST(SolutionCircle, UnderADecimalCommaAPairReadsAsTwoNumbers) {
  const auto texts = CallsOf(Drawn(kStates[11], {380, 470}, ",", {}), DrawOp::kText);
  std::vector<std::string> pairs;
  for (const DrawCall& t : texts)
    if (t.text.front() == '[') pairs.push_back(t.text);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0], "[17; 93,63]") << "X";
  for (const std::string& pair : pairs) EXPECT_EQ(std::count(pair.begin(), pair.end(), ';'), 1) << pair;
  for (const DrawCall& t : CallsOf(Drawn(kStates[11], {380, 470}, ".", {}), DrawOp::kText))
    if (t.text.front() == '[') {
      EXPECT_EQ(t.text.find(';'), std::string::npos) << t.text;
    }
}

// The lit part of the degenerate state is its one point, filled, not a
// ring that reads as a hole.
TEST(SolutionCircle, TheOnePointOfAHydrostaticStateIsLitWhole) {
  for (const CircleMark& mark : Marks(kStates[7], ".")) {
    if (mark.part == CirclePart::kNone) continue;
    const auto calls = Drawn(kStates[7], {380, 470}, ".", mark);
    int filled = 0;
    for (const DrawCall& c : CallsOf(calls, DrawOp::kFillEllipse)) filled += c.brush.color == kLitPart ? 1 : 0;
    EXPECT_EQ(filled, 1);
    for (const DrawCall& c : CallsOf(calls, DrawOp::kLine)) EXPECT_NE(c.pen.color, kLitPart);
  }
}

}  // namespace
