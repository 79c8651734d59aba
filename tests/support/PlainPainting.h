#pragma once

// The reference the painter backend is checked against: every line,
// outline, shape and text through QPainter itself, and every diagram
// beginning by clearing to white and drawing the grid afresh, as the
// drawing rules say, instead of copying a ready ground.

#include <QImage>
#include <memory>

#include "drawing/diagrams/DrawingSurface.h"

using namespace tq::drawing;

// A pass on image through QPainter's own way; the image's device pixel
// ratio scales it as it scales the backend's own passes.
std::unique_ptr<DrawingSurface> PlainSurface(QImage& image);

// A W x H diagram image at a device pixel ratio, as DiagramBitmap holds one,
// drawn on by plain passes only.
class PlainBitmap final : public DiagramImage {
 public:
  PlainBitmap(int width, int height, qreal ratio = 1.0);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override { image_.fill(Qt::white); }
  std::unique_ptr<DrawingSurface> OpenSurface() override { return PlainSurface(image_); }

  const QImage& Image() const { return image_; }

 private:
  int width_, height_;
  QImage image_;
};
