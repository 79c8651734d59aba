#pragma once

// F6, "Next Diagram", in every window that shows diagrams: the focus goes
// to the diagram after the focused one, or to the first from anywhere else
// in the window, where the diagram's menu key and Shift+F10 act. A window
// of one diagram reaches it from any control. The action is the window's,
// on F6 while that window is active.

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace tq::desktop {

class Dialogs;

class NextDiagram final : public QObject {
  Q_OBJECT

 public:
  NextDiagram(QWidget* window, Dialogs& dialogs, QList<QWidget*> diagrams);

  QAction* NextDiagram1 = nullptr;

  void FocusNextDiagram();

 private:
  QList<QWidget*> diagrams_;
};

}  // namespace tq::desktop
