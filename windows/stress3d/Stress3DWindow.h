#pragma once

// "3D Stress State": the whole stress state at a point from its six
// components, with the principal stresses and their directions, the
// absolute maximum shear, the equivalent stresses, the invariants and, given
// a yield strength, the factors of safety; and the three Mohr's circles.
//
// Its own state is one StressTensor, its analysis and the yield strength,
// written only by UpdateAll: on the Update button, Enter in a box, and the
// focus leaving a box. With "Follow Main Window" on, FollowPlaneState puts
// the main window's plane stresses into the X, Y and XY boxes after each of
// its updates and runs the same update; Z, YZ and ZX stay as typed. Ticking
// Follow asks for the main window's stored state at once (FollowTurnedOn).
// A yield strength of zero or below is no strength, but the stresses stand:
// the state is shown without factors of safety, the refusal warned of once
// for the text typed and said under the circles while it stays.

#include <QString>
#include <array>
#include <optional>

#include "analysis/solution/SolutionStep.h"
#include "analysis/text/WholeStateTexts.h"
#include "analysis/wholestate/WholeStress.h"
#include "windows/toolwindow/ToolWindow.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tq::windows {

class TStress3DWindow : public TToolWindow {
  Q_OBJECT

 public:
  explicit TStress3DWindow(desktop::Services services, QWidget* parent = nullptr);

  static constexpr int kInputCount = analysis::kWholeStateInputCount;  // six components, the yield strength
  static constexpr int kResultCount = analysis::kWholeStateRowCount;

  QGroupBox *inputsGroup = nullptr, *resultsGroup = nullptr;
  std::array<QLabel*, kInputCount> InputLabels{};
  std::array<QLineEdit*, kInputCount> InputBoxes{};  // sigma x, y, z, tau xy, yz, zx, yield
  std::array<QLabel*, kResultCount> ResultLabels{};
  std::array<QLineEdit*, kResultCount> ResultBoxes{};
  QCheckBox* followMainWindow = nullptr;
  QPushButton* updateButton = nullptr;

  const analysis::StressTensor& Tensor() const { return tensor_; }
  const analysis::WholeStressResults& Results() const { return results_; }

  // After a successful update of the main window, with what it stored and
  // the texts of its X, Y and XY boxes: a text that reads as the very value
  // stored is kept as typed ("1e6" stays 1e6), any other is replaced by one
  // that does. A box of this window that is illegal then blanks the diagram
  // without a warning: the main window keeps the focus, and a drag there
  // goes on.
  void FollowPlaneState(double normalX, double normalY, double shearXY, const std::array<QString, 3>& typed = {});
  using Refusal = desktop::InputReader::Refusal;
  void UpdateAll(Refusal refusal = Refusal::kWarn);

  // The worked solution of what the window shows; none while it shows no state.
  std::optional<analysis::Solution> WorkedSolution() const override;

  void DrawFigure(drawing::DiagramImage* image) const override;
  void DrawLitFigure(drawing::DiagramImage* image, const analysis::CircleMark& mark) const override;
  QStringList Kept() const override;
  void Restore(const QStringList& kept) override;

 signals:
  // Follow Main Window was ticked: the main window's stored state is wanted.
  void FollowTurnedOn();

 protected:
  QString ResultsText() const override;
  QString ExportName() const override { return "3D Stress State Results"; }

 private:
  void BuildControls();
  void ShowResults();
  // No new state: the circles blank and why under them; the results as
  // the last update left them (a refused box, as in the main window) or
  // none (a state beyond what the window can show).
  void ShowNone(const QString& why, bool keepResults);

  analysis::StressTensor tensor_;
  analysis::WholeStressResults results_;
  std::optional<double> yield_;
  bool showsState_ = false;
  bool resultsShown_ = false;  // the result boxes hold results_, not blanks
  QString refusedYield_;        // the yield box's text last warned of as no strength
};

}  // namespace tq::windows
