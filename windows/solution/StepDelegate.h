#pragma once

// A list item that shows a worked step as rich text (subscripts, fractions,
// roots), wrapped to the list's width and as tall as its text; the item's
// own text stays the step's heading for type-ahead, and its accessible text
// the step in words.

#include <QHash>
#include <QStyledItemDelegate>

namespace tq::windows {

inline constexpr int kRichTextRole = Qt::UserRole;

class StepDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // Laying a step's text out is most of what the list costs after an
  // update, and a drag on the main window changes one step's text at a
  // time: the heights of the texts at the width they were laid out at.
  mutable int heightsWidth_ = -1;
  mutable QHash<QString, int> heights_;
};

}  // namespace tq::windows
