#include "drawing/raster/ShapeFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "drawing/raster/PixelBlend.h"

namespace tq::drawing {

namespace raster {
namespace {

// Signed area contributions per cell, kept all zero between fills: the sum
// over a row that reads them also clears them. One for the program: shapes
// are filled on the GUI thread only.
std::vector<float> gCells;

// The stretches of cells of one row that edges touched. Between them the
// winding stays as it is, so a stretch between two is one run of one
// coverage. A convex shape touches two stretches of a row, a ring four;
// more than fit are joined into the last.
struct Touched {
  struct Stretch {
    int first, last;
  };
  std::array<Stretch, 8> stretches;
  int count = 0;

  void Add(int first, int last) {
    if (count > 0) {
      Stretch& previous = stretches[count - 1];
      if (first <= previous.last + 1 && last >= previous.first - 1) {
        previous = {std::min(previous.first, first), std::max(previous.last, last)};
        return;
      }
    }
    if (count == static_cast<int>(stretches.size())) {
      Stretch& joined = stretches[count - 1];
      joined = {std::min(joined.first, first), std::max(joined.last, last)};
      return;
    }
    stretches[count++] = {first, last};
  }

  // In order along the row, overlapping ones joined. By insertion: there
  // are two in most rows, and never more than eight.
  void Sort() {
    for (int i = 1; i < count; ++i) {
      const Stretch moving = stretches[i];
      int j = i;
      for (; j > 0 && stretches[j - 1].first > moving.first; --j) stretches[j] = stretches[j - 1];
      stretches[j] = moving;
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      if (kept > 0 && stretches[i].first <= stretches[kept - 1].last + 1)
        stretches[kept - 1].last = std::max(stretches[kept - 1].last, stretches[i].last);
      else
        stretches[kept++] = stretches[i];
    }
    count = kept;
  }
};
std::vector<Touched> gRows;  // one for the program, as gCells

// Floor and ceiling of a cell coordinate, which is never negative.
int Floor(double v) { return static_cast<int>(v); }
int Ceil(double v) {
  const int i = static_cast<int>(v);
  return i < v ? i + 1 : i;
}

// Adds the edge from p to q (cell coordinates) to the cells: each cell it
// crosses gets the share of the pixel the edge leaves to its right, signed
// by its direction, so a running sum along a row gives the winding.
void AddEdge(float* cells, Touched* rows, std::ptrdiff_t stride, Point p, Point q) {
  if (p.y == q.y) return;
  const double dir = p.y < q.y ? 1.0 : -1.0;
  if (p.y > q.y) std::swap(p, q);
  const double dxdy = (q.x - p.x) / (q.y - p.y);
  double x = p.x;
  const int yEnd = Ceil(q.y);
  for (int y = Floor(p.y); y < yEnd; ++y) {
    float* row = cells + static_cast<std::ptrdiff_t>(y) * stride;
    const double dy = std::min(y + 1.0, q.y) - std::max<double>(y, p.y);
    const double xNext = x + dxdy * dy;
    const double d = dy * dir;
    const double x0 = std::min(x, xNext), x1 = std::max(x, xNext);
    const int x0i = Floor(x0), x1i = Ceil(x1);
    const double x0Floor = x0i, x1Ceil = x1i;
    rows[y].Add(x0i, x1i);
    if (x1i <= x0i + 1) {
      const double middle = 0.5 * (x + xNext) - x0Floor;
      row[x0i] += static_cast<float>(d - d * middle);
      row[x0i + 1] += static_cast<float>(d * middle);
    } else {
      const double s = 1.0 / (x1 - x0);
      const double x0f = x0 - x0Floor;
      const double first = 0.5 * s * (1 - x0f) * (1 - x0f);
      const double x1f = x1 - x1Ceil + 1;
      const double last = 0.5 * s * x1f * x1f;
      row[x0i] += static_cast<float>(d * first);
      if (x1i == x0i + 2) {
        row[x0i + 1] += static_cast<float>(d * (1 - first - last));
      } else {
        const double second = s * (1.5 - x0f);
        row[x0i + 1] += static_cast<float>(d * (second - first));
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += static_cast<float>(d * s);
        const double beforeLast = second + (x1i - x0i - 3) * s;
        row[x1i - 1] += static_cast<float>(d * (1 - beforeLast - last));
      }
      row[x1i] += static_cast<float>(d * last);
    }
    x = xNext;
  }
}

// The cubic from p0 to p3 as line points after p0: halved until each piece
// is flat, its two inner control points together less than a quarter of a
// device pixel off its chord (a chord shorter than a pixel counts as one
// pixel long), or until nine halvings. That is the flatness the raster
// engine fills curves with, so a circle comes out as the same polygon.
void AppendCubic(Outline& out, Point p0, Point p1, Point p2, Point p3, int depth = 9) {
  const Point chord{p3.x - p0.x, p3.y - p0.y};
  double length = std::fabs(chord.x) + std::fabs(chord.y);
  double off;
  if (length > 1.0) {
    auto cross = [&](Point p) { return std::fabs(chord.x * (p0.y - p.y) - chord.y * (p0.x - p.x)); };
    off = cross(p1) + cross(p2);
  } else {
    off = std::fabs(p0.x - p1.x) + std::fabs(p0.y - p1.y) + std::fabs(p0.x - p2.x) + std::fabs(p0.y - p2.y);
    length = 1.0;
  }
  if (off < 0.25 * length || depth == 0) {
    out.push_back(p3);
    return;
  }
  // de Casteljau at the middle.
  auto half = [](Point u, Point v) { return Point{(u.x + v.x) / 2, (u.y + v.y) / 2}; };
  const Point a = half(p0, p1), b = half(p1, p2), c = half(p2, p3);
  const Point ab = half(a, b), bc = half(b, c), middle = half(ab, bc);
  AppendCubic(out, p0, a, ab, middle, depth - 1);
  AppendCubic(out, middle, bc, c, p3, depth - 1);
}

}  // namespace

Outline MapOutline(const Affine& t, std::span<const Point> points) {
  Outline out;
  out.reserve(points.size());
  for (const Point& p : points) out.push_back(t.Map(p));
  return out;
}

Outline EllipseOutline(double left, double top, double width, double height, const Affine& t, bool reversed) {
  // Qt's bezier constant for a quarter circle.
  constexpr double kKappa = 0.5522847498;
  const double cx = left + width / 2, cy = top + height / 2;
  const double rx = width / 2, ry = height / 2;
  const double kx = rx * kKappa, ky = ry * kKappa;
  const std::array<Point, 13> c = {{{cx + rx, cy},
                                    {cx + rx, cy - ky},
                                    {cx + kx, cy - ry},
                                    {cx, cy - ry},
                                    {cx - kx, cy - ry},
                                    {cx - rx, cy - ky},
                                    {cx - rx, cy},
                                    {cx - rx, cy + ky},
                                    {cx - kx, cy + ry},
                                    {cx, cy + ry},
                                    {cx + kx, cy + ry},
                                    {cx + rx, cy + ky},
                                    {cx + rx, cy}}};
  // Room for the points at once: a quarter of radius r in device pixels
  // flattens to under 3.7 sqrt(r) pieces.
  const double deviceRadius = std::max(rx, ry) * std::sqrt(std::fabs(t.m11 * t.m22 - t.m12 * t.m21));
  Outline out;
  if (std::isfinite(deviceRadius)) out.reserve(static_cast<std::size_t>(std::min(15 * std::sqrt(deviceRadius), 2048.0)) + 5);
  out.push_back(t.Map(c[0]));
  for (int q = 0; q < 4; ++q)
    AppendCubic(out, t.Map(c[3 * q]), t.Map(c[3 * q + 1]), t.Map(c[3 * q + 2]), t.Map(c[3 * q + 3]));
  if (reversed) std::reverse(out.begin(), out.end());
  return out;
}

bool FillOutlines(const PixelSpan& pixels, std::span<const Outline> outlines, std::uint32_t color) {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Outline& outline : outlines)
    for (const Point& p : outline) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  if (!(minX <= maxX && minY <= maxY)) return true;  // nothing to fill
  // Only shapes about the pixels' size: anything larger (or not finite)
  // is left to a rasteriser that clips.
  const double limit = 4.0 * (pixels.width + pixels.height);
  if (!(minX > -limit && minY > -limit && maxX < limit && maxY < limit)) return false;
  const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
  const std::ptrdiff_t stride = static_cast<int>(std::ceil(maxX)) - left + 2;
  const int rows = static_cast<int>(std::ceil(maxY)) - top;
  const auto needed = static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows);
  if (gCells.size() < needed) gCells.resize(needed, 0.0f);
  if (gRows.size() < static_cast<std::size_t>(rows)) gRows.resize(rows);
  float* cells = gCells.data();
  for (const Outline& outline : outlines)
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Point p = outline[i], q = outline[(i + 1) % outline.size()];
      AddEdge(cells, gRows.data(), stride, {p.x - left, p.y - top}, {q.x - left, q.y - top});
    }

  const std::uint32_t source = Premultiplied(color);
  // Cells [from, to) of a row lie on the pixels.
  const int from = std::max(0, -left);
  const int to = static_cast<int>(std::min<std::ptrdiff_t>(stride, pixels.width - left));
  for (int y = 0; y < rows; ++y) {
    float* row = cells + static_cast<std::ptrdiff_t>(y) * stride;
    Touched& touched = gRows[y];
    touched.Sort();
    const int pixelY = top + y;
    std::uint32_t* line = pixelY >= 0 && pixelY < pixels.height ? pixels.Row(pixelY) : nullptr;
    auto lay = [&](int first, int end, float winding) {
      const auto coverage = static_cast<std::uint32_t>(std::min(1.0f, std::fabs(winding)) * 255.0f + 0.5f);
      const int runFrom = std::max(first, from), runTo = std::min(end, to);
      if (line == nullptr || coverage == 0 || runFrom >= runTo) return;
      if (runTo - runFrom == 1)
        LayOver(line[left + runFrom], Covered(source, coverage));
      else
        LayOverRun(line + (left + runFrom), runTo - runFrom, Covered(source, coverage));
    };
    float winding = 0;
    for (int i = 0; i < touched.count; ++i) {
      const Touched::Stretch stretch = touched.stretches[i];
      if (i > 0) lay(touched.stretches[i - 1].last + 1, stretch.first, winding);
      for (int x = stretch.first; x <= stretch.last; ++x) {
        winding += row[x];
        row[x] = 0;
        lay(x, x + 1, winding);
      }
    }
    touched.count = 0;
  }
  return true;
}

}  // namespace raster

}  // namespace tq::drawing
