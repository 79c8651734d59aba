// The Tools windows' diagrams, the three Mohr's circles and the strain
// circle, as people must be able to read them whatever the state and the
// size they are drawn at: no two labels overlap, none runs past the image's
// edge, none covers a marker; labels of one point are one; the circles grow
// with the image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/diagrams/FittedMohrCircle.h"
#include "drawing/diagrams/ThreeMohrCircles.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

struct Size {
  int width, height;
};
// The windows' smallest diagram, larger ones up to a maximised window at
// 100 % and at 200 % (where the window gives the same logical size and the
// image holds twice the pixels: the labels' boxes are the same), and a tall
// narrow one.
const Size kSizes[] = {{360, 280}, {480, 360}, {700, 450}, {1400, 900}, {1900, 1000}, {300, 480}};
const char* const kSeparators[] = {".", ","};

// A state of the 3D window: its plane part and sigma z, no out-of-plane
// shear (so X and Y show), principal stresses by hand.
ThreeCirclesFigure Plane(double sx, double sy, double txy, double sz) {
  const double average = sx / 2 + sy / 2, radius = std::hypot(sx / 2 - sy / 2, txy);
  std::array<double, 3> p{average + radius, average - radius, sz};
  std::sort(p.begin(), p.end(), std::greater<>());
  return {p, p[0] / 2 - p[2] / 2, true, sx, sy, txy};
}

ThreeCirclesFigure Whole(double s1, double s2, double s3) { return {{s1, s2, s3}, s1 / 2 - s3 / 2, false}; }

struct ThreeCase {
  const char* name;
  ThreeCirclesFigure figure;
};
const ThreeCase kThreeCases[] = {
    {"uniaxial", Plane(100, 0, 0, 0)},
    {"biaxial, same sign", Plane(80, 20, 0, 0)},
    {"biaxial, both compressive", Plane(-80, -20, 0, 0)},
    {"biaxial, opposite signs", Plane(80, -40, 0, 0)},
    {"opposite signs with shear", Plane(60, -60, 30, 25)},
    {"equal", Plane(50, 50, 0, 0)},
    {"pure shear", Plane(0, 0, 50, 0)},
    {"hydrostatic", Plane(70, 70, 0, 70)},
    {"the default state", Plane(100, 60, -48, 0)},
    {"out-of-plane shear", Whole(100, 12.5, -34.04)},
    {"two equal, greater", Whole(50, 50, -30)},
    {"sigma2 near sigma1", Whole(100, 99.5, -100)},
    {"tiny", Plane(3e-300, -1e-300, 2e-300, 0)},
    {"subnormal", Whole(4e-320, 0, -4e-320)},
    {"huge", Plane(1e300, -2e300, 5e299, 0)},
    {"near the double range", Whole(1e308, 0, -1e308)},
    {"long numbers", Plane(-123456789.123, 98765432.987, 12345.678, 0)},
    {"long numbers, out of plane", Whole(987654321.125, -12345.678, -123456789.987)},
    {"sixteen-digit principal stresses", Plane(1e15, -2e15, 5e14, 3e15)},
    {"nanometre-small, not a point", Plane(1e-9, 3e-9, 0, 2e-9)},
};

struct StrainCase {
  const char* name;
  StressInputs strain;  // epsilon x, epsilon y, gamma xy / 2, and the angle for the rotated points
};
const StrainCase kStrainCases[] = {
    {"the default gauges", {500, -100, 200, 0}},
    {"no shear: X at the right end, by the across caption", {773.86, -300.2, 0, 0}},
    {"no shear: X at the left end", {-300.2, 773.86, 0, 0}},
    {"at the top and bottom", {0, 0, 300, 0}},
    {"near the caption's corner", {773.86, 172.5, -150.25, 0}},
    {"nearly one point", {100, 100.000001, 1e-9, 0}},
    {"long numbers", {-123456.789, 98765.4321, 55555.555, 0}},
    {"tiny", {1e-150, -3e-150, 2e-150, 0}},
    {"huge", {1e300, -3e300, 2e300, 0}},
    {"nanostrain", {1e-9, 3e-9, 1e-9, 0}},
};

std::vector<DrawCall> DrawThree(const ThreeCirclesFigure& figure, Size size, const char* sep) {
  RecordingImage image(size.width, size.height);
  DrawThreeMohrCircles(figure, &image, sep);
  return image.Calls();
}

std::vector<DrawCall> DrawStrain(const StressInputs& strain, Size size, const char* sep, bool rotated) {
  StressResults r;
  AnalyseStress(strain, r);
  RecordingImage image(size.width, size.height);
  DrawFittedMohrCircle(strain, r, &image, sep, FittedMohrCircleStyle{"\u03B5", "\u03B3/2", rotated});
  return image.Calls();
}

std::vector<std::string> Texts(const std::vector<DrawCall>& calls) {
  std::vector<std::string> texts;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kText)) texts.push_back(c.text);
  return texts;
}

// A text's box less the single-precision rounding of where it is drawn:
// the lines of one label touch.
BoxF Inner(const BoxF& b) {
  constexpr double kRounding = 1e-3;
  return {b.left + kRounding, b.top + kRounding, b.right - kRounding, b.bottom - kRounding};
}

// What is wrong with the labels, or nothing.
std::string LabelFaults(const std::vector<DrawCall>& calls, Size size) {
  const BoxF image{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
  std::vector<DrawCall> texts = CallsOf(calls, DrawOp::kText);
  std::vector<BoxF> markers;
  for (const DrawCall& c : CallsOf(calls, DrawOp::kFillEllipse))
    if (c.w < 12) markers.push_back(BoxOf(c));
  std::string faults;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const BoxF box = Inner(BoxOf(texts[i]));
    if (!box.Within(image)) faults += "\"" + texts[i].text + "\" past the image's edge; ";
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (box.Overlaps(Inner(BoxOf(texts[j])))) faults += "\"" + texts[i].text + "\" over \"" + texts[j].text + "\"; ";
    for (const BoxF& m : markers)
      if (box.Overlaps(m)) faults += "\"" + texts[i].text + "\" over a marker; ";
  }
  return faults;
}

std::string Where(const char* name, Size size, const char* sep) {
  return std::string(name) + " at " + std::to_string(size.width) + " x " + std::to_string(size.height) + " with \"" +
         sep + "\"";
}

TEST(ToolDiagramLabels, ThreeCirclesLabelsNeitherOverlapNorLeaveTheImageNorCoverAMarker) {
  for (const ThreeCase& c : kThreeCases)
    for (const Size size : kSizes)
      for (const char* sep : kSeparators) {
        const auto calls = DrawThree(c.figure, size, sep);
        EXPECT_FALSE(CallsOf(calls, DrawOp::kText).empty()) << Where(c.name, size, sep);
        EXPECT_EQ(LabelFaults(calls, size), "") << Where(c.name, size, sep);
      }
}

TEST(ToolDiagramLabels, StrainCircleLabelsNeitherOverlapNorLeaveTheImageNorCoverAMarker) {
  for (const StrainCase& c : kStrainCases)
    for (const Size size : kSizes)
      for (const char* sep : kSeparators)
        for (const bool rotated : {false, true}) {
          StressInputs strain = c.strain;
          strain.rotationAngle = rotated ? 30 : 0;
          const auto calls = DrawStrain(strain, size, sep, rotated);
          const auto texts = Texts(calls);
          for (const char* name : {"X", "Y", "X'", "Y'", "\u03B5", "\u03B3/2"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), name), rotated || name[1] != '\'' ? 1 : 0)
                << name << ", " << Where(c.name, size, sep);
          EXPECT_EQ(LabelFaults(calls, size), "") << Where(c.name, size, sep) << (rotated ? ", rotated" : "");
        }
}

TEST(ToolDiagramLabels, LabelsOfOnePointAreOne) {
  struct Case {
    const char* name;
    ThreeCirclesFigure figure;
    std::vector<std::string> texts;  // all of them, in any order
  };
  const Case cases[] = {
      {"uniaxial", Plane(100, 0, 0, 0), {"\u03C31 = 100 = X", "\u03C32 = \u03C33 = 0 = Y", "\u03C4max = 50"}},
      {"biaxial", Plane(80, 20, 0, 0), {"\u03C31 = 80 = X", "\u03C32 = 20 = Y", "\u03C33 = 0", "\u03C4max = 40"}},
      {"equal", Plane(50, 50, 0, 0), {"\u03C31 = \u03C32 = 50 = X = Y", "\u03C33 = 0", "\u03C4max = 25"}},
      // Y is the top of the big circle: named with the greatest shear, its
      // pair kept for the normal stress there.
      {"pure shear",
       Plane(0, 0, 50, 0),
       {"\u03C31 = 50", "\u03C32 = 0", "\u03C33 = -50", "[0,50]", "\u03C4max = 50 = Y", "[0,-50]", "X"}},
      {"hydrostatic", Plane(70, 70, 0, 70), {"\u03C31 = \u03C32 = \u03C33 = 70 = X = Y"}},
      // Apart by a shear that shows: two points.
      {"near but apart",
       Plane(80, 20, 2, 0),
       {"\u03C31 = 80.07", "\u03C32 = 19.93", "\u03C33 = 0", "\u03C4max = 40.03", "[80,-2]", "X", "[20,2]", "Y"}},
  };
  for (const Case& c : cases) {
    auto texts = Texts(DrawThree(c.figure, {360, 280}, "."));
    auto want = c.texts;
    std::sort(texts.begin(), texts.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(texts, want) << c.name;
  }
}

// The big circle and the strain circle: the disc's or the first rim's box.
BoxF CircleBox(const std::vector<DrawCall>& calls, DrawOp op) {
  for (const DrawCall& c : CallsOf(calls, op))
    if (c.w >= 12) return BoxOf(c);
  return {};
}

TEST(ToolDiagramLabels, TheCirclesGrowWithTheImage) {
  // Sizes in growing order, both sides at least as large as the last.
  const Size sizes[] = {{360, 280}, {480, 360}, {700, 450}, {1400, 900}, {1900, 1000}};
  struct Figure {
    const char* name;
    std::vector<DrawCall> (*draw)(Size);
    DrawOp circle;
  };
  const Figure figures[] = {
      {"three circles", [](Size s) { return DrawThree(Plane(100, 60, -48, 0), s, "."); }, DrawOp::kEllipse},
      {"strain circle", [](Size s) { return DrawStrain({500, -100, 200, 0}, s, ".", false); }, DrawOp::kFillEllipse},
  };
  for (const Figure& f : figures) {
    double last = 0;
    for (const Size size : sizes) {
      const BoxF box = CircleBox(f.draw(size), f.circle);
      const std::string where = Where(f.name, size, ".");
      EXPECT_TRUE(box.Within({0, 0, double(size.width), double(size.height)})) << where;
      EXPECT_DOUBLE_EQ(box.Width(), box.Height()) << where;
      EXPECT_GT(box.Width(), last) << where;
      // Most of the smaller side, whatever is kept for the labels.
      EXPECT_GT(box.Width(), 0.6 * std::min(size.width, size.height)) << where;
      last = box.Width();
    }
  }
}

// A label is read as a number: its significant digits, a bounded count of
// them, never seventeen, and never 0 for a value that is not.
TEST(ToolDiagramLabels, NumbersBySignificantDigitsNeverZeroForAValue) {
  const auto longestDigits = [](const std::string& text) {
    std::size_t longest = 0, run = 0;
    for (const char c : text) {
      run = c >= '0' && c <= '9' ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  };
  const Size size{480, 360};
  for (const ThreeCase& c : kThreeCases)
    for (const std::string& text : Texts(DrawThree(c.figure, size, ".")))
      EXPECT_LE(longestDigits(text), 9u) << c.name << ": " << text;
  for (const StrainCase& c : kStrainCases)
    for (const std::string& text : Texts(DrawStrain(c.strain, size, ".", true)))
      EXPECT_LE(longestDigits(text), 9u) << c.name << ": " << text;

  // sigma 3e-9, 1e-9 and 2e-9 (sigma z): the circle is plainly no point.
  const auto tiny = Texts(DrawThree(Plane(1e-9, 3e-9, 0, 2e-9), size, "."));
  std::string all;
  for (const std::string& text : tiny) {
    all += text + "\n";
    EXPECT_FALSE(text.ends_with(" = 0") || text.find("[0,") != std::string::npos) << text;
  }
  for (const char* value : {"3E-9", "2E-9", "1E-9"}) EXPECT_NE(all.find(value), std::string::npos) << value << " in " << all;
  const auto huge = Texts(DrawThree(Plane(1e15, -2e15, 5e14, 0), size, ","));
  all.clear();
  for (const std::string& text : huge) all += text + "\n";
  // 1e15 / 2 - 2e15 / 2 + hypot(1.5e15, 5e14) = 1.08113883e15.
  EXPECT_NE(all.find("1,08114E15"), std::string::npos) << all;
}

}  // namespace
