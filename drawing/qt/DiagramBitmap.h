#pragma once

// A diagram image as a bitmap: W x H logical pixels held at a device pixel
// ratio, so diagrams stay sharp on a dense screen while every coordinate
// stays logical. No widget: a view shows it, and tests draw on one without
// a window; passes draw on it on the GUI thread only.
//
// It keeps the white ground with the background grid ready for its size and
// ratio, and copies it where a pass begins, instead of clearing and drawing
// the grid anew every time; the pixels are the same.

#include <QImage>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

class DiagramBitmap final : public DiagramImage {
 public:
  DiagramBitmap(int width, int height);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override;
  std::unique_ptr<DrawingSurface> OpenSurface() override;
  std::unique_ptr<DrawingSurface> ClearWithGrid() override;

  // A new size in logical pixels takes a new, white bitmap.
  void SetSize(int width, int height);
  // Device pixels per logical one; a change takes a new bitmap.
  void SetPixelRatio(qreal ratio);
  qreal PixelRatio() const { return bitmap_.devicePixelRatio(); }
  const QImage& Image() const { return bitmap_; }

 private:
  QImage NewImage(qreal ratio) const;
  QImage Ground() const;

  int width_, height_;
  QImage bitmap_;
  QImage ground_;  // white and the grid at the bitmap's size and ratio; null until asked for
};

}  // namespace tq::drawing
