#include "DiagramView.h"

#include <QPainter>
#include <cmath>

#include "QtPainterSurface.h"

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
  // The new picture shows once the pass is over.
  return std::make_unique<QtPainterSurface>(bitmap_, [this] { update(); });
}

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), bitmap_);
}
