#include "drawing/qt/DiagramBitmap.h"

#include <QPainter>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/qt/QtPainterSurface.h"

namespace tq::drawing {

DiagramBitmap::DiagramBitmap(int width, int height) : width_(width), height_(height), bitmap_(NewImage(1.0)) {}

QImage DiagramBitmap::NewImage(qreal ratio) const {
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

void DiagramBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  bitmap_ = NewImage(bitmap_.devicePixelRatio());
  ground_ = QImage();
}

void DiagramBitmap::Clear() { bitmap_.fill(Qt::white); }

QImage DiagramBitmap::Ground() const {
  // One for each size and ratio, shared by the images of that size; no
  // lock, as every image is drawn on the GUI thread.
  static std::map<std::tuple<int, int, qreal>, QImage> grounds;
  // A window resized by hand meets a new size at every step: keep only a
  // few, the fixed images' among them again as soon as they are asked for.
  if (grounds.size() > 16) grounds.clear();
  QImage& ground = grounds[{width_, height_, bitmap_.devicePixelRatio()}];
  if (ground.isNull()) {
    // Drawn once, so through QPainter itself: exactly the ground that
    // clearing and drawing the grid on a plain pass gives.
    ground = NewImage(bitmap_.devicePixelRatio());
    QPainter painter(&ground);
    QtPainterSurface surface(painter);
    DrawBackgroundGrid(surface, width_, height_);
  }
  return ground;
}

std::unique_ptr<DrawingSurface> DiagramBitmap::ClearWithGrid() {
  if (ground_.isNull()) ground_ = Ground();
  // Row by row, as the raster engine copies images.
  uchar* to = bitmap_.bits();
  const uchar* from = ground_.constBits();
  const auto rowBytes = static_cast<std::size_t>(ground_.bytesPerLine());
  for (int y = 0; y < ground_.height(); ++y) std::memcpy(to + y * rowBytes, from + y * rowBytes, rowBytes);
  return OpenSurface();
}

std::unique_ptr<DrawingSurface> DiagramBitmap::OpenSurface() { return std::make_unique<QtPainterSurface>(bitmap_); }

}  // namespace tq::drawing
