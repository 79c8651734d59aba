#pragma once

// When the focus leaving an input box counts as leaving it, for every window
// whose boxes update on leaving.

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace tq::desktop {

// Only a move to another control of window counts: not the window losing
// activation (to a warning box, say), not a menu or popup opening.
inline bool LeavesForOwnControl(const QObject* box, const QFocusEvent* event, const QWidget* window) {
  const Qt::FocusReason reason = event->reason();
  const QWidget* next = QApplication::focusWidget();
  return next != nullptr && next != box && next->window() == window && reason != Qt::ActiveWindowFocusReason &&
         reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

}  // namespace tq::desktop
