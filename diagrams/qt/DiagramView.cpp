/*
 * Paints the bitmap at the widget's top left corner with a focus frame over it, and lets a fixed
 * ratio above 0 win over the screen's.
 */
#include "DiagramView.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

DiagramView::DiagramView(int width, int height, QWidget* parent) : QWidget(parent), bitmap_(width, height) {
  setFixedSize(width, height);
  // paintEvent covers the widget with the bitmap, so Qt can skip erasing the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DiagramView::SetPixelRatio(qreal ratio) {
  fixedRatio_ = ratio;
  bitmap_.SetPixelRatio(ratio);
}

void DiagramView::FitBitmapToScreen() { bitmap_.SetPixelRatio(fixedRatio_ > 0 ? fixedRatio_ : devicePixelRatioF()); }

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The image carries its pixel ratio, so it is drawn at its logical size, not at its count of
  // device pixels.
  painter.drawImage(QPointF(0, 0), bitmap_.Image());
  // Reached from the keyboard (for its menu), it shows that it has the focus.
  if (hasFocus()) {
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
}
