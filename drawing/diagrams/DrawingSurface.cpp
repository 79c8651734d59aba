// What a surface or an image does when it has no better way of its own.
#include "drawing/diagrams/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/TextExtent.h"

namespace tq::drawing {

namespace {

// The half height of circle's chord at x, or a negative number outside it.
double HalfChord(const CircleF& circle, double x) {
  const double r = circle.diameter * 0.5, c = circle.x + r;
  return r * r - (x - c) * (x - c) >= 0 ? std::sqrt(r * r - (x - c) * (x - c)) : -1.0;
}

}  // namespace

DrawingSurface::~DrawingSurface() = default;

SizeF DrawingSurface::MeasureString(std::string_view text, const Font& font) {
  return EstimatedTextExtent(text, font);
}

// A column a pixel wide at a time, from the outer circle's edge to the first
// hole's and from each hole to the next or the edge.
void DrawingSurface::FillDiscWithHoles(const SolidBrush& brush, const CircleF& outer, std::span<const CircleF> holes) {
  const double left = outer.x, right = outer.x + outer.diameter, middle = outer.y + outer.diameter * 0.5;
  std::vector<std::pair<double, double>> gaps;  // the holes' chords over a column, top to bottom
  for (double column = std::floor(left); column < right; column += 1.0) {
    const double u = column + 0.5;
    const double half = HalfChord(outer, u);
    if (half <= 0) continue;
    gaps.clear();
    for (const CircleF& hole : holes) {
      const double h = HalfChord(hole, u);
      if (h > 0) gaps.emplace_back(hole.y + hole.diameter * 0.5 - h, hole.y + hole.diameter * 0.5 + h);
    }
    std::sort(gaps.begin(), gaps.end());
    double top = middle - half;
    const auto run = [&](double from, double to) {
      if (to > from) FillRectangle(brush, static_cast<float>(column), static_cast<float>(from), 1.0f, static_cast<float>(to - from));
    };
    for (const auto& [gapTop, gapBottom] : gaps) {
      run(top, gapTop);
      top = std::max(top, gapBottom);
    }
    run(top, middle + half);
  }
}

// A row a pixel high at a time, filled between the crossings of its centre
// line where the winding is not zero.
void DrawingSurface::FillPolygon(const SolidBrush& brush, std::span<const PointF> points) {
  if (points.size() < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (const PointF& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<std::pair<double, int>> crossings;  // x, winding step
  for (double row = std::floor(top); row < bottom; row += 1.0) {
    const double v = row + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const PointF& a = points[i];
      const PointF& b = points[(i + 1) % points.size()];
      if ((a.y <= v) == (b.y <= v)) continue;
      crossings.emplace_back(a.x + (v - a.y) / (b.y - a.y) * (b.x - a.x), b.y > a.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      if (winding != 0 && crossings[i + 1].first > crossings[i].first)
        FillRectangle(brush, static_cast<float>(crossings[i].first), static_cast<float>(row),
                      static_cast<float>(crossings[i + 1].first - crossings[i].first), 1.0f);
    }
  }
}

DiagramImage::~DiagramImage() = default;

std::unique_ptr<DrawingSurface> DiagramImage::ClearWithGrid() {
  ClearImage(*this);
  auto surface = OpenSurface();
  DrawBackgroundGrid(*surface, Width(), Height());
  return surface;
}

}  // namespace tq::drawing
