/*
 * Checks how a set of stress results becomes display texts: the decimal separator, the wording
 * when no angle stands out and the rounding of tiny values.
 */
#include <gtest/gtest.h>

#include "ResultTexts.h"

namespace {

TEST(ResultTexts, CommaSeparatorAndAnyAngle) {
  StressResults r;
  r.anyAngle = true;
  r.maxNormal = 1.25;
  r.principalAngle = 12.5;  // stale: must not show
  r.maxShearAngle = -3;
  // Rounds to zero, and must lose its minus sign too.
  r.rotatedShear = -0.0001;
  const auto texts = ResultTexts(r, ",");
  EXPECT_EQ(texts[kMaxNormalRow], "1,25");
  EXPECT_EQ(texts[kPrincipalAngleRow], "Any Angle");
  EXPECT_EQ(texts[kMaxShearAngleRow], "Any Angle");
  EXPECT_EQ(texts[kRotatedShearRow], "0");
  r.anyAngle = false;
  EXPECT_EQ(ResultTexts(r, ",")[kPrincipalAngleRow], "12,5");
  EXPECT_EQ(ResultTexts(r, ",")[kMaxShearAngleRow], "-3");
}

}  // namespace
