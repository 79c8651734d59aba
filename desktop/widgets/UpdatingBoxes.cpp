#include "desktop/widgets/UpdatingBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "desktop/widgets/FocusLeaving.h"

namespace tq::desktop {

UpdatingBoxes::UpdatingBoxes(QWidget* window, const QList<QLineEdit*>& boxes, std::function<void(QLineEdit*)> done)
    : QObject(window), window_(window), done_(std::move(done)) {
  for (QLineEdit* box : boxes) box->installEventFilter(this);
}

bool UpdatingBoxes::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the boxes alone, so whatever is watched is one of them.
  auto* box = static_cast<QLineEdit*>(watched);
  if (event->type() == QEvent::FocusOut && LeavesForOwnControl(watched, static_cast<QFocusEvent*>(event), window_))
    done_(box);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      done_(box);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tq::desktop
