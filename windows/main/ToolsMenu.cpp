/*
 * Builds the Tools menu and creates, connects and raises the four windows it opens. A click
 * handler makes its window only when the QPointer to it is null, so one closed and destroyed is
 * made afresh on the next click. State flows out of the main window through MainWindowUpdated to
 * the windows that follow it, while the rosette's stresses come back through the input boxes and
 * the ordinary update. The 3D, rosette and criteria windows also hand their work to the
 * worked-solution window, each into its own section, and that section outlives the window it came
 * from.
 */
#include "windows/main/ToolsMenu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "analysis/text/NumberText.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/qt/DiagramView.h"
#include "windows/main/UpdateCycle.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;

namespace {

// Brought back from the task bar too: show() leaves a minimised window
// iconic, and raising or activating an iconic window shows nothing.
void Raise(QWidget* window) {
  // Only the minimised bit is cleared, so a window that was maximised before it was minimised
  // comes back maximised.
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

ToolsMenu::ToolsMenu(UpdateCycle& window, Services services, const Controls& controls)
    : QObject(controls.window), window_(window), services_(services), controls_(controls) {
  Tools1 = new QMenu("&Tools", controls.window);
  Tools1->setObjectName("Tools1");
  controls.window->menuBar()->insertMenu(controls.before->menuAction(), Tools1);
  N3DStressState1 = Tools1->addAction("&3D Stress State...");
  N3DStressState1->setObjectName("N3DStressState1");
  StrainRosette1 = Tools1->addAction("Strain &Rosette...");
  StrainRosette1->setObjectName("StrainRosette1");
  WorkedSolution1 = Tools1->addAction("&Worked Solution...");
  WorkedSolution1->setObjectName("WorkedSolution1");
  FailureCriteria1 = Tools1->addAction("&Failure Criteria...");
  FailureCriteria1->setObjectName("FailureCriteria1");
  // The lambdas use this as their context object, so the connections end with the ToolsMenu and no
  // click can reach a destroyed one.
  connect(N3DStressState1, &QAction::triggered, this, [this] { window_.Guarded([this] { N3DStressState1Click(); }); });
  connect(StrainRosette1, &QAction::triggered, this, [this] { window_.Guarded([this] { StrainRosette1Click(); }); });
  connect(WorkedSolution1, &QAction::triggered, this, [this] { window_.Guarded([this] { WorkedSolution1Click(); }); });
  connect(FailureCriteria1, &QAction::triggered, this, [this] { window_.Guarded([this] { FailureCriteria1Click(); }); });
}

// Called once for each window made, right after its construction. Restore comes before the
// connections, so whatever the window signals while its old texts go back in reaches no handler
// here.
void ToolsMenu::KeepAndShowWork(TToolWindow* window, QStringList& kept, TSolutionWindow::Section section) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->Restore(kept);
  // kept is captured by reference and written when the window closes, long after this call
  // returns, so callers must pass a list that lives as long as this object, as the kept members
  // do.
  connect(window, &TToolWindow::Closing, this, [this, &kept, section](const QStringList& closing) {
    kept = closing;
    WorkWithoutItsWindow(section);
  });
  const QPointer<TToolWindow> from = window;
  connect(window, &TToolWindow::ShowWorkRequested, this,
          [this, from, section] { window_.Guarded([=, this] { ShowWork(from, section, true); }); });
  connect(window, &TToolWindow::Analysed, this,
          [this, from, section] { window_.Guarded([=, this] { ShowWork(from, section, false); }); });
}

// The template's body is in this source file, so it can be instantiated only from here; a call
// from another file would not link.
template <typename Window>
void ToolsMenu::FollowMainWindow(Window& follower) {
  // The numbers are the stored state but the texts are read live, so the two differ while a box
  // holds something typed and not yet taken. The rotation angle is not passed on.
  const StressInputs& stored = window_.Inputs();
  const auto& boxes = controls_.inputBoxes;
  follower.FollowPlaneState(stored.normalX, stored.normalY, stored.shearXY,
                            {boxes[0]->text(), boxes[1]->text(), boxes[2]->text()});
}

void ToolsMenu::N3DStressState1Click() {
  if (!stress3DWindow_) {
    stress3DWindow_ = new TStress3DWindow(services_, controls_.window);
    KeepAndShowWork(stress3DWindow_, kept3DInputs_, TSolutionWindow::kWholeState);
    // follow dereferences the window without a check. Both connections below end with the window,
    // which is the context of one and the sender of the other.
    const auto follow = [this] { FollowMainWindow(*stress3DWindow_); };
    connect(this, &ToolsMenu::MainWindowUpdated, stress3DWindow_, follow);
    connect(stress3DWindow_, &TStress3DWindow::FollowTurnedOn, this, follow);
    // It opens on the state the main window shows now.
    follow();
  }
  Raise(stress3DWindow_);
}

void ToolsMenu::StrainRosette1Click() {
  if (!rosetteWindow_) {
    rosetteWindow_ = new TRosetteWindow(services_, controls_.window);
    KeepAndShowWork(rosetteWindow_, keptRosetteInputs_, TSolutionWindow::kRosette);
    connect(rosetteWindow_, &TRosetteWindow::ApplyRequested, this,
            [this](double normalX, double normalY, double shearXY) {
              window_.Guarded([=, this] { ApplyPlaneStress(normalX, normalY, shearXY); });
            });
  }
  Raise(rosetteWindow_);
}

// Returns the window without showing it, so callers that want it in front pass it to Raise
// themselves.
TSolutionWindow* ToolsMenu::OpenSolutionWindow() {
  if (!solutionWindow_) {
    solutionWindow_ = new TSolutionWindow(services_, controls_.window);
    solutionWindow_->setAttribute(Qt::WA_DeleteOnClose);
    // The boxes hold what the update just took; a text typed since and not
    // taken yet is left out by the solution, which then shows the stored value.
    const auto follow = [this] {
      std::array<std::string, kStressInputFieldCount> typed;
      for (int field = 0; field < kStressInputFieldCount; ++field)
        typed[field] = controls_.inputBoxes[field]->text().toStdString();
      solutionWindow_->FollowPlaneState(window_.Inputs(), window_.Results(), typed);
    };
    connect(this, &ToolsMenu::MainWindowUpdated, solutionWindow_, follow);
    connect(this, &ToolsMenu::MainWindowRefused, solutionWindow_, &TSolutionWindow::PlaneStateRefused);
    follow();
    // After a refused update the main window shows no state. A window opened then missed that
    // signal, so it is given the stored state first and told of the refusal second, the order an
    // open window would have seen.
    if (!window_.ShowsState()) solutionWindow_->PlaneStateRefused();
  }
  return solutionWindow_;
}

void ToolsMenu::WorkedSolution1Click() { Raise(OpenSolutionWindow()); }

void ToolsMenu::FailureCriteria1Click() {
  if (!criteriaWindow_) {
    criteriaWindow_ = new TCriteriaWindow(services_, controls_.window);
    KeepAndShowWork(criteriaWindow_, keptCriteriaInputs_, TSolutionWindow::kCriteria);
    const auto follow = [this] { FollowMainWindow(*criteriaWindow_); };
    connect(this, &ToolsMenu::MainWindowUpdated, criteriaWindow_, follow);
    connect(criteriaWindow_, &TCriteriaWindow::FollowTurnedOn, this, follow);
    // The 3D window's boxes as they stand, if it is open.
    connect(criteriaWindow_, &TCriteriaWindow::WholeStateWanted, this, [this] {
      window_.Guarded([this] {
        // Stays without a value when no 3D window is open, which TakeWholeState can tell apart
        // from six or fewer blank texts.
        std::optional<std::array<QString, TCriteriaWindow::kComponentCount>> components;
        if (stress3DWindow_) {
          components.emplace();
          for (int i = 0; i < TCriteriaWindow::kComponentCount; ++i) (*components)[i] = stress3DWindow_->InputBoxes[i]->text();
        }
        criteriaWindow_->TakeWholeState(components);
      });
    });
    follow();
  }
  Raise(criteriaWindow_);
}

// Each update of a Tools window (show false) refreshes its section once it
// has one; its Show Work (show true) makes it and brings it to the front.
// The section draws the window's circles as long as the window is open.
void ToolsMenu::ShowWork(TToolWindow* window, TSolutionWindow::Section section, bool show) {
  // An Analysed signal from the rosette while the solution window is closed, or open without a
  // rosette section, stops here: show is false and there is nothing to refresh. With show true
  // only a null window stops it.
  if (window == nullptr || (!show && !(solutionWindow_ && solutionWindow_->HasSection(section)))) return;
  TSolutionWindow* solution = OpenSolutionWindow();
  // The drawing callback stays with the section and may run after the tool window is destroyed.
  // The QPointer is null by then, and a blank diagram is drawn instead of calling through a
  // dangling pointer.
  const QPointer<TToolWindow> from = window;
  solution->SetSection(section, from->WorkedSolution(),
                       [from](DiagramImage* image, const CircleMark& mark) {
                         from ? from->DrawLitFigure(image, mark) : DrawBlankDiagram(image);
                       },
                       from->DiagramDescription(), from->lblMessage->text());
  if (show) {
    // The section must have been set before it can be shown, since the first Show Work is what
    // creates it.
    solution->ShowSection(section);
    Raise(solution);
  }
}

// A closed window's solution stays readable in its tab; its circles went
// with the window.
void ToolsMenu::WorkWithoutItsWindow(TSolutionWindow::Section section) {
  // The text is read back from the section itself and set again with a null drawing callback, so
  // nothing is asked of the window that is closing.
  if (solutionWindow_ && solutionWindow_->HasSection(section))
    solutionWindow_->SetSection(section, solutionWindow_->SolutionOf(section), nullptr, DescribeBlankDiagram(),
                                solutionWindow_->WhyNone(section));
}

void ToolsMenu::ApplyPlaneStress(double normalX, double normalY, double shearXY) {
  const double values[] = {normalX, normalY, shearXY};
  for (int field = 0; field < 3; ++field) {
    QLineEdit* box = controls_.inputBoxes[field];
    // Written with the main window's decimal separator, because the update reads the boxes with
    // that same one.
    box->setText(QString::fromStdString(ExactText(values[field], window_.DecimalSeparator())));
    box->setCursorPosition(0);  // the start of a long text shows
  }
  // Runs once, after all three boxes are filled; run inside the loop, it would analyse a mix of
  // new and old stresses. For 100, 60 and -48, the first pass would pair 100 with the previous Y
  // and XY.
  controls_.update();
}

}  // namespace tq::windows
