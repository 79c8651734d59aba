// Shapes filled on a few pixels against the share of each pixel they cover,
// worked out by hand for the simple ones and, for turned ones, by clipping
// the polygon to each pixel's square and taking the clipped area (a method
// of its own, not the per-cell accumulation under test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/raster/ShapeFill.h"

using namespace tq::drawing;

namespace {

using raster::Affine;
using raster::Outline;
using raster::Point;

constexpr std::uint32_t kCanary = 0x5A5A5A5A;

// A width x height span with a frame of canary pixels all round it, inside
// a larger buffer: what the fill writes outside the span shows.
class Pixels {
 public:
  Pixels(int width, int height, std::uint32_t ground = 0)
      : width_(width), height_(height), buffer_((height + 2) * Stride(), kCanary) {
    for (int y = 0; y < height; ++y) std::fill_n(Row(y), width, ground);
  }
  raster::PixelSpan Span() {
    return {std::span(Row(0), static_cast<std::size_t>((height_ - 1) * Stride() + width_)), width_, height_, Stride()};
  }
  std::uint32_t At(int x, int y) const { return buffer_[(y + 1) * Stride() + x + 1]; }
  bool FrameUntouched() const {
    for (int y = -1; y <= height_; ++y)
      for (int x = -1; x <= width_ + 1; ++x) {
        const bool inside = y >= 0 && y < height_ && x >= 0 && x < width_;
        if (!inside && buffer_[(y + 1) * Stride() + x + 1] != kCanary) return false;
      }
    return true;
  }

 private:
  std::ptrdiff_t Stride() const { return width_ + 3; }
  std::uint32_t* Row(int y) { return buffer_.data() + (y + 1) * Stride() + 1; }
  int width_, height_;
  std::vector<std::uint32_t> buffer_;
};

// Opaque white on transparent pixels: each pixel's alpha is its coverage
// level, 0 to 255.
std::vector<int> CoverageLevels(const std::vector<Outline>& outlines, int width, int height, bool* frameUntouched) {
  Pixels pixels(width, height);
  EXPECT_TRUE(raster::FillOutlines(pixels.Span(), outlines, 0xFFFFFFFF));
  std::vector<int> levels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) levels.push_back(static_cast<int>(pixels.At(x, y) >> 24));
  *frameUntouched = pixels.FrameUntouched();
  return levels;
}

int Level(double share) { return static_cast<int>(std::min(1.0, std::fabs(share)) * 255 + 0.5); }

// The signed area of the outline within the square [x, x+1] x [y, y+1]:
// the outline clipped to each of the square's four sides in turn
// (Sutherland-Hodgman), then the shoelace sum.
double ClippedArea(const Outline& outline, int px, int py) {
  std::vector<Point> poly(outline.begin(), outline.end());
  auto clip = [&](auto inside, auto cross) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Point a = poly[i], b = poly[(i + 1) % poly.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    poly = out;
  };
  auto atX = [](double x) {
    return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](double y) {
    return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  clip([&](Point p) { return p.x >= px; }, atX(px));
  clip([&](Point p) { return p.x <= px + 1; }, atX(px + 1));
  clip([&](Point p) { return p.y >= py; }, atY(py));
  clip([&](Point p) { return p.y <= py + 1; }, atY(py + 1));
  double twice = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Point a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

std::vector<int> ReferenceLevels(const std::vector<Outline>& outlines, int width, int height) {
  std::vector<int> levels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double share = 0;
      for (const Outline& outline : outlines) share += ClippedArea(outline, x, y);
      levels.push_back(Level(share));
    }
  return levels;
}

// Shares of each pixel, a row a line, as levels.
std::vector<int> Levels(std::initializer_list<double> shares) {
  std::vector<int> levels;
  for (double share : shares) levels.push_back(Level(share));
  return levels;
}

std::string Picture(const std::vector<int>& levels, int width) {
  std::ostringstream out;
  for (std::size_t i = 0; i < levels.size(); ++i) out << (i % width == 0 ? "\n" : " ") << levels[i];
  return out.str();
}

Outline Rectangle(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Outline Reversed(Outline outline) {
  std::reverse(outline.begin(), outline.end());
  return outline;
}

// A square of the given side about (cx, cy), turned by degrees.
Outline TurnedSquare(double cx, double cy, double side, double degrees) {
  const double a = degrees * std::numbers::pi / 180, h = side / 2;
  Outline out;
  for (Point corner : {Point{-h, -h}, Point{h, -h}, Point{h, h}, Point{-h, h}})
    out.push_back({cx + corner.x * std::cos(a) - corner.y * std::sin(a), cy + corner.x * std::sin(a) + corner.y * std::cos(a)});
  return out;
}

struct Shape {
  const char* name;
  int width, height;
  std::vector<Outline> outlines;
  std::vector<int> want;  // empty: the clipped areas
};

TEST(ShapeFill, EachPixelGetsTheShareOfItTheShapeCovers) {
  const Shape shapes[] = {
      {"square on whole pixels", 4, 4, {Rectangle(1, 1, 3, 3)},
       Levels({0, 0, 0, 0,  0, 1, 1, 0,  0, 1, 1, 0,  0, 0, 0, 0})},
      {"square on half pixels: halves along the sides, quarters in the corners", 4, 4, {Rectangle(0.5, 0.5, 2.5, 2.5)},
       Levels({.25, .5, .25, 0,  .5, 1, .5, 0,  .25, .5, .25, 0,  0, 0, 0, 0})},
      {"square turned 45 degrees: its sides halve the pixels they cross", 4, 4,
       {{{2, 0}, {4, 2}, {2, 4}, {0, 2}}},
       Levels({0, .5, .5, 0,  .5, 1, 1, .5,  .5, 1, 1, .5,  0, .5, .5, 0})},
      {"square of side 5 turned by atan(3/4), corners on whole pixels", 8, 8, {{{3, 0}, {7, 3}, {4, 7}, {0, 4}}}, {}},
      {"square turned 30 degrees about a point off the pixel grid", 9, 9, {TurnedSquare(4.3, 4.6, 5.5, 30)}, {}},
      {"square turned -10 degrees, run the other way round", 9, 9, {Reversed(TurnedSquare(4.5, 4.5, 6, -10))}, {}},
      {"ring: a square with a square hole running the other way", 6, 6,
       {Rectangle(0, 0, 6, 6), Reversed(Rectangle(2, 2, 4, 4))},
       Levels({1, 1, 1, 1, 1, 1,  1, 1, 1, 1, 1, 1,  1, 1, 0, 0, 1, 1,  1, 1, 0, 0, 1, 1,  1, 1, 1, 1, 1, 1,
               1, 1, 1, 1, 1, 1})},
      {"a square inside another running the same way fills, not cuts", 6, 6,
       {Rectangle(0, 0, 6, 6), Rectangle(2, 2, 4, 4)}, Levels(std::initializer_list<double>(
           {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}))},
      {"ring between two circles off the pixel grid", 13, 13,
       {raster::EllipseOutline(0.7, 0.4, 11.6, 11.6, Affine{}, false),
        raster::EllipseOutline(3.2, 2.9, 6.6, 6.6, Affine{}, true)}, {}},
      {"thin line: a quarter pixel thick along a row", 6, 4, {Rectangle(1, 2, 5, 2.25)},
       Levels({0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0,  0, .25, .25, .25, .25, 0,  0, 0, 0, 0, 0, 0})},
      {"thin line: a fifth of a pixel thick, slanting", 10, 6, {{{0.5, 1.0}, {9.5, 4.0}, {9.5, 4.2}, {0.5, 1.2}}}, {}},
      {"partly outside, over the top left corner", 4, 4, {Rectangle(-1.5, -1.5, 1.5, 1.5)},
       Levels({1, .5, 0, 0,  .5, .25, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0})},
      {"partly outside, turned, over the bottom right corner", 6, 5, {TurnedSquare(5.2, 4.1, 4, 20)}, {}},
      {"more pieces in a row than the pixels' runs are kept for", 24, 2,
       {Rectangle(0.5, 0, 1.5, 1), Rectangle(2.5, 0, 3.5, 1), Rectangle(4.5, 0, 5.5, 1), Rectangle(6.5, 0, 7.5, 1),
        Rectangle(8.5, 0, 9.5, 1), Rectangle(10.5, 0, 11.5, 1), Rectangle(12.5, 0, 13.5, 1),
        Rectangle(14.5, 0, 15.5, 1), Rectangle(16.5, 0, 17.5, 1), Rectangle(18.5, 0, 19.5, 1),
        Rectangle(20.5, 0.5, 22, 2)},
       {}},
  };
  for (const Shape& shape : shapes) {
    bool frameUntouched = false;
    const std::vector<int> got = CoverageLevels(shape.outlines, shape.width, shape.height, &frameUntouched);
    EXPECT_TRUE(frameUntouched) << shape.name << ": wrote outside the pixels";
    if (!shape.want.empty()) {
      EXPECT_EQ(got, shape.want) << shape.name << ":" << Picture(got, shape.width) << "\nwant" << Picture(shape.want, shape.width);
      // The clipped areas agree with the hand-worked shares.
      EXPECT_EQ(ReferenceLevels(shape.outlines, shape.width, shape.height), shape.want) << shape.name;
    } else {
      // The two sums round their last bits differently: a level at most.
      const std::vector<int> want = ReferenceLevels(shape.outlines, shape.width, shape.height);
      int worst = 0;
      for (std::size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i]));
      EXPECT_LE(worst, 1) << shape.name << ":" << Picture(got, shape.width) << "\nwant" << Picture(want, shape.width);
    }
  }
}

TEST(ShapeFill, TheColourIsLaidOverWhatIsThereByItsAlpha) {
  Pixels pixels(4, 2, 0xFFFFFFFF);
  ASSERT_TRUE(raster::FillOutlines(pixels.Span(), std::vector<Outline>{Rectangle(0, 0, 2, 1), Rectangle(2, 1, 4, 1.5)},
                                   0x80FF0000));
  // Half red over white, fully covered: red 128 + 127, green and blue 127.
  EXPECT_EQ(pixels.At(0, 0), 0xFFFF7F7Fu);
  EXPECT_EQ(pixels.At(1, 0), 0xFFFF7F7Fu);
  EXPECT_EQ(pixels.At(2, 0), 0xFFFFFFFFu);
  // Half covered: the premultiplied red 0x80800000 weighed by 128 of 255 is
  // 0x40400000, over white kept by 191: 0xFFFFBFBF.
  EXPECT_EQ(pixels.At(3, 1), 0xFFFFBFBFu);
}

TEST(ShapeFill, ShapesOffThePixelsDrawNothingAndFarOnesAreLeftToAClippingRasteriser) {
  struct Case {
    const char* name;
    Outline outline;
    bool filled;
  };
  const Case cases[] = {
      {"wholly beside the pixels", Rectangle(10, 1, 14, 3), true},
      {"wholly above them", Rectangle(1, -6, 3, -2), true},
      {"far beyond them", Rectangle(-500, -500, 900, 900), false},
      {"not finite", Rectangle(1, 1, INFINITY, 3), false},
      {"no area", Outline{{1, 1}, {3, 1}, {3, 1}}, true},
  };
  for (const Case& c : cases) {
    Pixels pixels(4, 4);
    EXPECT_EQ(raster::FillOutlines(pixels.Span(), std::vector<Outline>{c.outline}, 0xFF000000), c.filled) << c.name;
    bool clean = pixels.FrameUntouched();
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) clean = clean && pixels.At(x, y) == 0;
    EXPECT_TRUE(clean) << c.name;
  }
}

// The circle as Qt fills it: its points on the circle (a cubic's own
// error, under three parts in ten thousand), and no chord more than a
// quarter of a pixel inside it; counter-clockwise on screen.
TEST(ShapeFill, AnEllipseIsFlattenedOntoItsCurve) {
  for (double radius : {2.0, 12.5, 80.0}) {
    const Outline circle = raster::EllipseOutline(10 - radius, 20 - radius, 2 * radius, 2 * radius, Affine{}, false);
    double twice = 0;
    for (std::size_t i = 0; i < circle.size(); ++i) {
      const Point a = circle[i], b = circle[(i + 1) % circle.size()];
      EXPECT_NEAR(std::hypot(a.x - 10, a.y - 20), radius, radius * 3e-4) << radius;
      EXPECT_LE(radius - std::hypot((a.x + b.x) / 2 - 10, (a.y + b.y) / 2 - 20), 0.25) << radius;
      twice += a.x * b.y - b.x * a.y;
    }
    // y points down, so counter-clockwise on screen sums negative.
    EXPECT_LT(twice, 0) << radius;
  }
  // Mapped: turned a quarter round and moved, the first point (the right-hand
  // one) lands below the centre.
  const Affine turnAndMove{0, 1, -1, 0, 100, 50};
  EXPECT_NEAR(raster::EllipseOutline(-4, -4, 8, 8, turnAndMove, false).front().x, 100, 1e-12);
  EXPECT_NEAR(raster::EllipseOutline(-4, -4, 8, 8, turnAndMove, false).front().y, 54, 1e-12);
}

}  // namespace
