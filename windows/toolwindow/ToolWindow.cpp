/*
 * Builds the common frame of a tool window and passes its events to the derived window's
 * overrides. The constructor makes the client area, the results copier and the export action. A
 * derived window then adds its groups and rows, and has to call BuildDiagram before
 * PlaceBesideDiagram, ShowDiagram or the image commands, which use what it creates.
 * UpdateFromBoxes ties edits to the derived window's update, and ShowDiagram stores the
 * description it is given so that a resize can draw again with it. Copying and exporting both take
 * their lines from ResultsText.
 */
#include "windows/toolwindow/ToolWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/report/Report.h"
#include "analysis/text/NumberText.h"
#include "desktop/widgets/CachedPanelStyle.h"
#include "desktop/widgets/Controls.h"
#include "desktop/widgets/DiagramMenu.h"
#include "desktop/widgets/NextDiagram.h"
#include "desktop/widgets/ResultsCopier.h"
#include "desktop/widgets/UpdatingBoxes.h"
#include "desktop/widgets/WholeTextTip.h"
#include "drawing/qt/DiagramView.h"
#include "files/qt/ReportFile.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;
using namespace files;

// Members are initialised in the order the class declares them, so decimalSeparator_ has to stay
// declared before reader_, which is given it here.
TToolWindow::TToolWindow(Services services, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      services_(services),
      decimalSeparator_(LocaleDecimalSeparator()),
      reader_(this, services.dialogs, decimalSeparator_) {
  reader_.NameEmptyBoxes();
  client_ = new QWidget(this);
  client_->setObjectName("client");
  setCentralWidget(client_);
  // ResultsText is pure virtual in this class, so it is wrapped in a lambda and must not be called
  // before the derived window is constructed.
  copier_ = new ResultsCopier(this, services_.dialogs, [this] { return ResultsText(); });
  CopyResults1 = copier_->CopyResults1;
  ExportResults1 = new QAction("&Export Results...", this);
  ExportResults1->setObjectName("ExportResults1");
  connect(ExportResults1, &QAction::triggered, this, [this] { Guarded([this] { ExportResults(); }); });
}

QGroupBox* TToolWindow::Group(const QString& title, const char* name) {
  auto* group = new QGroupBox(title, client_);
  group->setObjectName(QString::fromLatin1(name));
  group->setStyle(CachedPanels());  // repainted under its boxes after every update
  group->setFocusPolicy(Qt::NoFocus);
  return group;
}

// The grid is installed on the new group, which is how AddInputRow and AddResultRow find the
// parent for their controls. The group itself comes back through the reference.
QGridLayout* TToolWindow::GridGroup(const QString& title, const char* name, QGroupBox*& group) {
  constexpr int kRowSpacing = 3;
  group = Group(title, name);
  auto* grid = new QGridLayout(group);
  grid->setVerticalSpacing(kRowSpacing);
  return grid;
}

QLineEdit* TToolWindow::AddInputRow(QGridLayout* grid, int row, const char* caption, const char* name,
                                 const QString& text, QLabel*& label) {
  QWidget* group = grid->parentWidget();
  label = new QLabel(QString::fromUtf8(caption), group);
  label->setObjectName(QString::fromLatin1(name) + "Label");
  auto* box = new QLineEdit(text, group);
  box->setObjectName(QString::fromLatin1(name));
  PlaceLabelled(grid, row, 0, label, box);
  ShowWholeTextInToolTip(box);  // a followed or kept value may be long
  return box;
}

QLineEdit* TToolWindow::AddResultRow(QGridLayout* grid, int row, int column, const char* caption, const char* name,
                                  int minWidth, QLabel*& label) {
  QWidget* group = grid->parentWidget();
  label = new QLabel(QString::fromUtf8(caption), group);
  label->setObjectName(QString::fromLatin1(name) + "Label");
  QLineEdit* box = ResultBox(group, QString::fromLatin1(name));
  box->setMinimumWidth(minWidth);
  PlaceLabelled(grid, row, column, label, box);
  // The box's column takes the spare width and the caption's does not: a pair placed at column 2
  // stretches column 3.
  grid->setColumnStretch(column + 1, 1);
  copier_->AddResultBox(box);
  return box;
}

void TToolWindow::ChainTabs(const QList<QWidget*>& order) {
  // Links neighbours in list order: three widgets give the pairs 0-1 and 1-2. The size is signed
  // and the test adds to i, so an empty or one-item list links nothing.
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void TToolWindow::BuildDiagram(const QString& title, int width, int height, int messageLines) {
  diagramGroup = Group(title, "diagramGroup");
  auto* layout = new QVBoxLayout(diagramGroup);
  diagramView = new DiagramView(width, height, diagramGroup);
  diagramView->setObjectName("diagramView");
  diagramView->GrowWithLayout();
  // The stretch of 1 gives spare height to the view rather than to the message line below it.
  layout->addWidget(diagramView, 1);
  diagramView->setAccessibleName(title);
  // Tab reaches it; the menu key, Shift+F10 or a right-click opens its menu.
  diagramView->setFocusPolicy(Qt::TabFocus);
  // Takes CopyResults1, the same action the copier made, so the constructor must have set it. The
  // lambda calls DrawFigure at the time an image is wanted, not now.
  menu_ = new DiagramMenu(diagramView, this, services_.dialogs, [this](DiagramImage* image) { DrawFigure(image); },
                          CopyResults1);
  ImageMenu = menu_->Menu;
  ImageMenu->setObjectName("ImageMenu");
  CopyImage = menu_->CopyImage;
  CopyImage->setObjectName("CopyImage");
  SaveImageAs = menu_->SaveImageAs;
  SaveImageAs->setObjectName("SaveImageAs");
  ImageMenu->addAction(ExportResults1);
  NextDiagram1 = (new NextDiagram(this, services_.dialogs, {diagramView}))->NextDiagram1;
  // A new size draws the same state again, to fill it.
  connect(diagramView, &DiagramView::Resized, this, [this] { Guarded([this] { ShowDiagram(description_); }); });
  lblMessage = MessageLine(diagramGroup, messageLines);
  layout->addWidget(lblMessage);
}

void TToolWindow::PlaceBesideDiagram(QWidget* inputs, QWidget* results) {
  auto* top = new QHBoxLayout;
  top->addWidget(inputs);
  top->addWidget(diagramGroup, 1);
  // Installs the layout on the client area. A widget holds one layout, so this is to be called
  // once per window.
  auto* whole = new QVBoxLayout(client_);
  whole->addLayout(top, 1);
  whole->addWidget(results);
}

QHBoxLayout* TToolWindow::ButtonRow(QWidget* parent, QPushButton* first) {
  const auto button = [parent](const char* caption, const char* name, const char* description) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    made->setAutoDefault(true);  // Enter presses the focused button
    made->setAccessibleDescription(description);
    return made;
  };
  copyResults = button("&Copy Results", "btnCopyResults", "Copies the inputs and results as caption, tab, value lines");
  copyResults->setToolTip(
      QString("Copy Results (%1)").arg(CopyResults1->shortcut().toString(QKeySequence::NativeText)));
  exportResults = button("&Export Results...", "btnExportResults", "Writes the inputs and results to a text file");
  showWork = button("Show &Work", "btnShowWork", "Opens the worked solution of these results, step by step");
  connect(copyResults, &QPushButton::clicked, this, [this] { Guarded([this] { CopyResults(); }); });
  // Goes through the action, so the button and the menu entry share the guarded handler connected
  // in the constructor.
  connect(exportResults, &QPushButton::clicked, ExportResults1, &QAction::trigger);
  connect(showWork, &QPushButton::clicked, this, &TToolWindow::ShowWorkRequested);
  // The row has no parent yet; the caller has to add it to a layout.
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {first, copyResults, exportResults, showWork}) row->addWidget(b);
  return row;
}

void TToolWindow::ShowDiagram(const std::string& description) {
  // On a resize the argument is description_ itself, and assigning a string to itself leaves it
  // unchanged.
  description_ = description;
  diagramView->FitBitmapToScreen();
  // The destructor asks for the repaint on every way out, so the view is refreshed even when
  // DrawFigure throws.
  struct Repaint {
    DiagramView* view;
    ~Repaint() { view->update(); }
  } repaint{diagramView};
  DrawFigure(&diagramView->Diagram());
  diagramView->setAccessibleDescription(QString::fromStdString(description));
}

// menu_ is null until BuildDiagram has run, so neither image command may be called before it.
void TToolWindow::CopyImageOfDiagram() { menu_->CopyImageOfDiagram(); }

void TToolWindow::SaveImageOfDiagram() { menu_->SaveImageOfDiagram(); }

void TToolWindow::CopyResults() { copier_->CopyResults(); }

void TToolWindow::ExportResults() {
  const auto chosen = services_.dialogs.ChooseSaveFile(this, {"Text files (*.txt)"}, ExportName(), Replacing::AfterAsking);
  if (!chosen) return;
  const std::string path = ReportFileName(chosen->path.toStdString());  // .txt added, as to the report's name
  QStringList lines{windowTitle(), QString()};
  // Empty parts are dropped, so a text ending in a newline adds no blank last line. The one blank
  // line put in here is that under the title.
  for (const QString& line : ResultsText().split('\n', Qt::SkipEmptyParts)) lines << line;
  WriteTextLines(QString::fromStdString(path), lines);
}

// A caption "&Yield" with the value "250" gives "Yield", a tab, "250" and a newline.
QString TToolWindow::Line(const QLabel* caption, const QString& value) {
  QString text = caption->text().trimmed();
  text.remove('&');  // the mnemonic's marker is no part of the caption
  return text + '\t' + value + '\n';
}

QString TToolWindow::FollowedText(double value, const QString& typed) const {
  const std::string asTyped(TrimBlanks(typed.toStdString()));
  double read = 0;
  // The comparison is exact: "2.50" is kept for a stored 2.5, while "2.5" for a stored 2.4 is
  // replaced. Testing the reading first matters when the value is 0, since read starts at 0 and
  // unreadable text could otherwise match.
  return TryStrToFloat(asTyped, decimalSeparator_, read) && read == value
             ? QString::fromStdString(asTyped)
             : QString::fromStdString(ExactText(value, decimalSeparator_));
}

void TToolWindow::UpdateFromBoxes(const QList<QLineEdit*>& boxes, std::function<void()> update) {
  new UpdatingBoxes(this, boxes, [this, update = std::move(update)](QLineEdit*) {
    // Tested when the event arrives, so a focus change during an update does not start a second
    // one.
    if (!reader_.Busy()) Guarded(update);  // which holds the reader's one update at a time
  });
}

void TToolWindow::closeEvent(QCloseEvent* event) {
  // A window that does not override Kept sends an empty list.
  emit Closing(Kept());
  QMainWindow::closeEvent(event);
}

void TToolWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const QSize least = minimumSize();
  if (event->size().width() >= least.width() && event->size().height() >= least.height()) {
    // Reaching the least size in both directions rearms the request, so a later shrink is answered
    // again.
    askedForLeastSize_ = false;
    return;
  }
  // Below it the layout piles the controls on each other. Asked after the
  // event, once: a manager that insists keeps its size, with no ping-pong.
  if (askedForLeastSize_ || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  askedForLeastSize_ = true;
  // expandedTo takes the larger of each dimension: 500 x 700 against a least size of 600 x 400
  // asks for 600 x 700. With this window as the timer's context, the call is dropped if the window
  // is destroyed first.
  QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
}

// Slots run their work through here because Qt does not support exceptions thrown out of a slot
// into its event loop.
void TToolWindow::Guarded(const std::function<void()>& handler) { ShowingErrors(services_.dialogs, this, handler); }

}  // namespace tq::windows
