/*
 * Turns a mark (a part of the circle plus, for an arc, a start angle and a sweep) into segments,
 * rings, names and an arrowhead in image pixels. PlaneLitShapes hands the plane circle to a
 * PlaneLighter, whose helpers all append to one LitShapes; ThreeCirclesLitShapes fills its own
 * directly from the placed circles. DrawLitShapes and DrawLitArrow paint the result in two calls,
 * so that a caller can put labels between them. MarkedPoints and PointsNear serve the opposite
 * direction, from a pixel back to the parts whose points lie there.
 */
#include "drawing/solution/LitPart.h"

#include <algorithm>
#include <cmath>

#include "drawing/diagrams/ArrowCap.h"

namespace tq::drawing {

using namespace analysis;

namespace {

constexpr double kArcStep = 3.0;        // degrees a chord of the arc spans at most
constexpr double kDegree = kStressPi / 180.0;
// 7 + 1.5 = 8.5 px: the pen straddles the ring's radius, so half its width lies outside.
constexpr double kRingReach = kLitPointRadius + kLitPenWidth * 0.5;  // a ring's outer edge
constexpr double kCrossHalf = 12.0;     // the centre's cross

float F(double v) { return static_cast<float>(v); }

// Gathers the shapes for one mark. The helpers append to s_ and nothing clears it, so an object
// serves a single Shapes call; it also holds the inputs and results by reference, so they must
// outlive it.
class PlaneLighter {
 public:
  PlaneLighter(const MohrFrame& frame, const StressInputs& in, const StressResults& r)
      : in_(in), r_(r), frame_(frame) {}

  PointF At(StressPoint p) const { return MohrPixel(frame_, r_, p); }
  PointF Centre() const { return At({r_.average, 0}); }
  // X is plotted with its shear negated, as in MarkedPoints and DrawSolutionCircle; the three must
  // agree or the lit radius would miss the marker.
  PointF X() const { return At({in_.normalX, -in_.shearXY}); }
  // The rim at an angle counter-clockwise on the screen from the σ direction.
  PointF OnRim(double degrees) const {
    const PointF c = Centre();
    // Image y grows downward, hence the minus: 90 degrees gives (c.x, c.y - rhoY), the top of the
    // rim.
    return {c.x + frame_.rhoX * std::cos(degrees * kDegree), c.y - frame_.rhoY * std::sin(degrees * kDegree)};
  }

  LitShapes Shapes(const CircleMark& mark) {
    // Comes before the degenerate case, so that a mark of no part doesn't light the spot either.
    if (mark.part == CirclePart::kNone) return {};
    if (r_.anyAngle) {
      // No circle: the single point (σavg, 0) it shrinks to, lit whole.
      s_.spot = PointF{frame_.centreX, frame_.centreY};
      return s_;
    }
    const PointF c = Centre();
    const PointF top = At({r_.average, r_.radius}), bottom = At({r_.average, -r_.radius});
    const PointF one = At({r_.maxNormal, 0}), two = At({r_.minNormal, 0});
    switch (mark.part) {
      case CirclePart::kCentre: Centred(c); break;
      case CirclePart::kRadius: Radius(c); break;
      case CirclePart::kPrincipalPoints: Principal(one, two); break;
      case CirclePart::kCentreToPrincipal:
        Centred(c);
        Radius(c);
        Principal(one, two);
        break;
      case CirclePart::kPrincipalArc:
        // Rings go in before Arc is called, here and in the cases below, because Arc looks through
        // s_.rings to keep its arrowhead clear of them.
        s_.rings.push_back(X());
        Arc(mark, "2\u03B8p");
        break;
      case CirclePart::kShearPoints:
        s_.lines.push_back({top, bottom});
        s_.rings.push_back(top);
        s_.rings.push_back(bottom);
        Name("\u03C4max", top, {1, -1});
        Arc(mark, "2\u03B8s");
        break;
      case CirclePart::kRotatedPoints: {
        const PointF xr = At(XPrimePoint(r_)), yr = At(YPrimePoint(r_));
        s_.lines.push_back({xr, yr});
        s_.rings.push_back(xr);
        s_.rings.push_back(yr);
        s_.rings.push_back(X());
        Arc(mark, "2\u03B8");
        break;
      }
      case CirclePart::kThreePrincipalPoints:
      case CirclePart::kAbsMaxShearPoint:
      case CirclePart::kNone: break;
    }
    return s_;
  }

 private:
  void Name(std::string text, PointF anchor, PointF toward, double clearance = kRingReach, bool point = true) {
    s_.names.push_back({std::move(text), anchor, toward, clearance, point});
  }
  void Centred(PointF c) {
    s_.rings.push_back(c);
    // The arms reach 12 px, 3.5 px beyond the ring's outer edge, so the name below takes
    // kCrossHalf as its clearance instead of the ring's reach.
    s_.lines.push_back({{c.x - kCrossHalf, c.y}, {c.x + kCrossHalf, c.y}});
    s_.lines.push_back({{c.x, c.y - kCrossHalf}, {c.x, c.y + kCrossHalf}});
    Name("C", c, {1, 1}, kCrossHalf);
  }
  void Radius(PointF c) {
    // One pixel outside the circle on each side, as DrawSolutionCircle draws its own rim.
    s_.rim = CircleF{F(c.x - frame_.rhoX - 1.0), F(c.y - frame_.rhoY - 1.0), F(2 * frame_.rhoX + 2.0)};
    // Centred may already have ringed the centre, as it does for kCentreToPrincipal. Both get the
    // same PointF, so exact comparison is enough; a second ring would show darker, since kLitPart
    // is slightly transparent.
    if (std::find_if(s_.rings.begin(), s_.rings.end(), [&](PointF p) { return p.x == c.x && p.y == c.y; }) ==
        s_.rings.end())
      s_.rings.push_back(c);
    const PointF x = X();
    s_.lines.push_back({c, x});
    // Beside the radius's middle, on the side away from the x axis.
    Name("R", {(c.x + x.x) * 0.5, (c.y + x.y) * 0.5}, {x.y - c.y, c.x - x.x}, 2.0, false);
  }
  void Principal(PointF one, PointF two) {
    s_.lines.push_back({two, one});
    s_.rings.push_back(one);
    s_.rings.push_back(two);
    Name("\u03C31", one, {1, 1});
    Name("\u03C32", two, {-1, 1});
  }

  // The arc on the rim from X through sweep degrees, the radii to its ends,
  // its name inside the circle by its middle, and an arrowhead at its end
  // the way it turns: short of the ring of a point lit there, so that the
  // ring never hides it.
  void Arc(const CircleMark& mark, std::string_view name) {
    // Without a sweep there is no direction to turn, so the arc's radii, name and arrowhead are
    // all left out; the rings already added stay.
    if (mark.arcSweep == 0) return;
    // The count takes the sweep's size and the steps keep its sign: -50 degrees gives 50 / 3 =
    // 16.7, so 17 chords of about -2.94 degrees each, running clockwise.
    const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(mark.arcSweep) / kArcStep)));
    PointF from = OnRim(mark.arcFrom);
    for (int i = 1; i <= chords; ++i) {
      const PointF to = OnRim(mark.arcFrom + mark.arcSweep * i / chords);
      s_.lines.push_back({from, to});
      from = to;
    }
    const PointF c = Centre();
    s_.lines.push_back({c, OnRim(mark.arcFrom)});
    // After the loop, from holds the arc's far end.
    s_.lines.push_back({c, from});

    const double rho = frame_.rhoX;
    const double way = mark.arcSweep > 0 ? 1.0 : -1.0;
    const double end = mark.arcFrom + mark.arcSweep;
    // Back along the rim, a quarter pixel at a time, until no ring covers the tip.
    const auto underRing = [&](PointF tip) {
      return std::any_of(s_.rings.begin(), s_.rings.end(), [&](PointF p) {
        return std::hypot(p.x - tip.x, p.y - tip.y) < kRingReach - 1e-6;
      });
    };
    // Pixels become degrees as back / rho / kDegree. With rho = 200 and a ring on the arc's end,
    // 8.5 px along the rim is a chord just under 8.5 px and still counts as covered, so the tip
    // settles at 8.75 px, about 2.5 degrees back. The limit of 34 px ends the search on a circle
    // so small that a ring covers its whole rim.
    double back = 0.0;  // pixels along the rim
    while (back < 4 * kRingReach && underRing(OnRim(end - way * back / rho / kDegree))) back += 0.25;
    const double tipAt = end - way * back / rho / kDegree;
    // The base lies one arrow length further back on the rim, so the head follows the arc's chord
    // there: 20 px, or about 5.7 degrees, for rho = 200.
    const double baseAt = tipAt - way * LitArrowLength(rho) / rho / kDegree;
    s_.arrow = LitShapes::Arrow{OnRim(baseAt), OnRim(tipAt)};

    const double middle = (mark.arcFrom + mark.arcSweep * 0.5) * kDegree;
    const PointF toward{std::cos(middle), -std::sin(middle)};
    Name(std::string(name), {c.x + 0.32 * rho * toward.x, c.y + 0.32 * frame_.rhoY * toward.y}, toward, 0.0, false);
  }

  const StressInputs& in_;
  const StressResults& r_;
  MohrFrame frame_;
  LitShapes s_;
};

}  // namespace

LitShapes PlaneLitShapes(const MohrFrame& frame, const StressInputs& in, const StressResults& r,
                         const CircleMark& mark) {
  return PlaneLighter(frame, in, r).Shapes(mark);
}

LitShapes ThreeCirclesLitShapes(const ThreeCirclesPlace& place, const CircleMark& mark) {
  LitShapes s;
  if (mark.part == CirclePart::kNone) return s;
  // Tested after kNone, so the single point lights only when a step has a part.
  if (!place.circles) {
    s.spot = PointF{place.centreX, place.centreY};
    return s;
  }
  const double cy = place.centreY;
  const PointF one{place.principalX[0], cy}, two{place.principalX[1], cy}, three{place.principalX[2], cy};
  switch (mark.part) {
    case CirclePart::kThreePrincipalPoints:
      s.lines.push_back({three, one});
      s.rings = {one, two, three};
      break;
    case CirclePart::kAbsMaxShearPoint: {
      // The smaller y is higher on the image, so subtracting rho gives the big circle's top.
      const PointF centre{place.centreX, cy}, top{place.centreX, cy - place.rho};
      s.lines.push_back({three, one});
      s.lines.push_back({centre, top});
      s.rings = {top, one, three};
      break;
    }
    default: break;  // the plane circle's parts: none of these circles
  }
  return s;
}

// A radius of 200 gives 20 px; below 160 it stays at 16, above 280 at 28.
double LitArrowLength(double rho) { return std::clamp(0.1 * rho, 16.0, 28.0); }

void DrawLitShapes(DrawingSurface& surface, const LitShapes& s) {
  // Later shapes cover earlier ones: rings go over the ends of the lines that meet them.
  const Pen pen{kLitPart, kLitPenWidth};
  if (s.rim) surface.DrawEllipse(pen, s.rim->x, s.rim->y, s.rim->diameter, s.rim->diameter);
  for (const LitShapes::Segment& line : s.lines)
    surface.DrawLine(pen, F(line.from.x), F(line.from.y), F(line.to.x), F(line.to.y));
  const auto d = F(2 * kLitPointRadius);
  for (const PointF& p : s.rings) surface.DrawEllipse(pen, F(p.x - kLitPointRadius), F(p.y - kLitPointRadius), d, d);
  if (s.spot) {
    const float x = F(s.spot->x - kLitPointRadius), y = F(s.spot->y - kLitPointRadius);
    surface.FillEllipse(SolidBrush{kLitPart}, x, y, d, d);
  }
}

void DrawLitArrow(DrawingSurface& surface, const LitShapes& s) {
  if (!s.arrow) return;
  // A line exactly as long as its head is the head alone: the pen that
  // makes the head as long as wanted.
  const double length = std::hypot(s.arrow->tip.x - s.arrow->base.x, s.arrow->tip.y - s.arrow->base.y);
  surface.DrawLine(Pen{kLitPart, F(length / kArrowHeadLength), LineCap::kArrowAnchor}, F(s.arrow->base.x),
                   F(s.arrow->base.y), F(s.arrow->tip.x), F(s.arrow->tip.y));
}

// Takes its frame from the same width and height as DrawSolutionCircle, so the points match the
// drawn pixels only for an image of that size.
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

// A point exactly at reach counts. The stable sort leaves points at equal distance in the order
// given, so where X' stands exactly on X, X comes first in a list from MarkedPoints. The pointers
// into points last only for the call; the result holds copies.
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
