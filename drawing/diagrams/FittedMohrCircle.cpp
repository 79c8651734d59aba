// Mohr's circle fitted to its image, as the Tools windows show it: the
// circle filling the image, the axes named, the labels placed clear of each
// other. The main window's circle keeps its own fixed drawing
// (MohrCircle.cpp).
#include "drawing/diagrams/FittedMohrCircle.h"

#include <algorithm>
#include <string>
#include <utility>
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

constexpr Argb kAxisCaption = 0xFF505050;
constexpr double kMarkerRadius = 5.0;
constexpr double kLabelGap = 4.0;  // the room beyond a label at the image's edge
const Font kFont{"Arial", 14.0f, kFontStyleBold};

float F(double v) { return static_cast<float>(v); }


// A point of the circle with its label: the name and the pair, the pair
// above the name for X and Y and below it for X' and Y', as on the stress
// circle.
struct CirclePoint {
  PointF at;
  std::string name, pair;
  Argb nameColor, pairColor;
  bool pairAbove;
  std::size_t firstEnd = 0;  // the pair up to and with the comma (or semicolon) after its first number
};

// The pair and where its first number ends, with the separator after it
// (a semicolon where the decimal separator is a comma).
std::pair<std::string, std::size_t> Pair(double first, double second, std::string_view sep) {
  return {SignificantPair(first, second, sep), SignificantLabel(first, sep).size() + 2};
}

// A circle of radius zero is one point: every direction is principal and
// none carries shear. Named once, as the 3D window names its one point:
// "ε1 = ε2 = 50 = X = Y", the principal names from the across caption; with
// no caption to name them, the pair above "X = Y".
void DrawOnePoint(DrawingSurface& surface, LabelPlacer& labels, const StressInputs& in, int width, int height,
                  std::string_view sep, const FittedMohrCircleStyle& style) {
  const PointF at{width * 0.5, height * 0.5};
  DrawMarker(surface, kGivenPoint, at, kMarkerRadius);
  labels.KeepClearOfMarker(at, kMarkerRadius);
  std::string names = style.rotatedPoints ? "X = Y = X' = Y'" : "X = Y";
  Label label;
  label.anchor = at;
  label.clearance = kMarkerRadius;
  label.toward = {1, -1};
  if (style.acrossCaption.empty()) {
    label.lines = {{SignificantPair(in.normalX, 0.0, sep), kGivenPair}, {names, kGivenName}};
  } else {
    const std::string principal(style.acrossCaption);
    names = principal + "1 = " + principal + "2 = " + SignificantLabel(in.normalX, sep) + " = " + names;
    label.lines = {{names, kGivenName}};
  }
  labels.PlaceAndDraw(label);
}

Label Caption(std::string_view text, PointF end, PointF toward) {
  Label label;
  label.lines = {{std::string(text), kAxisCaption}};
  label.anchor = end;
  label.toward = toward;
  return label;
}

}  // namespace

MohrFrame DrawFittedMohrCircle(const StressInputs& in, const StressResults& r, DiagramImage* image,
                               std::string_view sep, const FittedMohrCircleStyle& style) {
  if (image == nullptr) return {};
  auto surface = BeginDiagram(*image);
  const int width = image->Width(), height = image->Height();
  LabelPlacer labels(*surface, kFont, width, height);
  // No rim of radius zero, and no division by it.
  if (r.anyAngle) {
    DrawOnePoint(*surface, labels, in, width, height, sep, style);
    MohrFrame point;
    point.centreX = F(width * 0.5);
    point.centreY = F(height * 0.5);
    return point;
  }

  // The vertical axis counts down, where its caption stands: a point is
  // drawn below the centre by its second input and labelled with it, so
  // X of a positive shear input stands below the axis with a positive
  // number, and Y above with the negated one.
  const std::pair<std::string, std::size_t> pairs[] = {
      Pair(in.normalX, in.shearXY, sep), Pair(in.normalY, -in.shearXY, sep),
      Pair(r.rotatedNormalX, r.rotatedShear, sep), Pair(r.rotatedNormalY, -r.rotatedShear, sep)};
  const int shown = style.rotatedPoints ? 4 : 2;

  // Room for the widest pair beside the circle, two lines above and below
  // it; at most a quarter of the image on each side.
  double widest = 0, line = 0;
  for (int i = 0; i < shown; ++i) {
    const SizeF size = labels.Measure(pairs[i].first);
    widest = std::max(widest, size.width);
    line = size.height;
  }
  const double marginX = std::min(width * 0.25, widest + kMarkerRadius + 2 * kLabelGap);
  const double marginY = std::min(height * 0.25, 2 * line + kMarkerRadius + 2 * kLabelGap);
  const CirclePlace circle = FillingCircle(width, height, marginX, marginY);

  MohrFrame frame;
  frame.rhoX = frame.rhoY = circle.radius;
  frame.centreX = F(circle.centreX);
  frame.centreY = F(circle.centreY);
  const auto at = [&](StressPoint point) { return MohrPixel(frame, r, point); };
  const PointF centre{frame.centreX, frame.centreY};

  const double rho = circle.radius;
  surface->FillEllipse(SolidBrush{kDisc}, F(centre.x - rho), F(centre.y - rho), F(2 * rho), F(2 * rho));
  surface->DrawEllipse(Pen{kRim, 3.0f}, F(centre.x - rho - 1), F(centre.y - rho - 1), F(2 * rho + 2), F(2 * rho + 2));
  labels.AvoidCircle(centre, rho + 1);

  std::vector<CirclePoint> points = {
      {at({in.normalX, -in.shearXY}), "X", pairs[0].first, kGivenName, kGivenPair, true, pairs[0].second},
      {at({in.normalY, in.shearXY}), "Y", pairs[1].first, kGivenName, kGivenPair, true, pairs[1].second}};
  if (style.rotatedPoints) {
    points.push_back({at(XPrimePoint(r)), "X'", pairs[2].first, kRotatedXName, kRotatedPair, false, pairs[2].second});
    points.push_back({at(YPrimePoint(r)), "Y'", pairs[3].first, kRotatedYName, kRotatedPair, false, pairs[3].second});
  }
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    const Argb color = i == 0 ? kGivenPoint : kRotatedPoint;
    const PointF a = points[i].at, b = points[i + 1].at;
    DrawMarker(*surface, color, a, kMarkerRadius);
    DrawMarker(*surface, color, b, kMarkerRadius);
    surface->DrawLine(Pen{color, 3.0f}, F(a.x), F(a.y), F(b.x), F(b.y));
    labels.AvoidSegment(a, b);
  }
  for (const CirclePoint& p : points) labels.KeepClearOfMarker(p.at, kMarkerRadius);

  // The axes' names in the grid's grey, beside the circle where each
  // centre line leaves it: across right of it, above the horizontal line;
  // down below it, right of the vertical line.
  const double rimOutside = rho + 2.5;
  if (!style.acrossCaption.empty())
    labels.PlaceAndDraw(Caption(style.acrossCaption, {centre.x + rimOutside, centre.y}, {1, -1}));
  if (!style.downCaption.empty())
    labels.PlaceAndDraw(Caption(style.downCaption, {centre.x, centre.y + rimOutside}, {1, 1}));

  // A pair wider than half the image (huge strains in the exponent form)
  // breaks after its comma.
  const auto pairLines = [&](const CirclePoint& p) -> std::vector<LabelLine> {
    if (labels.Measure(p.pair).width <= width * 0.5) return {{p.pair, p.pairColor}};
    const std::size_t second = p.pair.find_first_not_of(' ', p.firstEnd);
    return {{p.pair.substr(0, p.firstEnd), p.pairColor}, {p.pair.substr(second), p.pairColor}};
  };
  for (const CirclePoint& p : points) {
    Label label;
    label.anchor = p.at;
    label.clearance = kMarkerRadius;
    label.toward = {p.at.x - centre.x, p.at.y - centre.y};
    label.lines = {{p.name, p.nameColor}};
    const auto pair = pairLines(p);
    label.lines.insert(p.pairAbove ? label.lines.begin() : label.lines.end(), pair.begin(), pair.end());
    labels.PlaceAndDraw(label);
  }
  return frame;
}

}  // namespace tq::drawing
