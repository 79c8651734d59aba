#include "drawing/qt/DiagramView.h"

#include <QPainter>

namespace tq::drawing {

DiagramView::DiagramView(int width, int height, QWidget* parent) : QWidget(parent), bitmap_(width, height) {
  setFixedSize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DiagramView::GrowWithLayout() {
  setMinimumSize(bitmap_.Width(), bitmap_.Height());
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DiagramView::resizeEvent(QResizeEvent*) {
  if (size() == QSize(bitmap_.Width(), bitmap_.Height())) return;
  bitmap_.SetSize(width(), height());
  emit Resized();
}

void DiagramView::SetPixelRatio(qreal ratio) {
  fixedRatio_ = ratio;
  bitmap_.SetPixelRatio(ratio);
}

void DiagramView::FitBitmapToScreen() { bitmap_.SetPixelRatio(fixedRatio_ > 0 ? fixedRatio_ : devicePixelRatioF()); }

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), bitmap_.Image());
  // Reached from the keyboard (for its menu), it shows that it has the
  // focus by a thin dashed frame, which leaves the diagram's colours alone
  // (the style's focus frame tints the whole area).
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

}  // namespace tq::drawing
