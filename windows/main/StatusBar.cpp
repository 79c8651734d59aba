/*
 * Paints a gradient strip and lays fixed-width labels on it that turn mouse events into signals.
 * Each mouse handler passes its event to QLabel first, then emits. The fields are the bar's child
 * widgets, so a resize finds them without a separate list.
 */
#include "windows/main/StatusBar.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace tq::windows {

StatusField::StatusField(const QString& caption, int width, QWidget* parent) : QLabel(caption, parent) {
  setFixedWidth(width);
  setMouseTracking(true);  // moves without a button pressed, for the hover look
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextFormat(Qt::PlainText);
}

void StatusField::SetBorderWidth(int pixels) { setContentsMargins(pixels, 0, pixels, 0); }

void StatusField::mouseMoveEvent(QMouseEvent* event) {
  QLabel::mouseMoveEvent(event);
  emit MouseMoved();
}

void StatusField::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit MouseLeft();
}

void StatusField::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Emitted on release, and only if the pointer is still inside, so dragging off the field cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

// Qt then skips clearing the background, so paintEvent must fill the whole rectangle.
StatusBar::StatusBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

StatusField* StatusBar::AddField(const QString& caption, int width) {
  auto* field = new StatusField(caption, width, this);
  // Widths of 58, 145 and 142 put three fields at 0, 58 and 203.
  field->setGeometry(nextLeft_, 0, width, height());
  nextLeft_ += width;
  return field;
}

void StatusBar::resizeEvent(QResizeEvent*) {
  for (auto* field : findChildren<StatusField*>(Qt::FindDirectChildrenOnly))
    field->setFixedHeight(height());
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  const QColor face = palette().color(QPalette::Button);
  gradient.setColorAt(0, face.lighter(112));
  gradient.setColorAt(1, face.darker(108));
  painter.fillRect(rect(), gradient);
}

}  // namespace tq::windows
