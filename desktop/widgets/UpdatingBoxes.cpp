/*
 * Watches a set of line edits through one event filter and hands the box concerned to done_, on
 * Enter or on a focus loss that LeavesForOwnControl accepts.
 */
#include "desktop/widgets/UpdatingBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "desktop/widgets/FocusLeaving.h"

namespace tq::desktop {

UpdatingBoxes::UpdatingBoxes(QWidget* window, const QList<QLineEdit*>& boxes, std::function<void(QLineEdit*)> done)
    : QObject(window), window_(window), boxes_(boxes), done_(std::move(done)) {
  for (QLineEdit* box : boxes_) box->installEventFilter(this);
}

bool UpdatingBoxes::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr || !boxes_.contains(box)) return QObject::eventFilter(watched, event);
  // The box still gets its focus event afterwards. Enter and then leaving calls done_ twice, so it
  // must accept a box whose text hasn't changed.
  if (event->type() == QEvent::FocusOut && LeavesForOwnControl(watched, static_cast<QFocusEvent*>(event), window_))
    done_(box);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      done_(box);
      // Keeps the key from the box, so QLineEdit emits no returnPressed for it.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tq::desktop
