/*
 * Paints the circle about the image's centre, then the given points X and Y and the rotated points
 * X' and Y', each pair with markers, labels and a joining diameter. The same numbers go to
 * MohrCentred for the position and to CoordinatePair for the text, so a label states where its
 * marker stands. One pen and one brush are changed between steps, so the order of the calls
 * decides widths and colours.
 */
#include "drawing/diagrams/MohrCircle.h"

#include <cmath>

#include "analysis/text/CoordinatePair.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/diagrams/Palette.h"

namespace tq::drawing {

using namespace analysis;

namespace {

constexpr double kMarkerRadius = 5.0;
constexpr double kNameOffset = 8.0;
// Added to y, which grows downward: where X' falls on X, their two pairs still stand 34 pixels
// apart.
constexpr double kGivenPairRise = -18.0;   // pair above the name
constexpr double kRotatedPairDrop = 16.0;  // pair below the name

float F(double v) { return static_cast<float>(v); }

struct Point {
  float x, y;
};

void Marker(DrawingSurface& surface, const Pen& pen, const SolidBrush& fill, Point p) {
  const float x = F(p.x - kMarkerRadius), y = F(p.y - kMarkerRadius);
  const auto d = static_cast<float>(2 * kMarkerRadius);
  surface.FillEllipse(fill, x, y, d, d);
  surface.DrawEllipse(pen, x, y, d, d);
}

void Labels(DrawingSurface& surface, Point p, std::string_view name, Argb nameColor,
            const std::string& pair, Argb pairColor, double pairOffset) {
  const Font font{"Arial", 14.0f, kFontStyleBold};
  SolidBrush brush{nameColor};
  const float x = F(p.x + kNameOffset);
  surface.DrawString(name, font, brush, x, p.y);
  brush.color = pairColor;
  surface.DrawString(pair, font, brush, x, F(p.y + pairOffset));
}

}  // namespace

void DrawMohrCircle(const StressInputs& in, const StressResults& r, DiagramImage* image,
                    std::string_view sep) {
  if (image == nullptr) return;
  auto surface = BeginDiagram(*image);
  const int width = image->Width();
  const int height = image->Height();

  const MohrFrame frame = MohrCircleFrame(width, height);
  const float left = frame.left, top = frame.top, diameter = frame.diameter;

  if (r.anyAngle) return;  // no circle of radius zero, and no division by it

  // From here the origin is the image's centre, from which the frame's box and MohrCentred's
  // points are counted.
  surface->TranslateTransform(frame.centreX, frame.centreY);
  Pen pen{kRim, 3.0f};
  SolidBrush fill{kDisc};
  surface->FillEllipse(fill, left, top, diameter, diameter);
  // With the box a pixel larger on each side, the 3-pixel pen covers from half a pixel inside the
  // disc's edge to 2.5 outside.
  surface->DrawEllipse(pen, F(left - 1.0), F(top - 1.0), F(diameter + 2.0), F(diameter + 2.0));

  // Each point where its label's pair puts it.
  auto at = [&](StressPoint point) {
    const PointF p = MohrCentred(frame, r, point);
    return Point{F(p.x), F(p.y)};
  };

  // With average 50 and radius 50, normal 80 and shear 40 give the point (80, -40): 0.6 of the
  // pixel radius right of the centre and 0.8 below it.
  const Point x = at({in.normalX, -in.shearXY});
  pen.width = 1.0f;
  pen.color = kMarkerOutline;
  fill.color = kGivenPoint;
  Marker(*surface, pen, fill, x);
  Labels(*surface, x, "X", kGivenName, CoordinatePair(in.normalX, -in.shearXY, sep), kGivenPair,
         kGivenPairRise);

  const Point y = at({in.normalY, in.shearXY});
  Marker(*surface, pen, fill, y);
  // Widened only after Y's marker, whose outline needs the thin pen; the rotated points set it
  // thin again.
  pen.width = 3.0f;
  pen.color = kGivenPoint;
  surface->DrawLine(pen, x.x, x.y, y.x, y.y);
  Labels(*surface, y, "Y", kGivenName, CoordinatePair(in.normalY, in.shearXY, sep), kGivenPair,
         kGivenPairRise);

  const Point xr = at(XPrimePoint(r));
  pen.width = 1.0f;
  pen.color = kMarkerOutline;
  fill.color = kRotatedPoint;
  Marker(*surface, pen, fill, xr);
  Labels(*surface, xr, "X'", kRotatedXName, CoordinatePair(r.rotatedNormalX, -r.rotatedShear, sep),
         kRotatedPair, kRotatedPairDrop);

  const Point yr = at(YPrimePoint(r));
  Marker(*surface, pen, fill, yr);
  Labels(*surface, yr, "Y'", kRotatedYName, CoordinatePair(r.rotatedNormalY, r.rotatedShear, sep),
         kRotatedPair, kRotatedPairDrop);

  pen.width = 3.0f;
  pen.color = kRotatedPoint;
  surface->DrawLine(pen, xr.x, xr.y, yr.x, yr.y);
}

}  // namespace tq::drawing
