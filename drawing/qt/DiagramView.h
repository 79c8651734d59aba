#pragma once

// A diagram image in the window: a W x H widget that shows its bitmap,
// fixed or growing with the window. Passes draw on the bitmap on the GUI
// thread, as the widget's own painting does: the bitmap takes the screen's
// pixel ratio before a pass, and the repaint is asked for after it.

#include <QWidget>

#include "drawing/qt/DiagramBitmap.h"

namespace tq::drawing {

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
  // Takes the room its layout gives it, never less than the size it was
  // made with; after each change of size the bitmap has the new size
  // (white) and Resized asks for the diagram again.
  void GrowWithLayout();

 signals:
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  DiagramBitmap bitmap_;
  qreal fixedRatio_ = 0;  // 0: follow the screen
};

}  // namespace tq::drawing
