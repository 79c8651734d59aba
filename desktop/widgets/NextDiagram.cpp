/*
 * Moves the keyboard focus round a fixed list of diagrams, one step for each F6, with the step run
 * inside ShowingErrors.
 */
#include "desktop/widgets/NextDiagram.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "desktop/services/Services.h"

namespace tq::desktop {

NextDiagram::NextDiagram(QWidget* window, Dialogs& dialogs, QList<QWidget*> diagrams)
    : QObject(window), diagrams_(std::move(diagrams)) {
  NextDiagram1 = new QAction("Next Diagram", this);
  NextDiagram1->setObjectName("NextDiagram1");
  NextDiagram1->setShortcut(Qt::Key_F6);
  NextDiagram1->setShortcutContext(Qt::WindowShortcut);
  window->addAction(NextDiagram1);
  connect(NextDiagram1, &QAction::triggered, this,
          [this, window, &dialogs] { ShowingErrors(dialogs, window, [this] { FocusNextDiagram(); }); });
}

void NextDiagram::FocusNextDiagram() {
  // The modulo below would divide by zero on an empty list.
  if (diagrams_.isEmpty()) return;
  const qsizetype focused = diagrams_.indexOf(QApplication::focusWidget());
  // indexOf gives -1 when no listed diagram has the focus, so -1 + 1 starts at index 0; with three
  // diagrams, 2 + 1 wraps to 0.
  diagrams_[(focused + 1) % diagrams_.size()]->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace tq::desktop
