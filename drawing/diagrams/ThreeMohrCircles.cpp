#include "drawing/diagrams/ThreeMohrCircles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/text/CoordinatePair.h"
#include "analysis/text/NumberText.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/diagrams/LabelPlacer.h"
#include "drawing/diagrams/Marker.h"
#include "drawing/diagrams/Palette.h"

namespace tq::drawing {

using namespace analysis;

namespace {

// The rims, markers and X and Y in the plane circle's colours.
constexpr Argb kShade = 0x3C5A8CF0;  // the region the planes' stresses fill
constexpr Argb kPrincipalPoint = 0xC8FAA00A;
constexpr Argb kPrincipalName = 0xDC643200;
constexpr Argb kShearPoint = 0xC8B40AB4;
constexpr Argb kShearName = 0xDC8C008C;

constexpr float kBigRimWidth = 2.0f;
constexpr float kSmallRimWidth = 1.5f;
constexpr double kMarkerRadius = 4.0;
constexpr double kLabelGap = 4.0;  // the room beyond a label at the image's edge
const Font kFont{"Arial", 13.0f, kFontStyleBold};

const char* const kPrincipalNames[] = {"\u03C31", "\u03C32", "\u03C33"};  // sigma1..3
constexpr std::string_view kMaxShearName = "\u03C4max";

float F(double v) { return static_cast<float>(v); }

// pixels * stress / radius; divided first only when the product overflows.
double Scale(double pixels, double stress, double radius) {
  const double plain = pixels * stress / radius;
  return std::isfinite(plain) ? plain : pixels * (stress / radius);
}

struct Place {
  double centreX, centreY, rho;  // the big circle in image pixels
  double middle, radius;         // and in stresses
  double X(double stress) const { return centreX + Scale(rho, stress - middle, radius); }
  double Y(double shear) const { return centreY + Scale(rho, shear, radius); }  // positive shear down, as X's
};


// A circle of two equal principal stresses is their point: no rim.
void Circle(DrawingSurface& surface, float width, double centreX, double centreY, double radius) {
  if (!(radius > 0)) return;
  surface.DrawEllipse(Pen{kRim, width}, F(centreX - radius), F(centreY - radius), F(2 * radius), F(2 * radius));
}

// The region between the big circle and the two small ones inside it, the
// stresses of every plane, in one translucent fill.
void Shade(DrawingSurface& surface, const Place& at, double x1, double x2, double x3) {
  const auto circle = [&](double from, double to) {
    return CircleF{F(from), F(at.centreY - (to - from) * 0.5), F(to - from)};
  };
  const CircleF holes[] = {circle(x2, x1), circle(x3, x2)};
  surface.FillDiscWithHoles(SolidBrush{kShade}, circle(x3, x1), holes);
}

std::string Named(std::string_view name, double value, std::string_view sep) {
  return std::string(name) + " = " + SignificantLabel(value, sep);
}

// A point of the diagram and what names it. Points that stand in one place
// with the same coordinates are one point of the plane, named once ("σ2 =
// 20 = Y"), not in labels heaped on each other.
struct NamedPoint {
  PointF at;
  std::vector<std::string> valued;  // names printed with the value: σ1, τmax
  std::string value;
  std::vector<std::string> plain;   // names printed with the pair: X, Y
  std::string normal, shear;        // the coordinates as the pair prints them
  Argb marker = 0, nameColor = 0;
  PointF toward;                    // where its label goes first
};

bool SamePoint(const NamedPoint& a, const NamedPoint& b) {
  constexpr double kSamePlace = 1.0;  // pixels: the markers hide each other
  return std::fabs(a.at.x - b.at.x) < kSamePlace && std::fabs(a.at.y - b.at.y) < kSamePlace &&
         a.normal == b.normal && a.shear == b.shear;
}

std::vector<NamedPoint> Merged(const std::vector<NamedPoint>& points) {
  std::vector<NamedPoint> merged;
  for (const NamedPoint& p : points) {
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const NamedPoint& m) { return SamePoint(m, p); });
    if (same == merged.end()) {
      merged.push_back(p);
      continue;
    }
    same->valued.insert(same->valued.end(), p.valued.begin(), p.valued.end());
    same->plain.insert(same->plain.end(), p.plain.begin(), p.plain.end());
    if (same->value.empty()) {
      same->value = p.value;
      same->nameColor = p.nameColor;
    }
  }
  return merged;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " = ") + name;
  return text;
}

// The pair above the names, as on the plane circle; a point on the axis
// named by its value needs no pair, its shear being 0.
Label LabelOf(const NamedPoint& p, std::string_view sep) {
  Label label;
  label.anchor = p.at;
  label.clearance = kMarkerRadius;
  label.toward = p.toward;
  const std::string pair = "[" + p.normal + std::string(PairSeparator(sep)) + p.shear + "]";
  if (p.valued.empty()) {
    label.lines = {{pair, kGivenPair}, {Joined(p.plain), kGivenName}};
    return label;
  }
  std::string names = Joined(p.valued) + " = " + p.value;
  if (!p.plain.empty()) {
    names += " = " + Joined(p.plain);
    if (p.shear != "0") label.lines.push_back({pair, kGivenPair});
  }
  label.lines.push_back({names, p.nameColor});
  return label;
}

// Where the circles and the points stand for a big circle placed so.
struct Layout {
  bool circles = false;  // false: three equal principal stresses, one point
  Place at{};
  double x1 = 0, x2 = 0, x3 = 0;  // sigma1..sigma3 across
  std::vector<NamedPoint> points;
};

Layout LaidOut(const ThreeCirclesFigure& f, const CirclePlace& circle, std::string_view sep) {
  const auto& s = f.principal;
  const auto text = [&](double v) { return SignificantLabel(v, sep); };
  const double cx = circle.centreX, cy = circle.centreY;
  Layout layout;
  auto& points = layout.points;
  const auto principal = [&](int i, double x, PointF toward) {
    points.push_back({{x, cy}, {kPrincipalNames[i]}, text(s[i]), {}, text(s[i]), "0", kPrincipalPoint,
                      kPrincipalName, toward});
  };

  if (!(f.absMaxShear > 0)) {
    // Three equal principal stresses: every plane carries the same normal
    // stress and no shear, one point.
    for (int i = 0; i < 3; ++i) principal(i, cx, {1, -1});
    if (f.planeState)
      for (const char* name : {"X", "Y"})
        points.push_back({{cx, cy}, {}, "", {name}, text(f.normalX), "0", kGivenPoint, kGivenName, {1, -1}});
    return layout;
  }

  // The big circle's middle from its two ends, halved first so that the sum
  // of two huge stresses cannot overflow.
  layout.circles = true;
  const Place at{cx, cy, circle.radius, s[0] * 0.5 + s[2] * 0.5, f.absMaxShear};
  layout.at = at;
  layout.x1 = cx + at.rho;
  layout.x3 = cx - at.rho;
  // sigma2 equal to either end stands exactly there, with no sliver of a
  // small circle beside it.
  layout.x2 = s[1] == s[0] ? layout.x1 : s[1] == s[2] ? layout.x3 : std::clamp(at.X(s[1]), layout.x3, layout.x1);

  // sigma1 and sigma3 at the big circle's ends, labelled outward; sigma2
  // above the axis; the absolute maximum shear at the big circle's top,
  // labelled above it.
  principal(0, layout.x1, {1, 0});
  principal(1, layout.x2, {0, -1});
  principal(2, layout.x3, {-1, 0});
  points.push_back({{cx, cy - at.rho}, {std::string(kMaxShearName)}, text(f.absMaxShear), {}, text(at.middle),
                    text(f.absMaxShear), kShearPoint, kShearName, {0, -1}});
  if (f.planeState) {
    // Y opposite X about the axis; both labelled away from the big circle's
    // middle, as on the plane circle.
    const double xx = at.X(f.normalX), xy = at.X(f.normalY);
    const double yx = at.Y(f.shearXY), yy = 2 * cy - yx;
    points.push_back({{xx, yx}, {}, "", {"X"}, text(f.normalX), text(-f.shearXY), kGivenPoint, kGivenName,
                      {xx - cx, yx - cy}});
    points.push_back({{xy, yy}, {}, "", {"Y"}, text(f.normalY), text(f.shearXY), kGivenPoint, kGivenName,
                      {xy - cx, yy - cy}});
  }
  return layout;
}

}  // namespace

ThreeCirclesPlace DrawThreeMohrCircles(const ThreeCirclesFigure& f, DiagramImage* image, std::string_view sep) {
  if (image == nullptr) return {};
  auto surface = BeginDiagram(*image);
  const int width = image->Width(), height = image->Height();
  LabelPlacer labels(*surface, kFont, width, height);

  // Room on either side for the wider of the labels at the big circle's
  // ends (as merged with any point there, which a first layout shows), and
  // above and below for a line; at most a quarter of the image.
  const auto circleFor = [&](double endLabels) {
    const double line = labels.Measure(kPrincipalNames[0]).height;
    return FillingCircle(width, height, std::min(width * 0.25, endLabels + kMarkerRadius + 2 * kLabelGap),
                         std::min(height * 0.25, line + kMarkerRadius + 2 * kLabelGap));
  };
  double endLabels = std::max(labels.Measure(Named(kPrincipalNames[0], f.principal[0], sep)).width,
                              labels.Measure(Named(kPrincipalNames[2], f.principal[2], sep)).width);
  const Layout first = LaidOut(f, circleFor(endLabels), sep);
  for (const NamedPoint& p : Merged(first.points))
    if (p.at.y == first.at.centreY && (p.at.x == first.x1 || p.at.x == first.x3))
      endLabels = std::max(endLabels, labels.Measure(LabelOf(p, sep)).width);
  const Layout layout = LaidOut(f, circleFor(endLabels), sep);

  if (layout.circles) {
    const Place& at = layout.at;
    const double x1 = layout.x1, x2 = layout.x2, x3 = layout.x3, cy = at.centreY;
    Shade(*surface, at, x1, x2, x3);
    Circle(*surface, kBigRimWidth, at.centreX, cy, at.rho);
    Circle(*surface, kSmallRimWidth, (x1 + x2) * 0.5, cy, (x1 - x2) * 0.5);
    Circle(*surface, kSmallRimWidth, (x2 + x3) * 0.5, cy, (x2 - x3) * 0.5);
    labels.AvoidCircle({at.centreX, cy}, at.rho);
    labels.AvoidCircle({(x1 + x2) * 0.5, cy}, (x1 - x2) * 0.5);
    labels.AvoidCircle({(x2 + x3) * 0.5, cy}, (x2 - x3) * 0.5);
  }
  if (f.planeState && layout.circles) {
    const PointF x = layout.points[4].at, y = layout.points[5].at;
    surface->DrawLine(Pen{kGivenPoint, 2.0f}, F(x.x), F(x.y), F(y.x), F(y.y));
    labels.AvoidSegment(x, y);
  }

  // Every marker before any label, so that no label covers one.
  for (const NamedPoint& p : layout.points) {
    DrawMarker(*surface, p.marker, p.at, kMarkerRadius);
    labels.KeepClearOfMarker(p.at, kMarkerRadius);
  }
  for (const NamedPoint& p : Merged(layout.points)) labels.PlaceAndDraw(LabelOf(p, sep));

  ThreeCirclesPlace place;
  place.circles = layout.circles;
  place.centreX = layout.circles ? layout.at.centreX : layout.points.front().at.x;
  place.centreY = layout.circles ? layout.at.centreY : layout.points.front().at.y;
  place.rho = layout.circles ? layout.at.rho : 0.0;
  place.principalX = layout.circles ? std::array<double, 3>{layout.x1, layout.x2, layout.x3}
                                    : std::array<double, 3>{place.centreX, place.centreX, place.centreX};
  return place;
}

std::string DescribeThreeMohrCircles(const ThreeCirclesFigure& f, std::string_view sep) {
  const auto value = [&](double v) { return SignificantLabel(v, sep); };
  if (!(f.absMaxShear > 0))
    return "Three equal principal stresses of " + value(f.principal[0]) +
           ": Mohr's circles shrink to one point, and no plane carries shear.";
  std::string text = "Three Mohr's circles: principal stresses " + value(f.principal[0]) + ", " +
                     value(f.principal[1]) + " and " + value(f.principal[2]) +
                     "; the big circle from the least to the greatest, the region between it and the two small "
                     "circles shaded; absolute maximum shear " +
                     value(f.absMaxShear) + " at the top of the big circle";
  if (f.planeState)
    text += "; in the plane, X at " + SignificantPair(f.normalX, -f.shearXY, sep) + " and Y at " +
            SignificantPair(f.normalY, f.shearXY, sep);
  return text + ".";
}

}  // namespace tq::drawing
