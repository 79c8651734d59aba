/*
 * Paints the logo into a transparent image with shapes laid out on a fixed square, scaled first to
 * the logical size and then by the device pixel ratio.
 */
#include "windows/about/Logo.h"

#include <QPainter>
#include <cmath>

#include "drawing/diagrams/Palette.h"

namespace tq::windows {

using namespace drawing;

namespace {

// The diagram's colours, more opaque: at 16 pixels the diagram's own
// translucency would fade into the white.
QColor Opaquer(Argb color, int alpha) { return QColor::fromRgba(WithAlpha(color, alpha)); }

}  // namespace

QImage DrawLogo(QSize logical, qreal ratio) {
  // Rounded up so no edge is cut: 80 x 78 at ratio 1.25 gives 100 x 98 pixels.
  QImage image(static_cast<int>(std::ceil(logical.width() * ratio)),
               static_cast<int>(std::ceil(logical.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Designed on an 80 x 80 square.
  p.scale(logical.width() / 80.0, logical.height() / 80.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawRoundedRect(QRectF(1, 1, 78, 78), 12, 12);
  p.setBrush(Opaquer(kDisc, 0x50));
  p.setPen(QPen(Opaquer(kRim, 0xC8), 5));
  p.drawEllipse(QRectF(12, 12, 56, 56));
  p.setPen(QPen(Opaquer(kGivenPoint, 0xDC), 5, Qt::SolidLine, Qt::RoundCap));
  // Both lines have their midpoint at (40, 40), the circle's centre, and end close to its radius
  // of 28.
  p.drawLine(QPointF(51, 14.5), QPointF(29, 65.5));
  p.setPen(QPen(Opaquer(kRotatedPoint, 0xDC), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18, 24), QPointF(62, 56));
  p.setPen(QPen(Opaquer(kMarkerOutline, 0xFF), 1.5));
  p.setBrush(QColor(255, 255, 255));
  // Drawn last, so the dots cover the line ends.
  for (QPointF c : {QPointF(51, 14.5), QPointF(29, 65.5), QPointF(18, 24), QPointF(62, 56)}) p.drawEllipse(c, 4, 4);
  return image;
}

}  // namespace tq::windows
