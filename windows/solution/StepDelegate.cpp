#include "windows/solution/StepDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>

#include "drawing/qt/QtPainterSurface.h"

namespace tq::windows {

using namespace drawing;

namespace {

constexpr int kMargin = 6;
// Layouts kept past those of the steps shown: enough for a few tabs' worth.
constexpr int kKeptLayouts = 64;

// The list's width for the text: the viewport's, so a step is laid out anew
// whenever the window is resized, and painting and sizing agree on it.
int TextWidth(const QStyleOptionViewItem& option) {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  const int width = view != nullptr ? view->viewport()->width() : option.rect.width();
  return std::max(40, width - 2 * kMargin);
}

float PixelSize(const QFont& font) {
  if (font.pixelSize() > 0) return static_cast<float>(font.pixelSize());
  return static_cast<float>(std::round(font.pointSizeF() * 96.0 / 72.0));
}

}  // namespace

StepDelegate::Kept StepDelegate::Layout(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = TextWidth(option);
  if (width != layoutsWidth_) {
    layouts_.clear();
    layoutsWidth_ = width;
  }
  const QString key = index.data(kRichTextRole).toString();
  auto kept = layouts_.find(key);
  if (kept == layouts_.end()) {
    const SharedStep data = index.data(kStepRole).value<SharedStep>();
    if (!data) return {std::make_shared<const StepLayout>()};
    if (layouts_.size() >= kKeptLayouts) {
      // The least recently used half goes.
      const quint64 older = uses_ - kKeptLayouts / 2;
      for (auto at = layouts_.begin(); at != layouts_.end();) at = at->used < older ? layouts_.erase(at) : std::next(at);
    }
    MathFonts fonts;
    fonts.size = PixelSize(option.font);
    ++layoutsMade_;
    // Numbered across every delegate: their drawings share one pixmap cache.
    static quint64 layoutsEver = 0;
    kept = layouts_.insert(key, {std::make_shared<const StepLayout>(LayOutStep(
                                     data->step, data->number, data->decimalSeparator, width, fonts, measurer_)),
                                 ++layoutsEver});
  }
  kept->used = ++uses_;
  return *kept;
}

void StepDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  item.text.clear();  // the background, the selection and the focus frame only
  const QWidget* widget = item.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  const Kept kept = Layout(item, index);
  const StepLayout* layout = kept.layout.get();
  const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  const QColor color =
      item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
  // The step drawn once for its layout, colour and pixel ratio, and copied
  // on every paint after: a drag repaints every step shown.
  const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  const QString key = QString("tq-step/%1/%2/%3")
                          .arg(kept.id)
                          .arg(color.rgba())
                          .arg(ratio);
  QPixmap drawn;
  if (!QPixmapCache::find(key, &drawn)) {
    const QSize size(static_cast<int>(std::ceil(layout->width)), static_cast<int>(std::ceil(layout->height)));
    QImage image((QSizeF(size) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
      // Through QPainter's own fills: the area-coverage fill of a surface
      // on an image walks the image for each outline, and a step has dozens.
      QPainter on(&image);
      QtPainterSurface surface(on);
      PaintStep(surface, *layout, color.rgba(), 0, 0);
    }
    drawn = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, drawn);
  }
  painter->save();
  painter->setClipRect(item.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin));
  painter->drawPixmap(item.rect.topLeft() + QPoint(kMargin, kMargin), drawn);
  painter->restore();
  // A rule between steps.
  painter->save();
  painter->setPen(item.palette.color(QPalette::Mid));
  painter->drawLine(item.rect.bottomLeft(), item.rect.bottomRight());
  painter->restore();
}

QSize StepDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = TextWidth(option);
  return {width + 2 * kMargin, static_cast<int>(std::ceil(Layout(option, index).layout->height)) + 2 * kMargin + 1};
}

}  // namespace tq::windows
