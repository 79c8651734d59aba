/*
 * Fills a disc and then strokes its one-pixel outline on the same box, so the pen straddles the
 * disc's edge and covers it.
 */
#include "drawing/diagrams/Marker.h"

#include "drawing/diagrams/Palette.h"

namespace tq::drawing {

void DrawMarker(DrawingSurface& surface, Argb fill, PointF centre, double radius) {
  const auto x = static_cast<float>(centre.x - radius), y = static_cast<float>(centre.y - radius);
  const auto d = static_cast<float>(2 * radius);
  surface.FillEllipse(SolidBrush{fill}, x, y, d, d);
  surface.DrawEllipse(Pen{kMarkerOutline, 1.0f}, x, y, d, d);
}

}  // namespace tq::drawing
