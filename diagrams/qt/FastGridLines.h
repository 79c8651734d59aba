#pragma once

// The grid's lines without the rasteriser. A flat-capped axis-aligned line
// under a plain scale and translation covers a rectangle of device pixels:
// whole ones at full strength and the edge ones by the share they are
// covered. Blending that rectangle directly draws what the antialiasing
// rasteriser draws, at a fraction of its cost (the grid is most of the lines
// of every diagram).

#include <QImage>
#include <QTransform>

#include "DrawingSurface.h"

// Draws the line into image through the painter's device transform t and
// returns true, or returns false, drawing nothing, when the line is not one
// that this path draws exactly as the rasteriser would.
bool FillAxisAlignedLine(QImage& image, const QTransform& t, const Pen& pen, float x1, float y1, float x2,
                         float y2);
