// Blending one colour at a coverage, checked against sums done by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/raster/PixelBlend.h"

using namespace tq::drawing;

namespace {

using raster::ByteMul;
using raster::Covered;
using raster::LayOver;
using raster::LayOverRun;
using raster::Premultiplied;

TEST(PixelBlend, PremultipliedWeighsEachColourByTheAlpha) {
  struct Case {
    const char* name;
    std::uint32_t argb, want;
  };
  const Case cases[] = {
      {"opaque stays as it is", 0xFF123456, 0xFF123456},
      {"transparent loses its colour", 0x00FFFFFF, 0x00000000},
      // 255 * 128 / 255 = 128.
      {"half-transparent red", 0x80FF0000, 0x80800000},
      // 100 * 50 / 255 = 19.6, rounded to 20: the grid's grey.
      {"the grid's grey", 0x32646464, 0x32141414},
      // 250 * 120 / 255 = 117.6 -> 118; 100 * 120 / 255 = 47.06 -> 47.
      {"the rim's violet", 0x786400FA, 0x782F0076},
  };
  for (const Case& c : cases) EXPECT_EQ(Premultiplied(c.argb), c.want) << c.name;
}

TEST(PixelBlend, ByteMulIsRoundedOnEveryByte) {
  EXPECT_EQ(ByteMul(0xFFFFFFFF, 64), 0x40404040u) << "255 * a / 255 is a";
  EXPECT_EQ(ByteMul(0x01020304, 255), 0x01020304u) << "times 255 / 255 is the same";
  EXPECT_EQ(ByteMul(0xFF808001, 0), 0u);
  // 128 * 128 / 255 = 64.25 -> 64; 1 * 128 / 255 = 0.5 -> 1 (ties go up).
  EXPECT_EQ(ByteMul(0x80800101, 128), 0x40400101u);
}

TEST(PixelBlend, LayOverIsSourceOverAtTheCoverage) {
  struct Case {
    const char* name;
    std::uint32_t pixel, premultipliedSource, coverage, want;
  };
  const Case cases[] = {
      {"opaque at full coverage replaces", 0xFF00FF00, 0xFF0000FF, 255, 0xFF0000FF},
      {"nothing covered keeps the pixel", 0xFF00FF00, 0xFF0000FF, 0, 0xFF00FF00},
      // Half red over white: red 128 + 255 * 127 / 255 = 255; green and
      // blue 0 + 127.
      {"half red over white", 0xFFFFFFFF, 0x80800000, 255, 0xFFFF7F7F},
      // Opaque black at a quarter: the source weighs 64 of 255, the white
      // keeps 191 of 255.
      {"black at a quarter over white", 0xFFFFFFFF, 0xFF000000, 64, 0xFFBFBFBF},
      // Opaque white onto nothing: each byte is the coverage.
      {"white onto transparent", 0x00000000, 0xFFFFFFFF, 191, 0xBFBFBFBF},
  };
  for (const Case& c : cases) {
    std::uint32_t pixel = c.pixel;
    LayOver(pixel, Covered(c.premultipliedSource, c.coverage));
    EXPECT_EQ(pixel, c.want) << c.name;
  }
}

// The run lays four pixels at a time where it can: every length, from none
// to past two blocks of four, gives each pixel what one LayOver gives it,
// and leaves the pixel after the run alone.
TEST(PixelBlend, ARunOfAnyLengthBlendsEachPixelAsOneDoes) {
  const std::array<std::uint32_t, 5> grounds = {0xFFFFFFFF, 0x00000000, 0xFF203040, 0x80402010, 0xFFEBEBEB};
  for (std::uint32_t covered :
       {Covered(Premultiplied(0x78F00078), 200), Covered(0xFF0000FF, 255), Covered(Premultiplied(0x32646464), 90)}) {
    for (int count = 0; count <= 11; ++count) {
      std::vector<std::uint32_t> run(count + 1), one(count + 1);
      for (int i = 0; i <= count; ++i) run[i] = one[i] = grounds[i % grounds.size()];
      LayOverRun(run.data(), count, covered);
      for (int i = 0; i < count; ++i) LayOver(one[i], covered);
      EXPECT_EQ(run, one) << count << " pixels of " << std::hex << covered;
    }
  }
}

}  // namespace
