#include "drawing/diagrams/LabelPlacer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace tq::drawing {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGap = 2.0;           // between a label and its marker, another label or the image's edge
constexpr double kMarkerEdge = 1.5;    // a marker's outline beyond its radius, and a little room
constexpr double kRingStep = 12.0;     // how much farther out each ring of places lies
constexpr int kRings = 12;             // the nearest and eleven with a leader
constexpr double kCrossingCost = 1.25;  // rings a crossed line is worth: a leader before a label over a rim
constexpr double kRimReach = 1.5;      // half a rim's pen
constexpr Argb kLeader = 0xB4505050;

double Overlap(const BoxF& a, const BoxF& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0.0;
}

BoxF Grown(const BoxF& box, double by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

// Whether the segment passes through the box (Liang-Barsky clipping).
bool SegmentMeetsBox(PointF a, PointF b, const BoxF& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// Whether the rim of the circle runs through the box: some of the box lies
// nearer the centre than the rim and some farther.
bool RimMeetsBox(PointF c, double r, const BoxF& box) {
  const double nx = std::clamp(c.x, box.left, box.right) - c.x, ny = std::clamp(c.y, box.top, box.bottom) - c.y;
  const double fx = std::max(std::fabs(box.left - c.x), std::fabs(box.right - c.x));
  const double fy = std::max(std::fabs(box.top - c.y), std::fabs(box.bottom - c.y));
  return std::hypot(nx, ny) < r + kRimReach && std::hypot(fx, fy) > r - kRimReach;
}

PointF NearestOnBox(PointF p, const BoxF& box) {
  return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

}  // namespace

bool BoxF::Overlaps(const BoxF& other) const { return Overlap(*this, other) > 0; }

bool BoxF::Within(const BoxF& outer) const {
  return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
}

struct LabelPlacer::Candidate {
  BoxF box;
  int ring = 0;
  double cost = 0;
};

LabelPlacer::LabelPlacer(DrawingSurface& surface, Font font, int width, int height)
    : surface_(surface), font_(std::move(font)), image_{0, 0, static_cast<double>(width), static_cast<double>(height)} {}

void LabelPlacer::KeepClearOfMarker(PointF c, double radius) {
  const double reach = radius + 1.0;  // with its outline's pen
  KeepClear({c.x - reach, c.y - reach, c.x + reach, c.y + reach});
}

void LabelPlacer::KeepClear(const BoxF& box) { kept_.push_back(box); }

void LabelPlacer::KeepClearOfSegment(PointF from, PointF to, double halfWidth) {
  keptSegments_.push_back({from, to, halfWidth});
}

void LabelPlacer::AvoidCircle(PointF centre, double radius) { circles_.push_back({centre, radius}); }

void LabelPlacer::AvoidSegment(PointF from, PointF to) { segments_.push_back({from, to, 0.0}); }

SizeF LabelPlacer::Measure(const Label& label) const {
  SizeF size;
  for (const LabelLine& line : label.lines) {
    const SizeF s = Measure(line.text);
    size.width = std::max(size.width, s.width);
    size.height += s.height;
  }
  return size;
}

SizeF LabelPlacer::Measure(std::string_view line) const {
  // A few texts a diagram: a list searched from the end finds the label
  // just measured first.
  for (auto at = measured_.rbegin(); at != measured_.rend(); ++at)
    if (at->first == line) return at->second;
  const SizeF size = surface_.MeasureString(line, font_);
  measured_.emplace_back(std::string(line), size);
  return size;
}

int LabelPlacer::Crossings(const BoxF& box) const {
  int n = 0;
  for (const Circle& c : circles_) n += RimMeetsBox(c.centre, c.radius, box) ? 1 : 0;
  for (const Segment& s : segments_) n += SegmentMeetsBox(s.from, s.to, box) ? 1 : 0;
  return n;
}

// A leader that ran under another label or across another marker would
// lead the eye astray; the boxes about its own point it leaves.
bool LabelPlacer::LeaderClear(PointF from, const BoxF& box) const {
  const PointF to = NearestOnBox(from, box);
  for (const BoxF& k : kept_) {
    const bool aroundPoint = from.x >= k.left && from.x <= k.right && from.y >= k.top && from.y <= k.bottom;
    if (!aroundPoint && SegmentMeetsBox(from, to, k)) return false;
  }
  return true;
}

double LabelPlacer::Covered(const BoxF& box) const {
  double area = 0;
  for (const BoxF& k : kept_) area += Overlap(Grown(box, kGap), k);
  // A line kept clear counts as a strip across the box.
  for (const Segment& s : keptSegments_)
    if (SegmentMeetsBox(s.from, s.to, Grown(box, kGap + s.halfWidth))) area += (2 * s.halfWidth + 1) * box.Width();
  return area;
}

PlacedLabel LabelPlacer::Place(const Label& label) {
  const SizeF size = Measure(label);
  const PointF a = label.anchor;
  const BoxF inside = Grown(image_, -kGap);
  const double toward = std::atan2(label.toward.y, label.toward.x);

  // The compass points put a label beside, above or below the point or off
  // its corner, and the directions between them slide it partway along a
  // side: sixteen, nearest the preferred direction first, of a tie the
  // lesser angle (counter-clockwise on screen, y down) first.
  constexpr int kDirections = 16;
  struct Direction {
    double angle, off;  // off the preferred direction, either way round
  };
  std::array<Direction, kDirections> directions;
  for (int i = 0; i < kDirections; ++i) {
    const double angle = -kPi + 2 * kPi * i / kDirections;
    directions[i] = {angle, std::fabs(std::remainder(angle - toward, 2 * kPi))};
  }
  std::stable_sort(directions.begin(), directions.end(),
                   [](const Direction& u, const Direction& v) { return u.off < v.off - 1e-9; });

  // Each place stands off the square of half side `reach` about the point
  // in its direction pushed out to that square, so that on at least one
  // axis the label lies wholly beyond the square.
  std::vector<Candidate> tried;
  std::optional<Candidate> best;
  for (int ring = 0; ring < kRings; ++ring) {
    // A place farther out costs at least its ring: none beats this one.
    if (best && best->cost <= ring) break;
    const double reach = label.clearance + kMarkerEdge + kGap + ring * kRingStep;
    for (const Direction& direction : directions) {
      const double ux = std::cos(direction.angle), uy = std::sin(direction.angle);
      const double m = std::max(std::fabs(ux), std::fabs(uy));
      const double sx = std::fabs(ux) < 1e-9 ? 0 : ux / m, sy = std::fabs(uy) < 1e-9 ? 0 : uy / m;
      const double cx = a.x + sx * (size.width * 0.5 + reach), cy = a.y + sy * (size.height * 0.5 + reach);
      Candidate c{{cx - size.width * 0.5, cy - size.height * 0.5, cx + size.width * 0.5, cy + size.height * 0.5}, ring, 0};
      tried.push_back(c);
      if (!c.box.Within(inside) || Covered(c.box) > 0 || (ring > 0 && !LeaderClear(a, c.box))) continue;
      c.cost = ring + kCrossingCost * Crossings(c.box);
      if (!best || c.cost < best->cost) best = c;
      if (best->cost <= ring) break;  // free and clear of the lines: the first such wins
    }
  }
  if (!best) {
    // Nothing free: the place inside the image that covers least.
    double least = std::numeric_limits<double>::infinity();
    for (const Candidate& c : tried) {
      if (!c.box.Within(inside)) continue;
      const double covered = Covered(c.box);
      if (covered < least) least = covered, best = c;
    }
  }
  if (!best) {
    // Wider or taller than any place inside: the nearest place, pushed in.
    Candidate c = tried.front();
    BoxF& b = c.box;
    const double dx = std::max(inside.left - b.left, std::min(0.0, inside.right - b.right));
    const double dy = std::max(inside.top - b.top, std::min(0.0, inside.bottom - b.bottom));
    b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    best = c;
  }

  PlacedLabel placed;
  placed.box = best->box;
  // Lines lean toward the point: right-aligned left of it, centred above or
  // below it.
  const bool leftOfPoint = placed.box.right <= a.x, overPoint = placed.box.left < a.x && placed.box.right > a.x;
  double y = placed.box.top;
  for (const LabelLine& line : label.lines) {
    const SizeF s = Measure(line.text);
    const double x = leftOfPoint  ? placed.box.right - s.width
                     : overPoint ? placed.box.left + (size.width - s.width) * 0.5
                                 : placed.box.left;
    placed.origins.push_back({x, y});
    y += s.height;
  }
  if (best->ring > 0) {
    placed.leader = true;
    placed.leaderTo = NearestOnBox(a, placed.box);
    const double dx = placed.leaderTo.x - a.x, dy = placed.leaderTo.y - a.y, d = std::hypot(dx, dy);
    placed.leaderFrom = d > 0 ? PointF{a.x + dx / d * label.clearance, a.y + dy / d * label.clearance} : a;
    AvoidSegment(placed.leaderFrom, placed.leaderTo);
  }
  kept_.push_back(placed.box);
  return placed;
}

void LabelPlacer::Draw(const Label& label, const PlacedLabel& placed) {
  const auto F = [](double v) { return static_cast<float>(v); };
  if (placed.leader)
    surface_.DrawLine(Pen{kLeader, 1.0f}, F(placed.leaderFrom.x), F(placed.leaderFrom.y), F(placed.leaderTo.x),
                      F(placed.leaderTo.y));
  for (std::size_t i = 0; i < label.lines.size() && i < placed.origins.size(); ++i)
    surface_.DrawString(label.lines[i].text, font_, SolidBrush{label.lines[i].color}, F(placed.origins[i].x),
                        F(placed.origins[i].y));
}

PlacedLabel LabelPlacer::PlaceAndDraw(const Label& label) {
  PlacedLabel placed = Place(label);
  Draw(label, placed);
  return placed;
}

}  // namespace tq::drawing
