/*
 * Gives three diagram views and the results area their menus, actions and keys, and carries out
 * what they ask for. The constructor wires everything up and installs this object as event filter
 * on the views and result boxes. After that, control comes in either through an action's trigger
 * or through eventFilter, which opens an image menu or copies the results. Copying, saving and
 * moving the focus run inside window_.Guarded, while opening a menu does not.
 */
#include "Exporter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <array>
#include <string_view>

#include "DiagramFile.h"
#include "DiagramView.h"
#include "FileNames.h"
#include "SaveFile.h"
#include "Services.h"
#include "UpdateCycle.h"

// Being a child of controls.window, this object is destroyed with it. The struct is copied into
// controls_ because the handlers run long after the caller's argument may be gone.
Exporter::Exporter(UpdateCycle& window, Dialogs& dialogs, const Controls& controls)
    : QObject(controls.window), window_(window), dialogs_(dialogs), controls_(controls) {
  for (int diagram = 0; diagram < 3; ++diagram) {
    const QString number = QString::number(diagram + 1);
    ImageMenu[diagram] = new QMenu(controls.window);
    ImageMenu[diagram]->setObjectName("ImageMenu" + number);
    CopyImage[diagram] = ImageMenu[diagram]->addAction("&Copy Image");
    CopyImage[diagram]->setObjectName("CopyImage" + number);
    SaveImageAs[diagram] = ImageMenu[diagram]->addAction("&Save Image As...");
    SaveImageAs[diagram]->setObjectName("SaveImageAs" + number);
    // The index is captured by value: the loop variable no longer exists when the action fires.
    connect(CopyImage[diagram], &QAction::triggered, this, [this, diagram] { window_.Guarded([=, this] { CopyImageOf(diagram); }); });
    connect(SaveImageAs[diagram], &QAction::triggered, this,
            [this, diagram] { window_.Guarded([=, this] { SaveImageOf(diagram); }); });
    controls.views[diagram]->installEventFilter(this);
  }

  // One action serves all the results menus. It belongs to this object, and addAction on a menu
  // takes no ownership, so a menu deleting itself on close leaves it intact.
  CopyResults1 = new QAction("Copy &Results", this);
  CopyResults1->setObjectName("CopyResults1");
  connect(CopyResults1, &QAction::triggered, this, [this] { window_.Guarded([this] { CopyResults(); }); });
  // The results area's menu: the result boxes' own with Copy Results added,
  // and Copy Results alone elsewhere on the panel.
  for (QLineEdit* box : controls.resultBoxes) {
    box->installEventFilter(this);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
      QMenu* menu = box->createStandardContextMenu();
      // A new menu is built for each request, and popup returns while it is still open, so it has
      // to delete itself on closing.
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->addSeparator();
      menu->addAction(CopyResults1);
      menu->popup(box->mapToGlobal(at));
    });
  }
  QWidget* area = controls.resultsArea;
  area->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(area, &QWidget::customContextMenuRequested, this, [this, area](const QPoint& at) {
    auto* menu = new QMenu(controls_.window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(CopyResults1);
    menu->popup(area->mapToGlobal(at));
  });

  NextDiagram1 = new QAction("Next Diagram", this);
  NextDiagram1->setObjectName("NextDiagram1");
  NextDiagram1->setShortcut(Qt::Key_F6);
  // No menu holds this action, and a shortcut works only once its action has been added to a
  // widget.
  controls.window->addAction(NextDiagram1);
  connect(NextDiagram1, &QAction::triggered, this, [this] { window_.Guarded([this] { FocusNextDiagram(); }); });
}

bool Exporter::eventFilter(QObject* watched, QEvent* event) {
  for (int diagram = 0; diagram < 3; ++diagram) {
    if (watched != controls_.views[diagram]) continue;
    if (event->type() == QEvent::ContextMenu) {
      const auto* menu = static_cast<QContextMenuEvent*>(event);
      PopUpImageMenu(diagram, menu->reason() == QContextMenuEvent::Keyboard, menu->pos());
      return true;
    }
    // Shift+F10 is the other key for a menu, where the platform does not
    // make it one.
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        PopUpImageMenu(diagram, true, QPoint());
        return true;
      }
    }
    // Other events go on to the view. Leaving here also keeps a view from reaching the cast to
    // QLineEdit below.
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* box = static_cast<QLineEdit*>(watched);  // only the result boxes are watched besides
    // With text selected, the key is left to the box, which copies just the selection.
    if (key->matches(QKeySequence::Copy) && !box->hasSelectedText()) {
      window_.Guarded([this] { CopyResults(); });
      return true;
    }
  }
  return false;
}

// The point is in the view's own coordinates and is ignored for the keyboard, so Shift+F10 can
// pass an empty one.
void Exporter::PopUpImageMenu(int diagram, bool fromKeyboard, QPoint at) {
  // From the keyboard, the menu opens over the middle of the diagram.
  DiagramView* view = controls_.views[diagram];
  ImageMenu[diagram]->popup(view->mapToGlobal(fromKeyboard ? view->rect().center() : at));
}

void Exporter::CopyImageOf(int diagram) {
  QGuiApplication::clipboard()->setImage(controls_.views[diagram]->Bitmap());
}

void Exporter::SaveImageOf(int diagram) {
  DiagramView& view = *controls_.views[diagram];
  const auto chosen =
      dialogs_.ChooseSaveFile(controls_.window, kImageFilters, ProposedImageName(view), Replacing::AfterAsking);
  if (!chosen) return;
  // A typed .png or .svg chooses the format; the filter's extension is added to a name with neither.
  const NamedFile file =
      NameOfKind(chosen->path.toStdString(), kImageExtensions, static_cast<std::size_t>(chosen->filter));
  // The bytes are complete before SaveBytes is entered, so an exception while making them leaves
  // the target file untouched.
  SaveBytes(QString::fromStdString(file.name),
            DiagramFileBytes(view, file.kind, [&](DiagramImage* svg) { window_.DrawFigure(diagram, svg); }));
}

void Exporter::CopyResults() {
  // From the stored records, as the report is: never the boxes' texts.
  QGuiApplication::clipboard()->setText(QString::fromStdString(
      ResultsTable(window_.Inputs(), window_.Results(), window_.DecimalSeparator())));
}

void Exporter::FocusNextDiagram() {
  const auto& views = controls_.views;
  // With the focus on none of the views, next stays 0, the first diagram; from the last, (2 + 1) %
  // 3 wraps to 0 as well.
  int next = 0;
  for (int i = 0; i < 3; ++i)
    if (QApplication::focusWidget() == views[i]) next = (i + 1) % 3;
  views[next]->setFocus(Qt::ShortcutFocusReason);
}
