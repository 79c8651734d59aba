#include "desktop/widgets/CachedPanelStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace tq::desktop {

namespace {

// The whole-pixel ratio a copy may be drawn at, or 0 where only drawing
// gives the style's pixels. Copied pixels equal drawn ones only where the
// drawing starts on a whole device pixel under a whole scale: its edges then
// fall on the same fractions of a pixel, and its strokes overlap only where
// its own fill lies under them (at 150 % the focus ring's edge pixels
// overlap the outline's over the parent, and their sum rounds differently).
qreal CopyRatio(const QRect& rect, const QPainter* painter) {
  const QTransform& device = painter->deviceTransform();
  const QPointF at = device.map(QPointF(rect.topLeft()));
  const qreal scale = device.m11();
  const bool whole = device.type() <= QTransform::TxScale && device.m22() == scale && scale == std::floor(scale) &&
                     at.x() == std::floor(at.x()) && at.y() == std::floor(at.y());
  const bool plain = painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
  return whole && plain ? scale : 0;
}

// What draw(option moved to the origin, painter) puts on a transparent
// pixmap of the option's size at ratio, drawn with painter's hints and font.
template <typename Option, typename Draw>
QPixmap DrawnAlone(const Option& option, qreal ratio, const QPainter* painter, Draw draw) {
  QPixmap drawn(static_cast<int>(std::ceil(option.rect.width() * ratio)),
                static_cast<int>(std::ceil(option.rect.height() * ratio)));
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(Qt::transparent);
  Option moved = option;
  moved.rect.moveTopLeft(QPoint(0, 0));
  {
    QPainter onDrawn(&drawn);
    onDrawn.setRenderHints(painter->renderHints());
    onDrawn.setFont(painter->font());
    draw(&moved, &onDrawn);
  }
  return drawn;
}

}  // namespace

CachedPanelStyle::CachedPanelStyle() : QProxyStyle(QApplication::style()->name()) {}

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  if (element == PE_FrameGroupBox && baseStyle()->name().compare("fusion", Qt::CaseInsensitive) == 0) {
    DrawFusionGroupFrame(option, painter, widget);
    return;
  }
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  const qreal ratio = CopyRatio(option->rect, painter);
  if (element != PE_PanelLineEdit || frame == nullptr || ratio == 0) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // A handful of looks meet a box (resting, focused, disabled, each
  // palette); more means the palettes keep changing: start again.
  if (panels_.size() > 64) panels_.clear();
  const Look look{option->rect.width(),         option->rect.height(), ratio, static_cast<uint>(option->state),
                  option->palette.cacheKey(),   frame->lineWidth,      static_cast<int>(frame->features)};
  QPixmap& panel = panels_[look];
  if (panel.isNull())
    panel = DrawnAlone(*frame, ratio, painter, [&](const QStyleOption* moved, QPainter* onPanel) {
      QProxyStyle::drawPrimitive(element, moved, onPanel, widget);
    });
  painter->drawPixmap(option->rect.topLeft(), panel);
}

void CachedPanelStyle::DrawFusionGroupFrame(const QStyleOption* option, QPainter* painter,
                                            const QWidget* widget) const {
  if (groupFrame_.isNull()) {
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
    reader.setAutoDetectImageFormat(false);
    groupFrame_ = QPixmap::fromImage(reader.read());
  }
  // Below the title's line, as Fusion places it; a box of neither title
  // nor check box has the frame from its top.
  constexpr int kFusionGroupTopMargin = 3;
  const auto* group = qobject_cast<const QGroupBox*>(widget);
  const bool bare = group != nullptr && !group->isCheckable() && group->title().isEmpty();
  const int top = kFusionGroupTopMargin +
                  (bare ? 0 : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()));
  qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), groupFrame_);
}

void CachedPanelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  const qreal ratio = CopyRatio(option->rect, painter);
  if (control != CC_GroupBox || group == nullptr || ratio == 0) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  if (groups_.size() > 64) groups_.clear();
  const GroupLook look{option->rect.width(),
                       option->rect.height(),
                       ratio,
                       static_cast<uint>(option->state),
                       option->palette.cacheKey(),
                       group->text,
                       painter->font().key(),
                       static_cast<int>(group->subControls),
                       static_cast<int>(group->features)};
  // A look met for the first time is drawn through a pixmap of its own
  // that goes when it has been copied; it is kept from its second paint
  // on. A window that is only shown (most windows at start-up) holds no
  // group's pixmap.
  const auto [at, first] = groups_.try_emplace(look);
  QPixmap drawnOnce;
  QPixmap& drawn = first ? drawnOnce : at->second;
  if (drawn.isNull())
    drawn = DrawnAlone(*group, ratio, painter, [&](const QStyleOptionComplex* moved, QPainter* onGroup) {
      QProxyStyle::drawComplexControl(control, moved, onGroup, widget);
    });
  // Copied one rectangle of the region being repainted at a time: under a
  // region of many (the boxes in it), the raster engine would split the
  // blend across the thread pool and wait for it, which costs more than
  // the blend.
  const QRegion region = painter->paintEngine()->systemClip();
  if (region.isEmpty()) {
    painter->drawPixmap(option->rect.topLeft(), drawn);
    return;
  }
  // In device pixels, where the region's rectangles are whole: the
  // pixmap's pixels are the device's, from where the group starts.
  const QTransform& device = painter->deviceTransform();
  const QTransform toLogical = device.inverted();
  const QRect whole(device.map(QPointF(option->rect.topLeft())).toPoint(), drawn.size());
  for (const QRect& rect : region) {
    const QRect part = rect & whole;
    if (!part.isEmpty())
      painter->drawPixmap(toLogical.mapRect(QRectF(part)), drawn, QRectF(part.translated(-whole.topLeft())));
  }
}

CachedPanelStyle* CachedPanels() {
  static QPointer<CachedPanelStyle> style;
  if (style.isNull()) {
    style = new CachedPanelStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace tq::desktop
