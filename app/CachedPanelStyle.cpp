#include "CachedPanelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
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
  // device pixel under a plain scale: the same edges then fall on the same
  // fractions of a pixel.
  if (element != PE_PanelLineEdit || frame == nullptr || device.type() > QTransform::TxScale ||
      device.m11() != device.m22() || at.x() != std::floor(at.x()) || at.y() != std::floor(at.y()) ||
      painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const qreal ratio = device.m11();
  const QString key = QStringLiteral("tq-panel-%1x%2-%3-%4-%5-%6-%7")
                          .arg(option->rect.width())
                          .arg(option->rect.height())
                          .arg(ratio)
                          .arg(static_cast<uint>(option->state))
                          .arg(option->palette.cacheKey())
                          .arg(frame->lineWidth)
                          .arg(static_cast<int>(frame->features));
  QPixmap panel;
  if (!QPixmapCache::find(key, &panel)) {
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
    QPixmapCache::insert(key, panel);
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
