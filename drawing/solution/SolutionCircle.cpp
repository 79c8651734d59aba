#include "drawing/solution/SolutionCircle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/text/CoordinatePair.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/diagrams/LabelPlacer.h"
#include "drawing/diagrams/Marker.h"
#include "drawing/diagrams/Palette.h"
#include "drawing/solution/LitPart.h"

namespace tq::drawing {

using namespace analysis;

namespace {

constexpr double kMarkerRadius = 5.0;
const Font kFont{"Arial", 14.0f, kFontStyleBold};

float F(double v) { return static_cast<float>(v); }


// What no label may cover of the lit part: its rings, its lines and arcs,
// its arrowhead; its rim it had better not cross, as the circle's own.
void KeepClearOfLitPart(LabelPlacer& labels, const LitShapes& lit) {
  if (lit.rim) {
    const double r = lit.rim->diameter * 0.5;
    labels.AvoidCircle({lit.rim->x + r, lit.rim->y + r}, r);
  }
  for (const LitShapes::Segment& line : lit.lines) labels.KeepClearOfSegment(line.from, line.to, kLitPenWidth * 0.5);
  for (const PointF& p : lit.rings) labels.KeepClearOfMarker(p, kLitPointRadius + kLitPenWidth * 0.5);
  if (lit.spot) labels.KeepClearOfMarker(*lit.spot, kLitPointRadius);
  if (lit.arrow) {
    const PointF b = lit.arrow->base, t = lit.arrow->tip;
    const double half = std::hypot(t.x - b.x, t.y - b.y) * 0.5;
    labels.KeepClear({std::min(b.x, t.x) - half, std::min(b.y, t.y) - half, std::max(b.x, t.x) + half,
                      std::max(b.y, t.y) + half});
  }
}

}  // namespace

void DrawSolutionCircle(const StressInputs& in, const StressResults& r, DiagramImage* image, std::string_view sep,
                        const CircleMark& mark) {
  if (image == nullptr) return;
  auto surface = BeginDiagram(*image);
  const int width = image->Width(), height = image->Height();
  const MohrFrame frame = MohrCircleFrame(width, height);
  const LitShapes lit = PlaneLitShapes(frame, in, r, mark);
  if (r.anyAngle) {
    // No circle of radius zero: its one point, lit when a step stands for
    // it, and named once for every point that stands there.
    const PointF point{frame.centreX, frame.centreY};
    DrawMarker(*surface, kGivenPoint, point, kMarkerRadius);
    DrawLitShapes(*surface, lit);
    LabelPlacer labels(*surface, kFont, width, height);
    labels.KeepClearOfMarker(point, lit.spot ? kLitPointRadius : kMarkerRadius);
    Label label;
    label.anchor = point;
    label.clearance = lit.spot ? kLitPointRadius : kMarkerRadius;
    label.lines = {{SignificantPair(r.average, 0.0, sep), kGivenPair}, {"X = Y = X' = Y'", kGivenName}};
    labels.PlaceAndDraw(label);
    return;
  }

  const PointF centre{frame.centreX, frame.centreY};
  const double rho = frame.rhoX;
  surface->FillEllipse(SolidBrush{kDisc}, F(centre.x - rho), F(centre.y - rho), F(2 * rho), F(2 * rho));
  surface->DrawEllipse(Pen{kRim, 3.0f}, F(centre.x - rho - 1), F(centre.y - rho - 1), F(2 * rho + 2), F(2 * rho + 2));
  LabelPlacer labels(*surface, kFont, width, height);
  labels.AvoidCircle(centre, rho + 1);

  const auto at = [&](StressPoint p) { return MohrPixel(frame, r, p); };
  struct Point {
    PointF at;
    std::string name, pair;
    Argb nameColor, pairColor;
    bool pairAbove;
  };
  const Point points[] = {
      {at({in.normalX, -in.shearXY}), "X", SignificantPair(in.normalX, -in.shearXY, sep), kGivenName, kGivenPair, true},
      {at({in.normalY, in.shearXY}), "Y", SignificantPair(in.normalY, in.shearXY, sep), kGivenName, kGivenPair, true},
      {at(XPrimePoint(r)), "X'", SignificantPair(r.rotatedNormalX, -r.rotatedShear, sep), kRotatedXName, kRotatedPair,
       false},
      {at(YPrimePoint(r)), "Y'", SignificantPair(r.rotatedNormalY, r.rotatedShear, sep), kRotatedYName, kRotatedPair,
       false},
  };
  for (int i = 0; i < 4; i += 2) {
    const Argb color = i == 0 ? kGivenPoint : kRotatedPoint;
    const PointF a = points[i].at, b = points[i + 1].at;
    DrawMarker(*surface, color, a, kMarkerRadius);
    DrawMarker(*surface, color, b, kMarkerRadius);
    surface->DrawLine(Pen{color, 3.0f}, F(a.x), F(a.y), F(b.x), F(b.y));
    // A label across a diameter would hide what the steps point at.
    labels.KeepClearOfSegment(a, b, 1.5);
  }
  for (const Point& p : points) labels.KeepClearOfMarker(p.at, kMarkerRadius);

  DrawLitShapes(*surface, lit);
  KeepClearOfLitPart(labels, lit);

  // The points' labels away from the centre, the pair above the name for X
  // and Y and below it for X' and Y', as on the main window's circle; then
  // the lit part's names.
  for (const Point& p : points) {
    Label label;
    label.anchor = p.at;
    label.clearance = kMarkerRadius;
    label.toward = {p.at.x - centre.x, p.at.y - centre.y};
    // A pair much wider than the room beside the circle (a quarter of the
    // image) breaks after its separator, as on the Tools windows' circles.
    std::vector<LabelLine> pair{{p.pair, p.pairColor}};
    if (labels.Measure(p.pair).width > width * 0.4) {
      const std::size_t end = p.pair.find(PairSeparator(sep).front(), 1) + 1;
      pair = {{p.pair.substr(0, end), p.pairColor}, {p.pair.substr(p.pair.find_first_not_of(' ', end)), p.pairColor}};
    }
    label.lines = {{p.name, p.nameColor}};
    label.lines.insert(p.pairAbove ? label.lines.begin() : label.lines.end(), pair.begin(), pair.end());
    labels.PlaceAndDraw(label);
  }
  for (const LitShapes::Name& name : lit.names) {
    Label label;
    label.anchor = name.anchor;
    label.clearance = name.clearance;
    label.toward = name.toward;
    label.lines = {{name.text, kLitPart}};
    PlacedLabel placed = labels.Place(label);
    placed.leader = placed.leader && name.point;  // a line to a place inside the disc would point at nothing
    labels.Draw(label, placed);
  }
  // Over everything, so that no ring or label hides the way the arc turns.
  DrawLitArrow(*surface, lit);
}

}  // namespace tq::drawing
