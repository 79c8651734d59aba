#pragma once

// A diagram's menu, for every window that shows one: right-click, the menu
// key or Shift+F10 on the focused diagram opens it (from the keyboard over
// the diagram's middle). It copies the image or saves it as PNG or SVG (a
// typed .png or .svg chooses the format; the box asks before replacing),
// and offers the window's Copy Results with its shortcut shown.

#include <QObject>
#include <QPoint>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace tq::drawing {
class DiagramImage;
class DiagramView;
}  // namespace tq::drawing

namespace tq::desktop {

class Dialogs;

class DiagramMenu final : public QObject {
  Q_OBJECT

 public:
  // draw puts what view shows on another image (the SVG's); copyResults
  // may be null.
  DiagramMenu(drawing::DiagramView* view, QWidget* window, Dialogs& dialogs,
              std::function<void(drawing::DiagramImage*)> draw,
              QAction* copyResults);

  QMenu* Menu = nullptr;
  QAction *CopyImage = nullptr, *SaveImageAs = nullptr;

  void CopyImageOfDiagram();
  void SaveImageOfDiagram();
  void PopUp(bool fromKeyboard, QPoint at);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  drawing::DiagramView* view_;
  QWidget* window_;
  Dialogs& dialogs_;
  std::function<void(drawing::DiagramImage*)> draw_;
};

}  // namespace tq::desktop
