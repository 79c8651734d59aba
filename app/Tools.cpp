// The Tools menu: the whole-state and rosette windows, each created on
// demand, raised when open, destroyed when closed; what was typed in them
// is kept for the run and found again when one opens again. They reach this window
// only through Updated() and the input boxes with the update cycle.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "NumberText.h"
#include "RosetteWindow.h"
#include "Stress3DWindow.h"
#include "Unit1.h"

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
}

TStress3DWindow* TForm1::Stress3DWindow() const { return stress3DWindow_; }
TRosetteWindow* TForm1::RosetteWindow() const { return rosetteWindow_; }

void TForm1::N3DStressState1Click() {
  if (!stress3DWindow_) {
    stress3DWindow_ = new TStress3DWindow(services_, this);
    stress3DWindow_->setAttribute(Qt::WA_DeleteOnClose);
    stress3DWindow_->Restore(kept3DInputs_);
    connect(stress3DWindow_, &TToolWindow::Closing, this, [this](const QStringList& kept) { kept3DInputs_ = kept; });
    const auto follow = [this] {
      stress3DWindow_->FollowPlaneState(stressInputs_.normalX, stressInputs_.normalY, stressInputs_.shearXY);
    };
    connect(this, &TForm1::Updated, stress3DWindow_, follow);
    connect(stress3DWindow_, &TStress3DWindow::FollowTurnedOn, this, follow);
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
    connect(rosetteWindow_, &TToolWindow::Closing, this, [this](const QStringList& kept) { keptRosetteInputs_ = kept; });
    connect(rosetteWindow_, &TRosetteWindow::ApplyRequested, this,
            [this](double normalX, double normalY, double shearXY) {
              Guarded([=, this] { ApplyPlaneStress(normalX, normalY, shearXY); });
            });
  }
  Raise(rosetteWindow_);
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
