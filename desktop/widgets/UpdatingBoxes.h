#pragma once

// Input boxes that apply what was typed when the user is done with one, in
// every window alike: Enter in the box (the key is used up and the focus
// stays) or the focus leaving it for another control of its window (not
// for a popup, a menu or the window losing activation; see FocusLeaving.h).

#include <QList>
#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace tq::desktop {

class UpdatingBoxes final : public QObject {
 public:
  // done runs with the box the user is done with; window is the boxes'.
  // Deleting it stops the updates at once (the boxes drop a filter that
  // goes).
  UpdatingBoxes(QWidget* window, const QList<QLineEdit*>& boxes, std::function<void(QLineEdit*)> done);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QList<QLineEdit*> boxes_;
  std::function<void(QLineEdit*)> done_;
};

}  // namespace tq::desktop
