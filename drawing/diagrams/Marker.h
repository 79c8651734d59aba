#pragma once

// The disc that marks a point of a Tools diagram: filled in the point's
// colour, outlined in the markers' dark grey.

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

void DrawMarker(DrawingSurface& surface, Argb fill, PointF centre, double radius);

}  // namespace tq::drawing
