#pragma once

// A list item that shows a worked step typeset (drawing/formula): its
// heading, its formula lines as displays and its notes, within the list's
// width and as tall as they are; the item's own text stays the step's
// heading for type-ahead, and its accessible text the step in words.

#include <QHash>
#include <QMetaType>
#include <QStyledItemDelegate>
#include <memory>
#include <string>

#include "analysis/solution/SolutionStep.h"
#include "drawing/formula/StepLayout.h"
#include "windows/solution/QtTextMeasurer.h"

namespace tq::windows {

// The step as rich text: what tells one step's content from another's.
inline constexpr int kRichTextRole = Qt::UserRole;
// The step itself (a StepData), what is laid out.
inline constexpr int kStepRole = Qt::UserRole + 1;

struct StepData {
  analysis::SolutionStep step;
  int number = 0;  // from 1
  std::string decimalSeparator;
};
using SharedStep = std::shared_ptr<const StepData>;

class StepDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // How many steps it has laid out since it was made.
  int LayoutsMade() const { return layoutsMade_; }

 private:
  // Laying a step out is most of what the list costs after an update, and
  // a drag on the main window changes a few steps' texts at a time: the
  // layouts by step text at the width they were made for, painting and
  // sizing sharing them.
  struct Kept {
    std::shared_ptr<const drawing::StepLayout> layout;
    quint64 id = 0;    // one a layout made by any delegate, never used again: the key of its drawing
    quint64 used = 0;
  };
  Kept Layout(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  mutable int layoutsWidth_ = -1;
  mutable QHash<QString, Kept> layouts_;
  mutable quint64 uses_ = 0;
  mutable int layoutsMade_ = 0;
  mutable QtTextMeasurer measurer_;
};

}  // namespace tq::windows

Q_DECLARE_METATYPE(tq::windows::SharedStep)
