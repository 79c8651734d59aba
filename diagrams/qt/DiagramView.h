#pragma once

// A diagram image in the window: a fixed W x H widget that owns its bitmap
// and shows it. On a high-density screen the bitmap has devicePixelRatio
// times the pixels, so diagrams stay sharp while every coordinate stays in
// logical pixels.

#include <QImage>
#include <QWidget>

#include "DrawingSurface.h"

class DiagramView : public QWidget, public DiagramImage {
  Q_OBJECT

 public:
  DiagramView(int width, int height, QWidget* parent = nullptr);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override;
  std::unique_ptr<DrawingSurface> OpenSurface() override;

  const QImage& Bitmap() const { return bitmap_; }
  // Fixes the ratio instead of following the screen, for tests and benchmarks
  // that draw off screen.
  void SetPixelRatio(qreal ratio);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FitBitmapToScreen();
  void AllocateBitmap(qreal ratio);

  int width_, height_;
  qreal fixedRatio_ = 0;  // 0: follow the screen
  QImage bitmap_;
};
