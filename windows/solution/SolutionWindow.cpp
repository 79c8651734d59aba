/*
 * Shows worked solutions as lists of steps, one tab for each section, beside a diagram that lights
 * the part the selected step speaks of. FollowPlaneState, PlaneStateRefused and SetSection store a
 * section's state and call Fill, which brings its list up to date and calls Redraw if that tab is
 * in front. Redraw sets the words around the diagram, and DrawFigure paints it from the same
 * stored state. The plane page is built with the window, the others at their first SetSection, so
 * until then their page and list are null.
 */
#include "windows/solution/SolutionWindow.h"

#include <langinfo.h>

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolTip>
#include <QScreen>
#include <QVBoxLayout>

#include "analysis/solution/FormulaText.h"
#include "analysis/solution/PlaneSolution.h"
#include "analysis/solution/SolutionFile.h"
#include "analysis/solution/SolutionText.h"
#include "desktop/widgets/Controls.h"
#include "desktop/widgets/QtText.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/qt/DiagramView.h"
#include "drawing/solution/LitPart.h"
#include "drawing/solution/SolutionCircle.h"
#include "files/qt/ReportFile.h"
#include "windows/solution/StepDelegate.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;
using namespace files;

namespace {

constexpr int kDiagramWidth = 300, kDiagramHeight = 300;
constexpr double kPointReach = 8.0;  // pixels from a point's centre that still count as on it

// The tables of titles and messages here are indexed by Section, so their entries must stay in the
// order of its values.
const char* const kTabTitles[] = {"Plane Stress", "3D Stress State", "Strain Rosette", "Failure Criteria"};
const char* const kDiagramTitles[] = {"Mohr's Circle", "Mohr's Circles", "Strain Mohr's Circle", "Failure Envelopes"};
const char* const kNoResults[] = {"", "The 3D window has no results.", "The rosette window has no results.",
                                  "The failure criteria window has no results."};
// Fill puts this above the steps, which stay in place, after PlaneStateRefused.
const char* const kPlaneRefused =
    "The main window refused its last input: these steps are of the last state it took.";
const char* const kWindowClosed[] = {"", "The 3D Stress State window is closed: its circles went with it.",
                                     "The Strain Rosette window is closed: its circle went with it.",
                                     "The Failure Criteria window is closed: its envelopes went with it."};

// What selecting a step lights, for a screen reader.
const char* PartInWords(CirclePart part) {
  switch (part) {
    case CirclePart::kCentre: return "Lights the centre of the circle.";
    case CirclePart::kRadius: return "Lights the radius from the centre to X and the rim.";
    case CirclePart::kPrincipalPoints: return "Lights the principal points sigma 1 and sigma 2.";
    case CirclePart::kPrincipalArc: return "Lights the arc of 2 theta p from X.";
    case CirclePart::kShearPoints: return "Lights the top and bottom points of the circle, tau max.";
    case CirclePart::kRotatedPoints: return "Lights X prime and Y prime and the arc of 2 theta from X.";
    case CirclePart::kCentreToPrincipal:
      return "Lights the centre of the circle, the radius to X and the principal points.";
    case CirclePart::kThreePrincipalPoints: return "Lights the principal points sigma 1, sigma 2 and sigma 3.";
    case CirclePart::kAbsMaxShearPoint:
      return "Lights the top of the big circle, tau max, and its diameter from sigma 3 to sigma 1.";
    case CirclePart::kNone: break;
  }
  return "";
}

}  // namespace

TSolutionWindow::TSolutionWindow(Services services, QWidget* parent) : TToolWindow(services, parent) {
  BuildControls();
}

void TSolutionWindow::BuildControls() {
  setObjectName("SolutionWindow");
  setWindowTitle("Worked Solution");
  setFont(PixelFont("Tahoma", 11, false));  // the main window's family, a size larger

  tabs = new QTabWidget(Client());
  tabs->setObjectName("tabs");
  BuildPage(kPlane);

  BuildDiagram(kDiagramTitles[kPlane], kDiagramWidth, kDiagramHeight, 2);
  diagramView->installEventFilter(this);  // the points' tool tips

  CopyAsText1 = new QAction("Copy as &Text", this);
  CopyAsText1->setObjectName("CopyAsText1");
  CopyAsMarkdown1 = new QAction("Copy as &Markdown", this);
  CopyAsMarkdown1->setObjectName("CopyAsMarkdown1");
  CopyAsMarkdown1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
  ExportSolution1 = new QAction("E&xport Solution...", this);
  ExportSolution1->setObjectName("ExportSolution1");
  ExportSolution1->setShortcut(QKeySequence::Save);
  // Added to the window itself as well as to the menu below, so the shortcuts work while the
  // diagram's menu is closed.
  for (QAction* action : {CopyAsText1, CopyAsMarkdown1, ExportSolution1}) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  }
  connect(CopyAsText1, &QAction::triggered, this, [this] { Guarded([this] { CopyAsText(); }); });
  connect(CopyAsMarkdown1, &QAction::triggered, this, [this] { Guarded([this] { CopyAsMarkdown(); }); });
  connect(ExportSolution1, &QAction::triggered, this, [this] { Guarded([this] { ExportSolution(); }); });
  // The diagram's menu hands on the solution, not a table of results.
  ImageMenu->removeAction(ExportResults1);
  ImageMenu->addAction(CopyAsText1);
  ImageMenu->addAction(CopyAsMarkdown1);
  ImageMenu->addAction(ExportSolution1);

  // Makes a button that triggers the action, so button, menu entry and shortcut share one handler
  // and its Guarded. The tool tip is the caption without its mnemonic sign and with the shortcut,
  // such as "Copy as Markdown (Ctrl+Shift+M)"; an action without a shortcut, like CopyAsText1,
  // gives its button none.
  const auto button = [this](QAction* action, const char* name) {
    auto* b = new QPushButton(action->text(), Client());
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    if (!action->shortcut().isEmpty())
      b->setToolTip(QString("%1 (%2)").arg(QString(action->text()).remove('&'),
                                           action->shortcut().toString(QKeySequence::NativeText)));
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    return b;
  };
  copyText = button(CopyAsText1, "btnCopyText");
  copyMarkdown = button(CopyAsMarkdown1, "btnCopyMarkdown");
  exportSolution = button(ExportSolution1, "btnExportSolution");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copyText);
  buttons->addWidget(copyMarkdown);
  buttons->addWidget(exportSolution);
  buttons->addStretch(1);

  // The steps beside the circle, the boundary between them the user's to move.
  auto* split = new QSplitter(Qt::Horizontal, Client());
  split->setObjectName("split");
  // Neither the steps nor the diagram can be dragged down to nothing.
  split->setChildrenCollapsible(false);
  split->addWidget(tabs);
  split->addWidget(diagramGroup);
  // Width gained by the window is shared three parts to the steps and two to the diagram.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* whole = new QVBoxLayout(Client());
  whole->addWidget(split, 1);
  whole->addLayout(buttons);

  // Connected only now: inserting the first page already changes the current tab, and Redraw needs
  // the actions, buttons and diagram made above.
  connect(tabs, &QTabWidget::currentChanged, this, [this] { Guarded([this] { Redraw(); }); });
  // Roomy, but never past the screen's free area: at 200 % 1000 x 600 is
  // wider and taller than a 1920 x 1080 screen.
  resize(QSize(1000, 600).boundedTo(screen()->availableGeometry().size() * 0.9));
}

// Makes a section's tab, with the given quantities above the list of steps. It must run once for a
// section, since a second call would add another tab and overwrite the pointers to the first;
// SetSection therefore asks for a null page before calling it.
void TSolutionWindow::BuildPage(Section section) {
  SectionState& state = sections_[section];
  state.page = new QWidget(tabs);
  state.page->setObjectName(QString("page%1").arg(section + 1));
  auto* layout = new QVBoxLayout(state.page);
  GivenLabels[section] = new QLabel(state.page);
  GivenLabels[section]->setObjectName(QString("given%1").arg(section + 1));
  GivenLabels[section]->setTextFormat(Qt::RichText);
  GivenLabels[section]->setWordWrap(true);
  GivenLabels[section]->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* list = new QListWidget(state.page);
  StepLists[section] = list;
  list->setObjectName(QString("steps%1").arg(section + 1));
  list->setItemDelegate(new StepDelegate(list));
  // Larger than the controls' text: subscripts and fractions must stay legible.
  list->setFont(PixelFont("DejaVu Sans", 14, false));
  GivenLabels[section]->setFont(list->font());
  list->setResizeMode(QListView::Adjust);  // the steps wrap anew at every width
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setAccessibleName(QString("%1 steps").arg(kTabTitles[section]));
  layout->addWidget(GivenLabels[section]);
  layout->addWidget(list, 1);
  // Fires for a choice by the user as well as for setCurrentRow in Fill and SelectStep, so the lit
  // part follows the selection either way.
  connect(list, &QListWidget::currentRowChanged, this, [this] { Guarded([this] { Redraw(); }); });
  list->installEventFilter(this);  // Ctrl+C copies the whole step, not the item's heading

  // The tabs keep the order of the sections, whichever came first.
  int at = 0;
  // Counts the pages of the lower sections: with pages for sections 0 and 2 present, section 1
  // gets position 1 and lands between them.
  for (int s = 0; s < section; ++s) at += sections_[s].page != nullptr ? 1 : 0;
  tabs->insertTab(at, state.page, QString::fromLatin1(kTabTitles[section]));
}

// Keeps the inputs and results beside the solution because the circle, its description and the
// points' tool tips are worked out from them. The refusal flag is cleared before Fill, which would
// otherwise put the notice above the new steps.
void TSolutionWindow::FollowPlaneState(const StressInputs& inputs, const StressResults& results,
                                       const std::array<std::string, kStressInputFieldCount>& typed) {
  planeInputs_ = inputs;
  planeResults_ = results;
  planeRefused_ = false;
  sections_[kPlane].solution = PlaneSolution(inputs, results, typed, decimalSeparator_);
  Fill(kPlane);
}

// Inputs, results and steps stay as the last accepted state left them; only the notice is added.
// It goes with the next FollowPlaneState.
void TSolutionWindow::PlaneStateRefused() {
  planeRefused_ = true;
  Fill(kPlane);
}

// The draw function is kept and called at later paintings, so it must be replaced before anything
// it draws from is gone. A solution with an empty draw is a valid state: the steps stay readable,
// the diagram is blank and Redraw says that the section's window is closed.
void TSolutionWindow::SetSection(Section section, std::optional<Solution> solution,
                                 std::function<void(DiagramImage*, const CircleMark&)> draw, std::string description,
                                 QString whyNone) {
  if (sections_[section].page == nullptr) BuildPage(section);
  sections_[section].solution = std::move(solution);
  sections_[section].draw = std::move(draw);
  sections_[section].description = std::move(description);
  sections_[section].whyNone = std::move(whyNone);
  Fill(section);
}

// Does nothing for a section that has no page yet, so SetSection has to come first for all but the
// plane section.
void TSolutionWindow::ShowSection(Section section) {
  if (sections_[section].page != nullptr) tabs->setCurrentWidget(sections_[section].page);
}

// Brings one section's label and list in line with its stored solution, whether or not its tab is
// in front. Without a solution the list is emptied and the label says so, followed by the reason
// handed to SetSection if there is one.
void TSolutionWindow::Fill(Section section) {
  QListWidget* list = StepLists[section];
  QLabel* given = GivenLabels[section];
  const std::optional<Solution>& solution = sections_[section].solution;
  if (!solution) {
    list->clear();
    // What that window says of it, not a guess at the cause.
    const QString& why = sections_[section].whyNone;
    given->setText(QString::fromLatin1(kNoResults[section]) + (why.isEmpty() ? QString() : ' ' + why));
    given->setAccessibleName(given->text());
  } else {
    const Solution& s = *solution;
    const bool refused = section == kPlane && planeRefused_;
    const QString notice = refused ? QString::fromLatin1(kPlaneRefused) : QString();
    // The label shows rich text, so the plain notice is escaped, while the given quantities
    // already come as markup.
    given->setText((refused ? "<p>" + notice.toHtmlEscaped() + "</p>" : QString()) + Utf8Text(RichTextGiven(s)));
    // A screen reader gets the spoken form of the formulas instead of the markup, with the notice
    // still first.
    given->setAccessibleName((refused ? notice + ' ' : QString()) +
                             Utf8Text("Given: " + FormulaText(s.given, FormulaForm::kSpoken, s.decimalSeparator)));
    // The same items again while the count stands, so the selected step
    // and the scroll stay through a drag on the main window.
    const int count = static_cast<int>(s.steps.size());
    // Another count rebuilds the list: going from six steps to five clears it and adds five empty
    // items, which the loop below fills. The selection is lost with the old items.
    if (list->count() != count) {
      list->clear();
      for (int i = 0; i < count; ++i) list->addItem(new QListWidgetItem);
    }
    for (int i = 0; i < count; ++i) {
      const SolutionStep& step = s.steps[static_cast<std::size_t>(i)];
      QListWidgetItem* item = list->item(i);
      item->setText(QString("%1. %2").arg(i + 1).arg(Utf8Text(step.title)));
      // The markup doubles as the mark of change: it is stored with the item and compared at the
      // next Fill.
      const QString rich = Utf8Text(RichTextStep(step, i + 1, s.decimalSeparator));
      // The same text, the same step: its layout stands, and the step is
      // not copied again.
      if (item->data(kRichTextRole).toString() != rich) {
        // The item holds its own shared, constant copy of the step, so it does not depend on the
        // stored solution, which the next update replaces.
        item->setData(kStepRole, QVariant::fromValue(SharedStep(std::make_shared<const StepData>(
                                      StepData{step, i + 1, s.decimalSeparator}))));
        item->setData(kRichTextRole, rich);
      }
      // The item's own text is only the heading, so the whole step is given here in its spoken
      // form.
      item->setData(Qt::AccessibleTextRole, Utf8Text(SpokenStep(step, i + 1, s.decimalSeparator)));
      item->setData(Qt::AccessibleDescriptionRole, QString::fromLatin1(PartInWords(step.mark.part)));
    }
    list->doItemsLayout();  // new texts, new heights
    // Only a list without a current row, such as one just rebuilt, gets the first step; a row the
    // user chose stands.
    if (list->currentRow() < 0 && count > 0) list->setCurrentRow(0);
  }
  // A section behind another tab leaves the diagram alone; it is redrawn when its tab comes to the
  // front.
  if (section == Current()) Redraw();
}

// Goes by the page and not by the tab's index, because tabs exist only for sections that have a
// page: with sections 0 and 2 alone, tab 1 is section 2. While no page matches, the plane section
// is taken.
TSolutionWindow::Section TSolutionWindow::Current() const {
  for (int s = 0; s < kSectionCount; ++s)
    if (sections_[s].page != nullptr && tabs->currentWidget() == sections_[s].page) return static_cast<Section>(s);
  return kPlane;
}

// The row in the front tab's list, counted from 0, or -1 when nothing is selected or there is no
// list. Callers must check for -1 before using it as an index.
int TSolutionWindow::SelectedStep() const {
  const QListWidget* list = StepLists[Current()];
  return list != nullptr ? list->currentRow() : -1;
}

// Acts on the tab in front, so ShowSection has to come before it when the step belongs to another
// section. The change of row runs Redraw.
void TSolutionWindow::SelectStep(int step) {
  if (QListWidget* list = StepLists[Current()]) list->setCurrentRow(step);
}

// Sets what surrounds the picture for the tab in front: the message, the title, the description
// for a screen reader and which commands are enabled. It runs after a change of tab, of step or of
// the front section's solution.
void TSolutionWindow::Redraw() {
  const Section section = Current();
  const std::optional<Solution>& solution = sections_[section].solution;
  const int step = SelectedStep();
  std::string description;
  QString message;
  if (section == kPlane) {
    if (!solution) {
      EnableHandingOn();
      return ShowDiagram(DescribeBlankDiagram());
    }
    description = DescribeMohrCircle(planeInputs_, planeResults_, decimalSeparator_);
    if (step >= 0) {
      const SolutionStep& lit = solution->steps[static_cast<std::size_t>(step)];
      // Rows count from 0 and steps from 1, so row 2 is described as "Lit: step 3" with its title.
      description += " Lit: step " + std::to_string(step + 1) + ", " + lit.title + ".";
    }
    if (planeResults_.anyAngle) message = Utf8Text("R = 0: the circle is the single point (\u03C3avg, 0).");
  } else {
    // The other sections' descriptions are used as SetSection received them, with no word about
    // the lit step.
    description = sections_[section].description;
    if (solution && !sections_[section].draw)
      message = QString::fromLatin1(kWindowClosed[section]);
  }
  EnableHandingOn();
  lblMessage->setText(message);
  diagramGroup->setTitle(QString::fromLatin1(kDiagramTitles[section]));
  diagramView->setAccessibleName(diagramGroup->title());
  ShowDiagram(description);
}

// Copying and exporting act on the tab in front, so this depends on the current tab as well as on
// the solutions, and Redraw calls it each time.
void TSolutionWindow::EnableHandingOn() {
  const bool any = sections_[Current()].solution.has_value();
  for (QAction* action : {CopyAsText1, CopyAsMarkdown1, ExportSolution1, CopyResults1}) action->setEnabled(any);
  for (QPushButton* button : {copyText, copyMarkdown, exportSolution}) button->setEnabled(any);
}

// Paints the front section's figure with the selected step's part lit, or a blank diagram when
// there is no solution. It reads stored state only and changes none.
void TSolutionWindow::DrawFigure(DiagramImage* image) const {
  if (image == nullptr) return;
  const Section section = Current();
  const std::optional<Solution>& solution = sections_[section].solution;
  const int step = SelectedStep();
  // The row comes from the list and the steps from the solution, which is stored before the list
  // is refilled, so the row is checked against the count: row 6 with five steps lights nothing.
  const CircleMark mark = solution && step >= 0 && step < static_cast<int>(solution->steps.size())
                              ? solution->steps[static_cast<std::size_t>(step)].mark
                              : CircleMark{};
  if (section != kPlane) {
    const auto& draw = sections_[section].draw;
    // Both are needed: a draw function without a solution gives the blank diagram too.
    return draw && solution ? draw(image, mark) : DrawBlankDiagram(image);
  }
  if (!solution) return DrawBlankDiagram(image);
  DrawSolutionCircle(planeInputs_, planeResults_, image, decimalSeparator_, mark);
}

// The tool tip for a place in the diagram view, in the view's own pixels: one line for each marked
// point within reach, naming the steps that light it. Empty when no point is near, when another
// section is in front or when there is no plane solution.
QString TSolutionWindow::PointTip(double x, double y) const {
  const std::optional<Solution>& solution = sections_[kPlane].solution;
  if (Current() != kPlane || !solution) return {};
  // The view's bitmap has the view's size: the circle's place follows from it.
  const auto points = MarkedPoints(diagramView->width(), diagramView->height(), planeInputs_, planeResults_);
  QStringList lines;
  for (const MarkedPoint& point : PointsNear(points, x, y, kPointReach)) {
    QStringList steps;
    // Steps and points are matched by their part, so a point lit by steps 2 and 4 lists both,
    // separated by a semicolon.
    for (std::size_t i = 0; i < solution->steps.size(); ++i)
      if (solution->steps[i].mark.part == point.part)
        steps << QString("step %1, %2").arg(i + 1).arg(Utf8Text(solution->steps[i].title));
    lines << Utf8Text(point.name) + ": " + steps.join("; ");
  }
  return lines.join('\n');
}

// Watches the step lists and the diagram view. Returning true ends the event here; whatever is not
// handled goes on to the base class, which has to see it.
bool TSolutionWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the list of the tab in front is answered, since CopyStep copies that tab's selected step.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
      StepLists[Current()] == watched) {
    Guarded([this] { CopyStep(); });
    // Taken even when there was no step to copy, so the list never falls back on copying the
    // heading.
    return true;
  }
  if (watched == diagramView && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    // The point is looked up by its place in the view, while the tip is placed by the position on
    // the screen.
    const QString tip = PointTip(help->pos().x(), help->pos().y());
    // Hides a tip still showing from a point the mouse has left.
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, diagramView);
    return true;
  }
  return TToolWindow::eventFilter(watched, event);
}

// The same plain text that CopyAsText puts on the clipboard; empty without a solution.
QString TSolutionWindow::ResultsText() const {
  const std::optional<Solution>& solution = sections_[Current()].solution;
  return solution ? Utf8Text(PlainSolution(*solution)) : QString();
}

void TSolutionWindow::CopyAsText() {
  const std::optional<Solution>& solution = sections_[Current()].solution;
  if (solution) QGuiApplication::clipboard()->setText(Utf8Text(PlainSolution(*solution)));
}

// Copies the selected step alone, numbered from 1 as in the list and with the decimal separator
// its solution was made with. Without a solution or a valid row the clipboard keeps what it had.
void TSolutionWindow::CopyStep() {
  const std::optional<Solution>& solution = sections_[Current()].solution;
  const int step = SelectedStep();
  if (!solution || step < 0 || step >= static_cast<int>(solution->steps.size())) return;
  QGuiApplication::clipboard()->setText(
      Utf8Text(PlainStep(solution->steps[static_cast<std::size_t>(step)], step + 1, solution->decimalSeparator)));
}

void TSolutionWindow::CopyAsMarkdown() {
  const std::optional<Solution>& solution = sections_[Current()].solution;
  if (solution) QGuiApplication::clipboard()->setText(Utf8Text(MarkdownSolution(*solution)));
}

// Asks for a file, settles its name and format, turns the solution into text of that format and
// writes it line by line. A cancelled save box ends it with nothing written.
void TSolutionWindow::ExportSolution() {
  const std::optional<Solution>& solution = sections_[Current()].solution;
  if (!solution) return;
  const auto chosen = services_.dialogs.ChooseSaveFile(this, {"Text files (*.txt)", "Markdown files (*.md)"},
                                                       ExportName(), Replacing::AfterAsking);
  if (!chosen) return;
  // The typed path and the chosen filter together settle the format and the final name, so the
  // file written is file.name and not the path as typed.
  const SolutionFileName file = SolutionFileNamed(chosen->path.toStdString(), chosen->filter);
  // Markdown is first fitted to the character set of the current locale, which nl_langinfo names;
  // plain text goes on as it is.
  const std::string text = file.format == SolutionFormat::kMarkdown
                               ? MarkdownForCharset(MarkdownSolution(*solution), nl_langinfo(CODESET))
                               : PlainSolution(*solution);
  // Text that ends in a line break splits into one empty string too many: "a\nb\n" gives a, b and
  // an empty one, which would be written as a blank last line.
  QStringList lines = Utf8Text(text).split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();  // every line gets its own CR LF
  WriteTextLines(QString::fromStdString(file.name), lines);
}

}  // namespace tq::windows
