#include "DiagramView.h"

#include <QPainter>

DiagramView::DiagramView(int width, int height, QWidget* parent) : QWidget(parent), bitmap_(width, height) {
  setFixedSize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DiagramView::SetPixelRatio(qreal ratio) {
  fixedRatio_ = ratio;
  bitmap_.SetPixelRatio(ratio);
}

void DiagramView::FitBitmapToScreen() { bitmap_.SetPixelRatio(fixedRatio_ > 0 ? fixedRatio_ : devicePixelRatioF()); }

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), bitmap_.Image());
}
