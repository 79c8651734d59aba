#pragma once

// The product logo: a Mohr's circle with its two diameters in the diagrams'
// colours, on a white rounded square. Shapes only, so it needs no font.

#include <QImage>
#include <QSize>

namespace tq::windows {

// The logo stretched over logical pixels, drawn at ratio device pixels per
// logical one, so it stays sharp on a dense screen.
QImage DrawLogo(QSize logical, qreal ratio);

}  // namespace tq::windows
