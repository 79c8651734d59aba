/*
 * Holds a diagram's pixels at a device pixel ratio, while width_ and height_ stay in logical
 * pixels. A pass can start from white or from ground_, a cached picture of the grid, and then
 * draws through a painter surface on bitmap_. Changing the ratio replaces the bitmap and drops the
 * ground, so the two match in size and format.
 */
#include "DiagramBitmap.h"

#include <cmath>
#include <cstring>

#include "Diagrams.h"
#include "QtPainterSurface.h"

DiagramBitmap::DiagramBitmap(int width, int height) : width_(width), height_(height), bitmap_(NewImage(1.0)) {}

QImage DiagramBitmap::NewImage(qreal ratio) const {
  // Rounded up so that a partly covered last pixel is kept: 301 at ratio 1.25 is 376.25, so 377
  // device pixels.
  QImage image(static_cast<int>(std::ceil(width_ * ratio)), static_cast<int>(std::ceil(height_ * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

void DiagramBitmap::SetPixelRatio(qreal ratio) {
  if (bitmap_.devicePixelRatio() == ratio) return;
  bitmap_ = NewImage(ratio);
  ground_ = QImage();
}

void DiagramBitmap::Clear() { bitmap_.fill(Qt::white); }

bool DiagramBitmap::ClearToGround() {
  // false means the bitmap is untouched and holds no fresh ground.
  if (plain_) return false;
  if (ground_.isNull()) {
    // Drawn once per size and ratio, so QPainter's own way, exactly the
    // ground a plain pass draws.
    ground_ = NewImage(bitmap_.devicePixelRatio());
    QtPainterSurface surface(ground_);
    surface.SetPlain(true);
    DrawBackgroundGrid(surface, width_, height_);
  }
  // Row by row, as the raster engine copies images.
  uchar* to = bitmap_.bits();
  const uchar* from = ground_.constBits();
  const auto rowBytes = static_cast<std::size_t>(ground_.bytesPerLine());
  // One rowBytes serves both images because NewImage made them with the same size, ratio and
  // format.
  for (int y = 0; y < ground_.height(); ++y) std::memcpy(to + y * rowBytes, from + y * rowBytes, rowBytes);
  return true;
}

std::unique_ptr<DrawingSurface> DiagramBitmap::OpenSurface() {
  auto surface = std::make_unique<QtPainterSurface>(bitmap_);
  surface->SetPlain(plain_);
  return surface;
}
