#include "drawing/solution/LitPart.h"

#include <algorithm>
#include <cmath>

#include "drawing/diagrams/Geometry.h"

namespace tq::drawing {

using namespace analysis;

namespace {

constexpr double kPointRadius = 7.0;   // a ring round the circle's own 5 px markers
constexpr double kArcStep = 3.0;       // degrees a chord of the arc spans at most
constexpr double kDegree = kStressPi / 180.0;
const Font kLabelFont{"Arial", 14.0f, kFontStyleBold};

float F(double v) { return static_cast<float>(v); }

class Lighter {
 public:
  Lighter(DrawingSurface& surface, int width, int height, const StressInputs& in, const StressResults& r)
      : s_(surface), in_(in), r_(r), frame_(MohrCircleFrame(width, height)) {}

  PointF At(StressPoint p) const { return MohrPixel(frame_, r_, p); }
  PointF Centre() const { return At({r_.average, 0}); }
  PointF X() const { return At({in_.normalX, -in_.shearXY}); }
  PointF Y() const { return At({in_.normalY, in_.shearXY}); }
  // The rim at an angle counter-clockwise on the screen from the σ direction.
  PointF OnRim(double degrees) const {
    const PointF c = Centre();
    return {c.x + frame_.rhoX * std::cos(degrees * kDegree), c.y - frame_.rhoY * std::sin(degrees * kDegree)};
  }

  void Point(PointF p) {
    const auto d = F(2 * kPointRadius);
    s_.DrawEllipse(Pen{kLitPart, 3.0f}, F(p.x - kPointRadius), F(p.y - kPointRadius), d, d);
  }
  void Line(PointF a, PointF b, LineCap cap = LineCap::kFlat) {
    s_.DrawLine(Pen{kLitPart, 3.0f, cap}, F(a.x), F(a.y), F(b.x), F(b.y));
  }
  void Rim() {
    const PointF c = Centre();
    s_.DrawEllipse(Pen{kLitPart, 3.0f}, F(c.x - frame_.rhoX - 1.0), F(c.y - frame_.rhoY - 1.0),
                   F(2 * frame_.rhoX + 2.0), F(2 * frame_.rhoY + 2.0));
  }
  void Label(std::string_view text, PointF p, double dx, double dy) {
    s_.DrawString(text, kLabelFont, SolidBrush{kLitPart}, F(p.x + dx), F(p.y + dy));
  }

  // The arc on the rim from X through sweep degrees, its last chord an
  // arrow that shows the way it turns, the radii to its ends, and its name
  // inside the circle by its middle, nearer the centre than the points'
  // own labels reach.
  void Arc(const CircleMark& mark, std::string_view name) {
    if (mark.arcSweep == 0) return;
    const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(mark.arcSweep) / kArcStep)));
    PointF from = OnRim(mark.arcFrom);
    for (int i = 1; i <= chords; ++i) {
      const PointF to = OnRim(mark.arcFrom + mark.arcSweep * i / chords);
      Line(from, to, i == chords ? LineCap::kArrowAnchor : LineCap::kFlat);
      from = to;
    }
    Line(Centre(), OnRim(mark.arcFrom));
    Line(Centre(), from);
    const double middle = (mark.arcFrom + mark.arcSweep * 0.5) * kDegree;
    const PointF c = Centre();
    Label(name, {c.x + 0.32 * frame_.rhoX * std::cos(middle), c.y - 0.32 * frame_.rhoY * std::sin(middle)}, -12, -9);
  }

  void Draw(const CircleMark& mark) {
    if (mark.part == CirclePart::kNone) return;
    if (r_.anyAngle) {
      // No circle: the single point (σavg, 0) it shrinks to, at the image's
      // centre, lit whole; a ring round it would read as a fault.
      const auto d = F(2 * kPointRadius);
      s_.FillEllipse(SolidBrush{kLitPart}, F(frame_.centreX - kPointRadius), F(frame_.centreY - kPointRadius), d, d);
      return;
    }
    const PointF c = Centre();
    const PointF top = At({r_.average, r_.radius}), bottom = At({r_.average, -r_.radius});
    const PointF one = At({r_.maxNormal, 0}), two = At({r_.minNormal, 0});
    switch (mark.part) {
      case CirclePart::kCentre:
        Point(c);
        Line({c.x - 12, c.y}, {c.x + 12, c.y});
        Line({c.x, c.y - 12}, {c.x, c.y + 12});
        Label("C", c, 4, 2);
        break;
      case CirclePart::kRadius: {
        Rim();
        Point(c);
        const PointF x = X();
        Line(c, x);
        Label("R", {(c.x + x.x) * 0.5, (c.y + x.y) * 0.5}, 4, 2);
        break;
      }
      case CirclePart::kPrincipalPoints:
        Line(two, one);
        Point(one);
        Point(two);
        Label("\u03C31", one, 6, 2);
        Label("\u03C32", two, -30, 2);
        break;
      case CirclePart::kPrincipalArc:
        Point(X());
        Arc(mark, "2\u03B8p");
        break;
      case CirclePart::kShearPoints:
        Line(top, bottom);
        Point(top);
        Point(bottom);
        Label("\u03C4max", top, 8, -22);
        Arc(mark, "2\u03B8s");
        break;
      case CirclePart::kRotatedPoints: {
        const PointF xr = At(XPrimePoint(r_)), yr = At(YPrimePoint(r_));
        Line(xr, yr);
        Point(xr);
        Point(yr);
        Point(X());
        Arc(mark, "2\u03B8");
        break;
      }
      case CirclePart::kNone: break;
    }
  }

 private:
  DrawingSurface& s_;
  const StressInputs& in_;
  const StressResults& r_;
  MohrFrame frame_;
};

}  // namespace

void DrawLitPart(DrawingSurface& surface, int width, int height, const StressInputs& in, const StressResults& r,
                 const CircleMark& mark) {
  Lighter(surface, width, height, in, r).Draw(mark);
}

std::vector<MarkedPoint> MarkedPoints(int width, int height, const StressInputs& in, const StressResults& r) {
  const MohrFrame frame = MohrCircleFrame(width, height);
  if (r.anyAngle) return {{"C (\u03C3avg, 0)", {frame.centreX, frame.centreY}, CirclePart::kCentre}};
  const auto at = [&](StressPoint p) { return MohrPixel(frame, r, p); };
  return {
      {"C (\u03C3avg, 0)", at({r.average, 0}), CirclePart::kCentre},
      {"X", at({in.normalX, -in.shearXY}), CirclePart::kRadius},
      {"Y", at({in.normalY, in.shearXY}), CirclePart::kRadius},
      {"\u03C31", at({r.maxNormal, 0}), CirclePart::kPrincipalPoints},
      {"\u03C32", at({r.minNormal, 0}), CirclePart::kPrincipalPoints},
      {"\u03C4max", at({r.average, r.radius}), CirclePart::kShearPoints},
      {"\u2212\u03C4max", at({r.average, -r.radius}), CirclePart::kShearPoints},
      {"X'", at(XPrimePoint(r)), CirclePart::kRotatedPoints},
      {"Y'", at(YPrimePoint(r)), CirclePart::kRotatedPoints},
  };
}

std::vector<MarkedPoint> PointsNear(const std::vector<MarkedPoint>& points, double x, double y, double reach) {
  std::vector<std::pair<double, const MarkedPoint*>> near;
  for (const MarkedPoint& p : points) {
    const double d = std::hypot(p.at.x - x, p.at.y - y);
    if (d <= reach) near.emplace_back(d, &p);
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MarkedPoint> out;
  for (const auto& [d, p] : near) out.push_back(*p);
  return out;
}

}  // namespace tq::drawing
