#include "DiagramView.h"

#include <QPainter>
#include <cmath>

#include "QtPainterSurface.h"

namespace {

// Ends the pass and asks for a repaint once the surface is released.
class ViewSurface final : public DrawingSurface {
 public:
  ViewSurface(QImage& bitmap, QWidget& view) : inner_(bitmap), view_(view) {}
  ~ViewSurface() override { view_.update(); }

  void TranslateTransform(float dx, float dy) override { inner_.TranslateTransform(dx, dy); }
  void RotateTransform(float degrees) override { inner_.RotateTransform(degrees); }
  void DrawLine(const Pen& p, float x1, float y1, float x2, float y2) override { inner_.DrawLine(p, x1, y1, x2, y2); }
  void DrawRectangle(const Pen& p, float x, float y, float w, float h) override { inner_.DrawRectangle(p, x, y, w, h); }
  void FillRectangle(const SolidBrush& b, float x, float y, float w, float h) override { inner_.FillRectangle(b, x, y, w, h); }
  void DrawEllipse(const Pen& p, float x, float y, float w, float h) override { inner_.DrawEllipse(p, x, y, w, h); }
  void FillEllipse(const SolidBrush& b, float x, float y, float w, float h) override { inner_.FillEllipse(b, x, y, w, h); }
  void DrawString(std::string_view t, const Font& f, const SolidBrush& b, float x, float y) override {
    inner_.DrawString(t, f, b, x, y);
  }

 private:
  QtPainterSurface inner_;
  QWidget& view_;
};

}  // namespace

DiagramView::DiagramView(int width, int height, QWidget* parent)
    : QWidget(parent), width_(width), height_(height) {
  setFixedSize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  AllocateBitmap(1.0);
}

void DiagramView::SetPixelRatio(qreal ratio) {
  fixedRatio_ = ratio;
  AllocateBitmap(ratio);
}

void DiagramView::AllocateBitmap(qreal ratio) {
  if (!bitmap_.isNull() && bitmap_.devicePixelRatio() == ratio) return;
  bitmap_ = QImage(static_cast<int>(std::ceil(width_ * ratio)), static_cast<int>(std::ceil(height_ * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
  bitmap_.setDevicePixelRatio(ratio);
  bitmap_.fill(Qt::white);
}

void DiagramView::FitBitmapToScreen() {
  AllocateBitmap(fixedRatio_ > 0 ? fixedRatio_ : devicePixelRatioF());
}

void DiagramView::Clear() {
  bitmap_.fill(Qt::white);
  update();
}

std::unique_ptr<DrawingSurface> DiagramView::OpenSurface() {
  FitBitmapToScreen();
  return std::make_unique<ViewSurface>(bitmap_, *this);
}

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), bitmap_);
}
