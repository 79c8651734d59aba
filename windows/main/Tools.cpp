// The Tools menu: the whole-state, rosette and worked-solution windows, each
// created on demand, raised when open, destroyed when closed; what was typed
// in them is kept for the run and found again when one opens again. They reach this window
// only through Updated() and the input boxes with the update cycle. The
// 3D and rosette windows' "Show Work" puts their solutions into the
// worked-solution window, which follows their updates from then on.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "analysis/text/NumberText.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/qt/DiagramView.h"
#include "windows/main/Unit1.h"
#include "windows/rosette/RosetteWindow.h"
#include "windows/solution/SolutionWindow.h"
#include "windows/stress3d/Stress3DWindow.h"

namespace {

void Raise(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void TForm1::BuildTools() {
  Tools1 = new QMenu("&Tools", this);
  Tools1->setObjectName("Tools1");
  menuBar()->insertMenu(About1->menuAction(), Tools1);
  N3DStressState1 = Tools1->addAction("&3D Stress State...");
  N3DStressState1->setObjectName("N3DStressState1");
  StrainRosette1 = Tools1->addAction("Strain &Rosette...");
  StrainRosette1->setObjectName("StrainRosette1");
  connect(N3DStressState1, &QAction::triggered, this, [this] { Guarded([this] { N3DStressState1Click(); }); });
  connect(StrainRosette1, &QAction::triggered, this, [this] { Guarded([this] { StrainRosette1Click(); }); });
  WorkedSolution1 = Tools1->addAction("&Worked Solution...");
  WorkedSolution1->setObjectName("WorkedSolution1");
  connect(WorkedSolution1, &QAction::triggered, this, [this] { Guarded([this] { WorkedSolution1Click(); }); });
}

TStress3DWindow* TForm1::Stress3DWindow() const { return stress3DWindow_; }
TRosetteWindow* TForm1::RosetteWindow() const { return rosetteWindow_; }
TSolutionWindow* TForm1::SolutionWindow() const { return solutionWindow_; }

void TForm1::N3DStressState1Click() {
  if (!stress3DWindow_) {
    stress3DWindow_ = new TStress3DWindow(services_, this);
    stress3DWindow_->setAttribute(Qt::WA_DeleteOnClose);
    stress3DWindow_->Restore(kept3DInputs_);
    connect(stress3DWindow_, &TToolWindow::Closing, this, [this](const QStringList& kept) {
      kept3DInputs_ = kept;
      WorkWithoutItsWindow(TSolutionWindow::kWholeState);
    });
    const auto follow = [this] {
      stress3DWindow_->FollowPlaneState(stressInputs_.normalX, stressInputs_.normalY, stressInputs_.shearXY);
    };
    connect(this, &TForm1::Updated, stress3DWindow_, follow);
    connect(stress3DWindow_, &TStress3DWindow::FollowTurnedOn, this, follow);
    connect(stress3DWindow_, &TStress3DWindow::ShowWorkRequested, this,
            [this] { Guarded([this] { ShowWork(stress3DWindow_, TSolutionWindow::kWholeState, true); }); });
    connect(stress3DWindow_, &TStress3DWindow::Analysed, this, [this] { Guarded([this] { ShowWork(stress3DWindow_, TSolutionWindow::kWholeState, false); }); });
    // It opens on the state this window shows now.
    stress3DWindow_->FollowPlaneState(stressInputs_.normalX, stressInputs_.normalY, stressInputs_.shearXY);
  }
  Raise(stress3DWindow_);
}

void TForm1::StrainRosette1Click() {
  if (!rosetteWindow_) {
    rosetteWindow_ = new TRosetteWindow(services_, this);
    rosetteWindow_->setAttribute(Qt::WA_DeleteOnClose);
    rosetteWindow_->Restore(keptRosetteInputs_);
    connect(rosetteWindow_, &TToolWindow::Closing, this, [this](const QStringList& kept) {
      keptRosetteInputs_ = kept;
      WorkWithoutItsWindow(TSolutionWindow::kRosette);
    });
    connect(rosetteWindow_, &TRosetteWindow::ApplyRequested, this,
            [this](double normalX, double normalY, double shearXY) {
              Guarded([=, this] { ApplyPlaneStress(normalX, normalY, shearXY); });
            });
    connect(rosetteWindow_, &TRosetteWindow::ShowWorkRequested, this,
            [this] { Guarded([this] { ShowWork(rosetteWindow_, TSolutionWindow::kRosette, true); }); });
    connect(rosetteWindow_, &TRosetteWindow::Analysed, this, [this] { Guarded([this] { ShowWork(rosetteWindow_, TSolutionWindow::kRosette, false); }); });
  }
  Raise(rosetteWindow_);
}

TSolutionWindow* TForm1::OpenSolutionWindow() {
  if (!solutionWindow_) {
    solutionWindow_ = new TSolutionWindow(services_, this);
    solutionWindow_->setAttribute(Qt::WA_DeleteOnClose);
    // The boxes hold what the update just took; a text typed since and not
    // taken yet is left out by the solution, which then shows the stored value.
    const auto follow = [this] {
      std::array<std::string, kStressInputFieldCount> typed;
      for (int field = 0; field < kStressInputFieldCount; ++field)
        typed[field] = InputBoxes()[field]->text().toStdString();
      solutionWindow_->FollowPlaneState(stressInputs_, stressResults_, typed);
    };
    connect(this, &TForm1::Updated, solutionWindow_, follow);
    follow();
  }
  return solutionWindow_;
}

void TForm1::WorkedSolution1Click() { Raise(OpenSolutionWindow()); }

// Each update of a Tools window (show false) refreshes its section once it
// has one; its Show Work (show true) makes it and brings it to the front.
// The section draws the window's circles as long as the window is open.
void TForm1::ShowWork(TToolWindow* window, int section, bool show) {
  const auto s = static_cast<TSolutionWindow::Section>(section);
  if (window == nullptr || (!show && !(solutionWindow_ && solutionWindow_->HasSection(s)))) return;
  TSolutionWindow* solution = OpenSolutionWindow();
  const QPointer<TToolWindow> from = window;
  solution->SetSection(s, from->WorkedSolution(),
                       [from](DiagramImage* image) { from ? from->DrawFigure(image) : DrawBlankDiagram(image); },
                       from->DiagramDescription());
  if (show) {
    solution->ShowSection(s);
    Raise(solution);
  }
}

// A closed window's solution stays readable in its tab; its circles went
// with the window.
void TForm1::WorkWithoutItsWindow(int section) {
  const auto s = static_cast<TSolutionWindow::Section>(section);
  if (solutionWindow_ && solutionWindow_->HasSection(s))
    solutionWindow_->SetSection(s, solutionWindow_->SolutionOf(s), nullptr, DescribeBlankDiagram());
}

void TForm1::ApplyPlaneStress(double normalX, double normalY, double shearXY) {
  const double values[] = {normalX, normalY, shearXY};
  for (int field = 0; field < 3; ++field) {
    QLineEdit* box = InputBoxes()[field];
    box->setText(QString::fromStdString(ExactText(values[field], decimalSeparator_)));
    box->setCursorPosition(0);  // the start of a long text shows
  }
  btn1Click();
}
