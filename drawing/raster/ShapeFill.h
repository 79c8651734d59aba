#pragma once

// Filled polygons on premultiplied ARGB pixels by exact area coverage,
// accumulated per cell. Each edge adds, to every cell (pixel) it crosses,
// the signed area of that cell it leaves to its right; a running sum of the
// cells along a row is then the winding of each pixel, weighted by the share
// of it inside the shape, exactly, with no sampling. The colour is blended
// by that share as Qt's raster engine blends its antialiased spans
// (PixelBlend.h).
//
// For the diagrams' few small shapes this costs a fraction of the engine's
// stroker and scanline rasteriser (diagrams_bench: mode 0, the painter
// backend, against mode 3, QPainter's own way throughout). The pixels
// differ from the engine's by a level at some edge pixels, where the two
// round the covered share differently. Curves are flattened as the engine
// flattens them, so a circle comes out as the same polygon.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tq::drawing {

namespace raster {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

using Outline = std::vector<Point>;  // a closed polygon in pixels

// Rows of premultiplied 0xAARRGGBB pixels: width x height of them, each row
// stride pixels after the one before. Nothing outside them is touched.
struct PixelSpan {
  std::span<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  std::uint32_t* Row(int y) const { return pixels.data() + y * stride; }
};

// An affine map of points: (m11·x + m21·y + dx, m12·x + m22·y + dy), in the
// order of terms Qt's QTransform maps with, so a point lands on the same
// bits.
struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  Point Map(Point p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
};

// Fills the outlines with a colour (0xAARRGGBB, not premultiplied) by the
// nonzero rule: an outline inside another that runs the other way cuts a
// hole. Returns false, drawing nothing, for an extent far beyond the pixels
// (over four times their width plus height) or not finite, which a clipping
// rasteriser should take instead.
bool FillOutlines(const PixelSpan& pixels, std::span<const Outline> outlines, std::uint32_t color);

// The polygon's points mapped by t.
Outline MapOutline(const Affine& t, std::span<const Point> points);

// The ellipse inscribed in the box (left, top, width, height), mapped by t,
// as Qt fills one: four cubic curves from the right-hand point,
// counter-clockwise on screen, each halved until its pieces lie within a
// quarter of a pixel of their chords. reversed runs it the other way round.
Outline EllipseOutline(double left, double top, double width, double height, const Affine& t, bool reversed);

}  // namespace raster

}  // namespace tq::drawing
