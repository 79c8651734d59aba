#pragma once

// The ground of every diagram: white with a faint grid, which is all the
// blank diagram shown while an input is illegal has. A null image draws
// nothing.

#include <memory>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// The faint 15 px grid running outward from the centre, in the surface's
// current transform (callers draw it before setting any).
void DrawBackgroundGrid(DrawingSurface& surface, int width, int height);

// How every diagram begins: the image cleared to white, a surface opened on
// it and the grid drawn before any transform (DiagramImage::ClearWithGrid).
std::unique_ptr<DrawingSurface> BeginDiagram(DiagramImage& image);

// White and the grid only.
void DrawBlankDiagram(DiagramImage* image);

}  // namespace tq::drawing
