/*
 * Provides what a tool window has around its own inputs: a diagram with a menu, copying and
 * saving, and the handling of refused values. BuildDiagram has to run before ShowDiagram or the
 * image actions, since they use the view_ it sets. DrawFigure serves both the view and the
 * callback for a saved file. Events of the diagram and of the watched boxes arrive in eventFilter,
 * where updating_ keeps focus moves made during an update or a warning from starting another
 * update.
 */
#include "ToolWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <array>
#include <exception>
#include <string_view>

#include "DiagramFile.h"
#include "DiagramView.h"
#include "FileNames.h"
#include "FocusLeaving.h"
#include "NumberText.h"
#include "QuotedText.h"
#include "SaveFile.h"

namespace {

const QColor kSkyBlue(166, 202, 240);

}  // namespace

QLineEdit* ResultBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);  // still takes the focus, so Tab visits it
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, kSkyBlue);
  box->setPalette(palette);
  return box;
}

// A pair takes two grid columns, so one placed at column 2 fills 2 and 3, and the next in that row
// starts at 4. The buddy lets the label's mnemonic move the focus to the box.
void PlaceLabelled(QGridLayout* grid, int row, int column, QLabel* label, QWidget* box) {
  label->setBuddy(box);
  box->setAccessibleName(label->text());
  grid->addWidget(label, row, column);
  grid->addWidget(box, row, column + 1);
}

TToolWindow::TToolWindow(Services services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), decimalSeparator_(LocaleDecimalSeparator()) {
  CopyResults1 = new QAction("Copy Results", this);
  CopyResults1->setObjectName("CopyResults1");
  CopyResults1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  CopyResults1->setShortcutContext(Qt::WindowShortcut);
  // The shortcut works only once the action belongs to a widget, and no menu is given this one
  // here.
  addAction(CopyResults1);
  connect(CopyResults1, &QAction::triggered, this, [this] { Guarded([this] { CopyResults(); }); });
}

// Hands the group box and view back through the reference parameters, and returns the layout so
// that the caller can add to the box. Parents own everything created here.
QVBoxLayout* TToolWindow::BuildDiagram(QGroupBox*& box, DiagramView*& view, const QString& title, int width,
                                       int height) {
  box = new QGroupBox(title, this);
  box->setObjectName("grp3");
  auto* layout = new QVBoxLayout(box);
  view = new DiagramView(width, height, box);
  view->setObjectName("img1");
  layout->addWidget(view, 0, Qt::AlignCenter);
  view_ = view;
  view->setAccessibleName(title);
  // Tab reaches it, the menu key or a right-click opens its menu.
  view->setFocusPolicy(Qt::TabFocus);
  view->installEventFilter(this);
  ImageMenu = new QMenu(this);
  ImageMenu->setObjectName("ImageMenu");
  CopyImage = ImageMenu->addAction("Copy Image");
  CopyImage->setObjectName("CopyImage");
  SaveImageAs = ImageMenu->addAction("Save Image As...");
  SaveImageAs->setObjectName("SaveImageAs");
  connect(CopyImage, &QAction::triggered, this, [this] { Guarded([this] { CopyImageOfDiagram(); }); });
  connect(SaveImageAs, &QAction::triggered, this, [this] { Guarded([this] { SaveImageOfDiagram(); }); });
  return layout;
}

void TToolWindow::ShowDiagram(const std::string& description) {
  view_->FitBitmapToScreen();
  // The destructor asks for the repaint even when DrawFigure throws, so the screen follows
  // whatever the bitmap then holds.
  struct Repaint {
    DiagramView* view;
    ~Repaint() { view->update(); }
  } repaint{view_};
  DrawFigure(&view_->Diagram());  // on this thread, as the main window paints
  view_->setAccessibleDescription(QString::fromStdString(description));
}

void TToolWindow::CopyImageOfDiagram() { QGuiApplication::clipboard()->setImage(view_->Bitmap()); }

void TToolWindow::SaveImageOfDiagram() {
  DiagramView& view = *view_;
  const auto chosen =
      services_.dialogs.ChooseSaveFile(this, kImageFilters, ProposedImageName(view), Replacing::AfterAsking);
  if (!chosen) return;
  // A typed .png or .svg chooses the format; the filter's extension is added to a name with neither.
  const NamedFile file =
      NameOfKind(chosen->path.toStdString(), kImageExtensions, static_cast<std::size_t>(chosen->filter));
  SaveBytes(QString::fromStdString(file.name),
            DiagramFileBytes(view, file.kind, [&](DiagramImage* svg) { DrawFigure(svg); }));
}

void TToolWindow::CopyResults() { QGuiApplication::clipboard()->setText(ResultsText()); }

// A caption "&Mean " with the value "12" gives "Mean", a tab, "12" and a line feed.
QString TToolWindow::Line(const QLabel* caption, const QString& value) {
  QString text = caption->text().trimmed();
  text.remove('&');  // the mnemonic's marker is no part of the caption
  return text + '\t' + value + '\n';
}

// A later call replaces both the list and the update; boxes left out of the new list no longer
// trigger anything.
void TToolWindow::UpdateOnLeaving(const QList<QLineEdit*>& boxes, std::function<void()> update) {
  leaveBoxes_ = boxes;
  leaveUpdate_ = std::move(update);
  for (QLineEdit* box : boxes) box->installEventFilter(this);
}

bool TToolWindow::eventFilter(QObject* watched, QEvent* event) {
  if (view_ != nullptr && watched == view_) {
    if (event->type() == QEvent::ContextMenu) {
      const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      // From the keyboard, the menu opens over the middle of the diagram.
      const QPoint at = menuEvent->reason() == QContextMenuEvent::Keyboard ? view_->rect().center() : menuEvent->pos();
      ImageMenu->popup(view_->mapToGlobal(at));
      return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) view_->update();  // its focus frame
  }
  // The update runs before the box handles its own focus-out, which still reaches it through the
  // return below.
  if (event->type() == QEvent::FocusOut && leaveBoxes_.contains(watched) && !updating_ &&
      LeavesForOwnControl(watched, static_cast<QFocusEvent*>(event), this)) {
    // The warning moving the focus must not start a second update.
    updating_ = true;
    // Clears the flag on every way out, an exception included; left set, it would stop all later
    // updates on leaving.
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{updating_};
    Guarded(leaveUpdate_);
  }
  return QWidget::eventFilter(watched, event);
}

// An empty result means the user has already been warned and the focus is back in the box, so a
// caller only has to stop.
std::optional<double> TToolWindow::IsLegalValue(QLineEdit* box) {
  double value = 0;
  if (TryStrToFloat(box->text().toStdString(), decimalSeparator_, value)) return value;
  RefuseValue(box);
  return std::nullopt;
}

void TToolWindow::RefuseValue(QLineEdit* box) {
  Refuse(box, QString::fromStdString(IllegalValueWarning(box->text().toStdString())));
}

// Puts the earlier flag back instead of clearing it. Called from an update on leaving, it finds
// true and leaves true, so the rest of that update stays protected; called from elsewhere, it goes
// from false back to false.
void TToolWindow::Refuse(QLineEdit* box, const QString& text) {
  const bool wasUpdating = updating_;
  updating_ = true;
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } restore{updating_, wasUpdating};
  // The flag must be set before this, because taking the focus from another watched box sends that
  // box a focus-out.
  box->setFocus(Qt::OtherFocusReason);
  services_.dialogs.ShowWarning(this, text);
  // Nothing may hand the activation back when the warning closes.
  activateWindow();
  box->setFocus(Qt::OtherFocusReason);
}

void TToolWindow::Guarded(const std::function<void()>& handler) { ShowingErrors(services_.dialogs, this, handler); }
