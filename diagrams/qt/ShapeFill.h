#pragma once

// Filled shapes without QPainter's path machinery: the area of each device
// pixel inside the shape is summed exactly along the shape's edges, and the
// colour is blended by that share as the raster engine blends its
// antialiased spans. For the diagrams' few small shapes this costs a
// fraction of the engine's scanline rasteriser; the pixels differ from the
// engine's by a level at some edge pixels, where the two round the covered
// share differently.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <span>
#include <vector>

#include "DrawingSurface.h"

using Outline = std::vector<QPointF>;  // a closed polygon in device pixels

// Fills the outlines with colour by the nonzero rule: an outline inside
// another that runs the other way cuts a hole. Returns false, drawing
// nothing, for an image or an extent this path does not draw.
bool FillOutlines(QImage& image, std::span<const Outline> outlines, Argb color);

// The polygon's points mapped by t.
Outline MapOutline(const QTransform& t, std::span<const QPointF> points);

// The ellipse in box, mapped by t, as the raster engine fills one: four
// cubic curves, each flattened until its pieces lie within a quarter of a
// device pixel of their chords. reversed runs it the other way round.
Outline EllipseOutline(const QRectF& box, const QTransform& t, bool reversed);
