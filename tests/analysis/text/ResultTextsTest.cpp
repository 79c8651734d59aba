/*
 * Checks the stress results as display text, first row by row and then as a table of caption, tab
 * and value lines. The row test fills the results by hand so that flag and numbers can disagree;
 * the table tests let AnalyseStress fill them first and pass the same inputs on to the table.
 */
#include <gtest/gtest.h>

#include "analysis/text/ResultTexts.h"

using namespace tq::analysis;

namespace {

TEST(ResultTexts, CommaSeparatorAndAnyAngle) {
  StressResults r;
  r.anyAngle = true;
  r.maxNormal = 1.25;
  r.principalAngle = 12.5;  // stale: must not show
  r.maxShearAngle = -3;
  // Rounds to zero, and the text must not keep the minus sign.
  r.rotatedShear = -0.0001;
  const auto texts = ResultTexts(r, ",");
  EXPECT_EQ(texts[kMaxNormalRow], "1,25");
  EXPECT_EQ(texts[kPrincipalAngleRow], "Any Angle");
  EXPECT_EQ(texts[kMaxShearAngleRow], "Any Angle");
  EXPECT_EQ(texts[kRotatedShearRow], "0");
  // Only the flag changes, so the stored angles must now appear.
  r.anyAngle = false;
  EXPECT_EQ(ResultTexts(r, ",")[kPrincipalAngleRow], "12,5");
  EXPECT_EQ(ResultTexts(r, ",")[kMaxShearAngleRow], "-3");
}

}  // namespace

namespace {

// The values of the default state, worked out by hand: centre 80, radius
// sqrt(20^2 + 48^2) = 52, and at 30 degrees X' = 80 + 20 cos 60 - 48 sin 60.
TEST(ResultsTable, CaptionTabValueLinesOfTheInputsThenTheResults) {
  StressResults r;
  // The angle rows follow from half of atan2(-48, 20), which is -33.69 degrees, and 45 degrees
  // more, 11.31.
  AnalyseStress({100, 60, -48, 30}, r);
  EXPECT_EQ(ResultsTable({100, 60, -48, 30}, r, "."),
            "Normal Stress in X Axis\t100\n"
            "Normal Stress in Y Axis\t60\n"
            "Shear Stress (Taoxy)\t-48\n"
            "Rotating Angle (in degree)\t30\n"
            "Max Normal Stress\t132\n"
            "Min Normal Stress\t28\n"
            "Max Shear Stress\t52\n"
            "Average Stress\t80\n"
            "Principal Stress Plane Angle\t-33.69\n"
            "Max Shear Stress Plane Angle\t11.31\n"
            "Normal Stress in X' Axis\t48.431\n"
            "Normal Stress in Y' Axis\t111.569\n"
            "Shear Stress (Taox'y')\t-41.321\n");
}

TEST(ResultsTable, InputsRoundAsTheResultsDoAndTheDegenerateStateReadsAnyAngle) {
  StressResults r;
  // Equal normal stresses without shear leave a circle of radius zero, so no plane is special.
  // 50.00049 drops to 50 at three decimals, while 12.3456 rounds up to 12.346.
  AnalyseStress({50.00049, 50.00049, 0, 12.3456}, r);
  const std::string table = ResultsTable({50.00049, 50.00049, 0, 12.3456}, r, ",");
  EXPECT_NE(table.find("Normal Stress in X Axis\t50\n"), std::string::npos) << table;
  EXPECT_NE(table.find("Rotating Angle (in degree)\t12,346\n"), std::string::npos) << table;
  EXPECT_NE(table.find("Principal Stress Plane Angle\tAny Angle\n"), std::string::npos) << table;
  EXPECT_NE(table.find("Max Shear Stress Plane Angle\tAny Angle\n"), std::string::npos) << table;
}

}  // namespace
