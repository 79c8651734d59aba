#pragma once

// A diagram image in the window: a fixed W x H widget that shows its
// bitmap. Passes draw on the bitmap, on the GUI thread or off it; the widget
// itself is touched on the GUI thread only: before a pass, to give the
// bitmap the screen's pixel ratio, and after it, to ask for the repaint.

#include <QWidget>

#include "DiagramBitmap.h"

class DiagramView : public QWidget {
  Q_OBJECT

 public:
  DiagramView(int width, int height, QWidget* parent = nullptr);

  DiagramBitmap& Diagram() { return bitmap_; }
  const QImage& Bitmap() const { return bitmap_.Image(); }
  // Gives the bitmap the screen's pixel ratio, or the fixed one, before a pass.
  void FitBitmapToScreen();
  // Fixes the ratio instead of following the screen, for tests and
  // benchmarks that draw off screen.
  void SetPixelRatio(qreal ratio);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DiagramBitmap bitmap_;
  qreal fixedRatio_ = 0;  // 0: follow the screen
};
