#include <gtest/gtest.h>

#include <cmath>

#include "drawing/diagrams/ArrowCap.h"

using namespace tq::drawing;

namespace {

TEST(ArrowCap, TipOnTheEndHeadGrowsWithWidthShaftStopsAtTheHead) {
  for (double w : {3.0, 6.0}) {
    const auto p = ArrowOutline(10, 20, 60, 20, w);
    EXPECT_EQ(p[3].x, 60);  // tip
    EXPECT_EQ(p[3].y, 20);
    EXPECT_EQ(p[0].x, 10);  // flat start, the pen's width across
    EXPECT_NEAR(std::fabs(p[0].y - p[6].y), w, 1e-12);
    EXPECT_NEAR(p[1].x, 60 - kArrowHeadLength * w, 1e-12);  // shaft ends at the head's base
    EXPECT_EQ(p[1].x, p[2].x);
    EXPECT_NEAR(std::fabs(p[2].y - p[4].y), kArrowHeadWidth * w, 1e-12);
  }
  const auto shortLine = ArrowOutline(0, 0, 0, -5, 6);  // shorter than the head
  EXPECT_NEAR(shortLine[1].y, 0, 1e-12);
  EXPECT_EQ(shortLine[3].y, -5);
}

}  // namespace
