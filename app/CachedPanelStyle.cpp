#include "CachedPanelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOptionFrame>
#include <cmath>

CachedPanelStyle::CachedPanelStyle() : QProxyStyle(QApplication::style()->name()) {}

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  const QTransform& device = painter->deviceTransform();
  const QPointF at = device.map(QPointF(option->rect.topLeft()));
  // Copied pixels equal drawn ones only where the panel starts on a whole
  // device pixel under a whole scale: its edges then fall on the same
  // fractions of a pixel, and its strokes overlap only where the panel's
  // own fill lies under them (at 150 % the focus ring's edge pixels overlap
  // the outline's over the parent, and their sum rounds differently).
  const qreal scale = device.m11();
  if (element != PE_PanelLineEdit || frame == nullptr || device.type() > QTransform::TxScale ||
      device.m22() != scale || scale != std::floor(scale) || at.x() != std::floor(at.x()) ||
      at.y() != std::floor(at.y()) ||
      painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const qreal ratio = scale;
  // A handful of looks meet a box (resting, focused, disabled, each
  // palette); more means the palettes keep changing: start again.
  if (panels_.size() > 64) panels_.clear();
  const Look look{option->rect.width(),         option->rect.height(), ratio, static_cast<uint>(option->state),
                  option->palette.cacheKey(),   frame->lineWidth,      static_cast<int>(frame->features)};
  QPixmap& panel = panels_[look];
  if (panel.isNull()) {
    panel = QPixmap(static_cast<int>(std::ceil(option->rect.width() * ratio)),
                    static_cast<int>(std::ceil(option->rect.height() * ratio)));
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    QStyleOptionFrame moved = *frame;
    moved.rect.moveTopLeft(QPoint(0, 0));
    QPainter onPanel(&panel);
    onPanel.setRenderHints(painter->renderHints());
    QProxyStyle::drawPrimitive(element, &moved, &onPanel, widget);
    onPanel.end();
  }
  painter->drawPixmap(option->rect.topLeft(), panel);
}

CachedPanelStyle* CachedPanels() {
  static QPointer<CachedPanelStyle> style;
  if (style.isNull()) {
    style = new CachedPanelStyle;
    style->setParent(qApp);
  }
  return style;
}
