#pragma once

// A diagram as SVG: real vector drawing and real text, from the same
// drawing rules as the screen, through the same drawing surface.

#include <QByteArray>
#include <QString>
#include <functional>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// The SVG document of a width x height diagram that draw draws on the image
// it is given; title and description name it for whoever reads the file.
QByteArray DiagramSvg(int width, int height, const QString& title, const QString& description,
                      const std::function<void(DiagramImage*)>& draw);

}  // namespace tq::drawing
