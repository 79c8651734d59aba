#pragma once

// The Tools menu: the whole-state, rosette, worked-solution and failure
// criteria windows, each created on demand, raised when open, destroyed when
// closed; what was typed in them is kept for the run and found again when
// one opens again. They reach the main window only through its update
// cycle: they follow MainWindowUpdated, and the rosette's stresses go into
// the input boxes and run the update as the Update button does. The failure
// criteria take the 3D window's components when asked. The 3D and rosette windows'
// "Show Work" puts their solutions into the worked-solution window, which
// follows their updates from then on.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>

#include "analysis/plane/StressAnalysis.h"
#include "desktop/services/Services.h"
#include "windows/criteria/CriteriaWindow.h"
#include "windows/rosette/RosetteWindow.h"
#include "windows/solution/SolutionWindow.h"
#include "windows/stress3d/Stress3DWindow.h"

class QAction;
class QLineEdit;
class QMainWindow;
class QMenu;

namespace tq::windows {

class UpdateCycle;

class ToolsMenu final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QMainWindow* window;  // the menu bar's owner and the windows' parent
    QMenu* before;        // the menu the Tools menu goes before
    std::array<QLineEdit*, analysis::kStressInputFieldCount> inputBoxes;
    std::function<void()> update;  // the Update button's
  };
  ToolsMenu(UpdateCycle& window, desktop::Services services, const Controls& controls);

  QMenu* Tools1 = nullptr;
  QAction *N3DStressState1 = nullptr, *StrainRosette1 = nullptr, *WorkedSolution1 = nullptr,
          *FailureCriteria1 = nullptr;
  void N3DStressState1Click();
  void StrainRosette1Click();
  void WorkedSolution1Click();
  void FailureCriteria1Click();
  TStress3DWindow* Stress3DWindow() const { return stress3DWindow_; }  // while open
  TRosetteWindow* RosetteWindow() const { return rosetteWindow_; }
  TSolutionWindow* SolutionWindow() const { return solutionWindow_; }
  TCriteriaWindow* CriteriaWindow() const { return criteriaWindow_; }
  // Puts the stresses into the first three boxes, as texts that read back
  // as the same doubles, and runs the update as the Update button does.
  void ApplyPlaneStress(double normalX, double normalY, double shearXY);

 signals:
  // The main window stored a new state: the open windows follow it.
  void MainWindowUpdated();
  // The main window refused an update: what still shows its last stored
  // state says so.
  void MainWindowRefused();

 private:
  // A 3D or rosette window just made: what it kept when last closed, its
  // keeping when closed now, and its work in the worked solution's section.
  void KeepAndShowWork(TToolWindow* window, QStringList& kept, TSolutionWindow::Section section);
  // The worked solution's window, made (following the main window) when
  // first wanted; and the 3D or rosette window's work put into it.
  TSolutionWindow* OpenSolutionWindow();
  void ShowWork(TToolWindow* from, TSolutionWindow::Section section, bool show);
  void WorkWithoutItsWindow(TSolutionWindow::Section section);
  // The main window's stored X, Y and XY, and the texts of its boxes, into
  // a window that follows them (the 3D and the failure criteria windows).
  template <typename Window>
  void FollowMainWindow(Window& follower);

  UpdateCycle& window_;
  desktop::Services services_;
  Controls controls_;
  QPointer<TStress3DWindow> stress3DWindow_;
  QPointer<TRosetteWindow> rosetteWindow_;
  QPointer<TSolutionWindow> solutionWindow_;
  QPointer<TCriteriaWindow> criteriaWindow_;
  QStringList kept3DInputs_, keptRosetteInputs_, keptCriteriaInputs_;  // as the windows were closed
};

}  // namespace tq::windows
