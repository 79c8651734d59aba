/*
 * Pins the wording of the text descriptions of the stress element, Mohr's circle and the strain
 * circle. The circle tests first have AnalyseStress fill a StressResults and then pass it on with
 * the same inputs, while the element test describes its element directly. The last argument sets
 * the decimal mark of the printed numbers.
 */
#include <gtest/gtest.h>

#include "drawing/diagrams/Descriptions.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

TEST(Descriptions, MohrCircleNamesCentreRadiusAndThePrintedPairs) {
  const StressInputs in{100, 60, -48, 30};
  StressResults r;
  AnalyseStress(in, r);
  EXPECT_EQ(DescribeMohrCircle(in, r, "."),
            "Mohr's circle: centre 80, radius 52, X at [100,48], Y at [60,-48], X' at [48.43,41.32], "
            "Y' at [111.57,-41.32].");
  // Equal normal stresses without shear give radius 0; r = {} clears the earlier results and
  // passes that same object on to be filled.
  AnalyseStress({5, 5, 0, 0}, r = {});
  EXPECT_NE(DescribeMohrCircle({5, 5, 0, 0}, r, ".").find("radius 0"), std::string::npos);
}

TEST(Descriptions, StressElementSaysWhatTheArrowsShow) {
  EXPECT_EQ(DescribeStressElement({100, -60, 0, 30, "X'", "Y'"}, ","),
            "Stress element turned 30 degrees counter-clockwise: normal stress along X 100 (tension, arrows "
            "pointing away), along Y -60 (compression, arrows pointing in), shear stress 0 (no shear arrows).");
  EXPECT_NE(DescribeStressElement(GivenElement({0, 0, -1.5, 0}), ",").find("-1,5 (right face pushed down)"), std::string::npos);
}

// The rosette's circle of strains, fed with (epsilon x, epsilon y,
// gamma xy / 2): 500, -100, 400/2 microstrain gives centre 200 and radius
// sqrt(300^2 + 200^2).
TEST(Descriptions, StrainCircle) {
  const StressInputs strain{500, -100, 200, 0};
  StressResults r;
  AnalyseStress(strain, r);
  const std::string text = DescribeStrainCircle(strain, r, ".");
  EXPECT_NE(text.find("half the shear strain downward"), std::string::npos) << text;
  // Here the shear input of 200 keeps its sign at X, while the stress circle above prints -48 as
  // 48.
  EXPECT_NE(text.find("centre 200, radius 360.56, X at [500,200], Y at [-100,-200]"), std::string::npos) << text;
  // Equal readings: no circle but its one point, which is X and Y both.
  AnalyseStress({50, 50, 0, 0}, r = {});
  const std::string point = DescribeStrainCircle({50, 50, 0, 0}, r, ".");
  EXPECT_NE(point.find("one point, 50,"), std::string::npos) << point;
  EXPECT_NE(point.find("X and Y"), std::string::npos) << point;
}

}  // namespace
