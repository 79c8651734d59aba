#include "windows/solution/StepDelegate.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace tq::windows {

namespace {

constexpr int kMargin = 6;

// The list's width for the text: the viewport's, so a step wraps anew
// whenever the window is resized.
int TextWidth(const QStyleOptionViewItem& option) {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  const int width = view != nullptr ? view->viewport()->width() : option.rect.width();
  return std::max(40, width - 2 * kMargin);
}

void Lay(QTextDocument& document, const QStyleOptionViewItem& option, const QModelIndex& index, int width) {
  document.setDefaultFont(option.font);
  document.setDocumentMargin(0);
  document.setHtml(index.data(kRichTextRole).toString());
  document.setTextWidth(width);
}

}  // namespace

void StepDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  item.text.clear();  // the background, the selection and the focus frame only
  const QWidget* widget = item.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  QTextDocument document;
  Lay(document, item, index, item.rect.width() - 2 * kMargin);
  QAbstractTextDocumentLayout::PaintContext context;
  const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  context.palette = item.palette;
  context.palette.setColor(QPalette::Text, item.palette.color(group, item.state & QStyle::State_Selected
                                                                         ? QPalette::HighlightedText
                                                                         : QPalette::Text));
  painter->save();
  painter->translate(item.rect.topLeft() + QPoint(kMargin, kMargin));
  context.clip = QRectF(0, 0, item.rect.width() - 2 * kMargin, item.rect.height() - 2 * kMargin);
  painter->setClipRect(context.clip);
  document.documentLayout()->draw(painter, context);
  painter->restore();
  // A rule between steps.
  painter->save();
  painter->setPen(item.palette.color(QPalette::Mid));
  painter->drawLine(item.rect.bottomLeft(), item.rect.bottomRight());
  painter->restore();
}

QSize StepDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = TextWidth(option);
  if (width != heightsWidth_ || heights_.size() > 64) {
    heights_.clear();
    heightsWidth_ = width;
  }
  const QString text = index.data(kRichTextRole).toString();
  auto height = heights_.find(text);
  if (height == heights_.end()) {
    QTextDocument document;
    Lay(document, option, index, width);
    height = heights_.insert(text, static_cast<int>(std::ceil(document.size().height())));
  }
  return {width + 2 * kMargin, *height + 2 * kMargin + 1};
}

}  // namespace tq::windows
