#pragma once

// A list item that shows a worked step as rich text (subscripts, fractions,
// roots), wrapped to the list's width and as tall as its text; the item's
// own text stays the step's heading for type-ahead, and its accessible text
// the step in words.

#include <QStyledItemDelegate>

inline constexpr int kRichTextRole = Qt::UserRole;

class StepDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
