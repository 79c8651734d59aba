#include "ThreeMohrCircles.h"

#include <algorithm>
#include <cmath>

#include "CoordinatePair.h"
#include "Diagrams.h"
#include "Geometry.h"
#include "NumberText.h"
#include "Palette.h"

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
constexpr double kNameOffset = 8.0;
constexpr double kPairRise = -18.0;
constexpr double kLineHeight = 16.0;

const char* const kPrincipalNames[] = {"\u03C31", "\u03C32", "\u03C33"};  // sigma1..3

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

void Marker(DrawingSurface& surface, Argb fill, double x, double y) {
  const auto d = F(2 * kMarkerRadius);
  const float left = F(x - kMarkerRadius), top = F(y - kMarkerRadius);
  surface.FillEllipse(SolidBrush{fill}, left, top, d, d);
  surface.DrawEllipse(Pen{kMarkerOutline, 1.0f}, left, top, d, d);
}

void Text(DrawingSurface& surface, const std::string& text, Argb color, double x, double y) {
  surface.DrawString(text, Font{"Arial", 13.0f, kFontStyleBold}, SolidBrush{color}, F(x), F(y));
}

// A circle of two equal principal stresses is their point: no rim.
void Circle(DrawingSurface& surface, float width, double centreX, double centreY, double radius) {
  if (!(radius > 0)) return;
  surface.DrawEllipse(Pen{kRim, width}, F(centreX - radius), F(centreY - radius), F(2 * radius), F(2 * radius));
}

// Whole-pixel columns from the big circle's edge to the edge of the small
// circle below (or above) it: pixel-aligned, so the translucent shade lies
// evenly with no seam; the rims drawn after cover the columns' square ends.
void Shade(DrawingSurface& surface, const Place& at, double x1, double x2, double x3) {
  const SolidBrush shade{kShade};
  const double rho = at.rho;
  for (double column = std::floor(x3); column < x1; column += 1.0) {
    const double u = column + 0.5;
    if (u <= x3 || u >= x1) continue;
    const double big = std::sqrt(std::max(0.0, rho * rho - (u - at.centreX) * (u - at.centreX)));
    const double left = u >= x2 ? x2 : x3, right = u >= x2 ? x1 : x2;  // the small circle over u
    const double r = (right - left) * 0.5, c = (right + left) * 0.5;
    const double small = std::sqrt(std::max(0.0, r * r - (u - c) * (u - c)));
    if (big - small <= 0) continue;
    const auto height = F(big - small);
    surface.FillRectangle(shade, F(column), F(at.centreY - big), 1.0f, height);
    surface.FillRectangle(shade, F(column), F(at.centreY + small), 1.0f, height);
  }
}

std::string Named(std::string_view name, double value, std::string_view sep) {
  return std::string(name) + " = " + FormatFloat(kLabelPattern, value, sep);
}

}  // namespace

void DrawThreeMohrCircles(const ThreeCirclesFigure& f, DiagramImage* image, std::string_view sep) {
  if (image == nullptr) return;
  auto surface = BeginDiagram(*image);
  const MohrFrame frame = MohrCircleFrame(image->Width(), image->Height());
  const double cx = frame.centreX, cy = frame.centreY;
  const auto& s = f.principal;

  if (!(f.absMaxShear > 0)) {
    // Three equal principal stresses: every plane carries the same normal
    // stress and no shear, one point.
    Marker(*surface, kPrincipalPoint, cx, cy);
    Text(*surface, "\u03C31 = \u03C32 = \u03C33 = " + FormatFloat(kLabelPattern, s[0], sep), kPrincipalName,
         cx + kNameOffset, cy - kLineHeight - kMarkerRadius);
    return;
  }

  // The big circle's middle from its two ends, halved first so that the sum
  // of two huge stresses cannot overflow.
  const Place at{cx, cy, frame.rhoX, s[0] * 0.5 + s[2] * 0.5, f.absMaxShear};
  const double x1 = cx + at.rho, x3 = cx - at.rho;
  const double x2 = std::clamp(at.X(s[1]), x3, x1);

  Shade(*surface, at, x1, x2, x3);
  Circle(*surface, kBigRimWidth, cx, cy, at.rho);
  Circle(*surface, kSmallRimWidth, (x1 + x2) * 0.5, cy, (x1 - x2) * 0.5);
  Circle(*surface, kSmallRimWidth, (x2 + x3) * 0.5, cy, (x2 - x3) * 0.5);

  if (f.planeState) {
    const double xx = at.X(f.normalX), xy = at.X(f.normalY);
    const double yx = at.Y(f.shearXY), yy = 2 * cy - yx;  // Y opposite X about the axis
    surface->DrawLine(Pen{kGivenPoint, 2.0f}, F(xx), F(yx), F(xy), F(yy));
    Marker(*surface, kGivenPoint, xx, yx);
    Marker(*surface, kGivenPoint, xy, yy);
    Text(*surface, "X", kGivenName, xx + kNameOffset, yx);
    Text(*surface, CoordinatePair(f.normalX, -f.shearXY, sep), kGivenPair, xx + kNameOffset, yx + kPairRise);
    Text(*surface, "Y", kGivenName, xy + kNameOffset, yy);
    Text(*surface, CoordinatePair(f.normalY, f.shearXY, sep), kGivenPair, xy + kNameOffset, yy + kPairRise);
  }

  // sigma1 and sigma3 stand at the big circle's ends, so their labels go
  // outside it on the right and inside it on the left below the axis;
  // sigma2's above the axis, clear of both whatever its place.
  const double xs[] = {x1, x2, x3};
  for (double x : xs) Marker(*surface, kPrincipalPoint, x, cy);
  Text(*surface, Named(kPrincipalNames[0], s[0], sep), kPrincipalName, x1 + kNameOffset, cy + 2);
  Text(*surface, Named(kPrincipalNames[1], s[1], sep), kPrincipalName, x2 + kMarkerRadius, cy - kLineHeight - 6);
  Text(*surface, Named(kPrincipalNames[2], s[2], sep), kPrincipalName, x3 + kMarkerRadius, cy + 6);

  // The absolute maximum shear: the top of the big circle.
  const double top = cy - at.rho;
  Marker(*surface, kShearPoint, cx, top);
  Text(*surface, Named("\u03C4max", f.absMaxShear, sep), kShearName, cx + kNameOffset, top - kLineHeight - 4);
}

std::string DescribeThreeMohrCircles(const ThreeCirclesFigure& f, std::string_view sep) {
  const auto value = [&](double v) { return FormatFloat(kLabelPattern, v, sep); };
  if (!(f.absMaxShear > 0))
    return "Three equal principal stresses of " + value(f.principal[0]) +
           ": Mohr's circles shrink to one point, and no plane carries shear.";
  std::string text = "Three Mohr's circles: principal stresses " + value(f.principal[0]) + ", " +
                     value(f.principal[1]) + " and " + value(f.principal[2]) +
                     "; the big circle from the least to the greatest, the region between it and the two small "
                     "circles shaded; absolute maximum shear " +
                     value(f.absMaxShear) + " at the top of the big circle";
  if (f.planeState)
    text += "; in the plane, X at " + CoordinatePair(f.normalX, -f.shearXY, sep) + " and Y at " +
            CoordinatePair(f.normalY, f.shearXY, sep);
  return text + ".";
}
