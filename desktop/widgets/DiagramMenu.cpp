/*
 * Gives a diagram view its popup menu by filtering the view's events. A context-menu event or
 * Shift+F10 leads to PopUp, and the chosen action runs the copy or save method inside
 * ShowingErrors. Copying takes the view's bitmap, while saving asks for a path, settles name and
 * format, then writes the bytes.
 */
#include "desktop/widgets/DiagramMenu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "analysis/text/FileNames.h"
#include "desktop/services/Services.h"
#include "drawing/qt/DiagramFile.h"
#include "drawing/qt/DiagramView.h"
#include "files/qt/SaveFile.h"

namespace tq::desktop {

using namespace analysis;
using namespace drawing;
using namespace files;

// The view owns this object and the window owns the menu, so neither needs deleting here.
DiagramMenu::DiagramMenu(DiagramView* view, QWidget* window, Dialogs& dialogs,
                         std::function<void(DiagramImage*)> draw, QAction* copyResults)
    : QObject(view), view_(view), window_(window), dialogs_(dialogs), draw_(std::move(draw)) {
  Menu = new QMenu(window);
  CopyImage = Menu->addAction("&Copy Image");
  SaveImageAs = Menu->addAction("&Save Image As...");
  if (copyResults != nullptr) {
    Menu->addSeparator();
    Menu->addAction(copyResults);
  }
  connect(CopyImage, &QAction::triggered, this, [this] { ShowingErrors(dialogs_, window_, [this] { CopyImageOfDiagram(); }); });
  connect(SaveImageAs, &QAction::triggered, this, [this] { ShowingErrors(dialogs_, window_, [this] { SaveImageOfDiagram(); }); });
  view->installEventFilter(this);
}

// True stops the event, so the view does not also handle what opened the menu; false lets it
// through.
bool DiagramMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_) return false;
  if (event->type() == QEvent::ContextMenu) {
    const auto* menu = static_cast<QContextMenuEvent*>(event);
    PopUp(menu->reason() == QContextMenuEvent::Keyboard, menu->pos());
    return true;
  }
  // Shift+F10 is the other key for a menu, where the platform does not
  // make it one.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must match exactly: Ctrl+Shift+F10 goes on to the view.
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
      PopUp(true, QPoint());
      return true;
    }
  }
  return false;
}

// at is in the view's coordinates and is ignored for the keyboard. popup returns at once, so the
// event filter ends before an action is chosen.
void DiagramMenu::PopUp(bool fromKeyboard, QPoint at) {
  Menu->popup(view_->mapToGlobal(fromKeyboard ? view_->rect().center() : at));
}

void DiagramMenu::CopyImageOfDiagram() { QGuiApplication::clipboard()->setImage(view_->Bitmap()); }

void DiagramMenu::SaveImageOfDiagram() {
  DiagramView& view = *view_;
  const auto chosen = dialogs_.ChooseSaveFile(window_, kImageFilters, ProposedImageName(view), Replacing::AfterAsking);
  if (!chosen) return;
  // A typed .png or .svg chooses the format; the filter's extension is added to a name with neither.
  const NamedFile file =
      NameOfKind(chosen->path.toStdString(), kImageExtensions, static_cast<std::size_t>(chosen->filter));
  // The bytes are complete before SaveBytes is entered, so a throw while drawing writes nothing.
  SaveBytes(QString::fromStdString(file.name), DiagramFileBytes(view, file.kind, draw_));
}

}  // namespace tq::desktop
