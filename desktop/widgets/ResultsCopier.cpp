/*
 * Puts a window's results on the clipboard as text, asking text_ for them afresh at each copy. The
 * shortcut, the menus and the key filter all end in CopyResults, run inside ShowingErrors. A box
 * or area should be added once only, since a second call connects a second menu handler.
 */
#include "desktop/widgets/ResultsCopier.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "desktop/services/Services.h"

namespace tq::desktop {

ResultsCopier::ResultsCopier(QWidget* window, Dialogs& dialogs, std::function<QString()> text)
    : QObject(window), window_(window), dialogs_(dialogs), text_(std::move(text)) {
  CopyResults1 = new QAction("Copy &Results", this);
  CopyResults1->setObjectName("CopyResults1");
  CopyResults1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  CopyResults1->setShortcutContext(Qt::WindowShortcut);
  window->addAction(CopyResults1);
  connect(CopyResults1, &QAction::triggered, this, [this] { ShowingErrors(dialogs_, window_, [this] { CopyResults(); }); });
}

void ResultsCopier::CopyResults() { QGuiApplication::clipboard()->setText(text_()); }

void ResultsCopier::AddResultBox(QLineEdit* box) {
  box->installEventFilter(this);
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
    QMenu* menu = box->createStandardContextMenu();
    // popup returns at once, so the menu lives on the heap and deletes itself when closed;
    // CopyResults1 belongs to this object and stays.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(CopyResults1);
    menu->popup(box->mapToGlobal(at));
  });
}

void ResultsCopier::AddArea(QWidget* area) {
  area->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(area, &QWidget::customContextMenuRequested, this, [this, area](const QPoint& at) {
    auto* menu = new QMenu(window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(CopyResults1);
    menu->popup(area->mapToGlobal(at));
  });
}

// The cast to QLineEdit holds because AddResultBox alone installs this filter. With text selected,
// Ctrl+C goes on to the box, which copies the selection.
bool ResultsCopier::eventFilter(QObject* watched, QEvent* event) {
  // Only result boxes are watched.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
      !static_cast<QLineEdit*>(watched)->hasSelectedText()) {
    ShowingErrors(dialogs_, window_, [this] { CopyResults(); });
    // Used up here, so the box doesn't handle the same key press as well.
    return true;
  }
  return false;
}

}  // namespace tq::desktop
