#pragma once

// "Strain Rosette": three gauge readings along three directions reduced to
// the strain state, its principal strains and, by Hooke's law, the plane
// stresses; with the strain Mohr's circle. The results follow the boxes as
// they are typed; "Apply to Main Window" hands the stresses to whoever
// listens (the main window puts them in its boxes and runs its update).
//
// Units: readings and strains in microstrain, E in GPa, stresses in MPa.

#include <array>
#include <optional>
#include <string>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/rosette/StrainRosette.h"
#include "analysis/solution/RosetteSolution.h"
#include "analysis/solution/SolutionStep.h"
#include "analysis/text/RosetteTexts.h"
#include "windows/toolwindow/ToolWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tq::windows {

class TRosetteWindow : public TToolWindow {
  Q_OBJECT

 public:
  explicit TRosetteWindow(desktop::Services services, QWidget* parent = nullptr);

  enum Layout { kRectangular, kDelta, kCustom };
  static constexpr int kInputCount = analysis::kRosetteInputCount;  // three angles, three readings, E, nu
  static constexpr int kResultCount = analysis::kRosetteRowCount;

  QGroupBox *gaugesGroup = nullptr, *resultsGroup = nullptr;
  QLabel* gaugeLayoutLabel = nullptr;
  QComboBox* gaugeLayout = nullptr;
  std::array<QLabel*, kInputCount> InputLabels{};
  std::array<QLineEdit*, kInputCount> InputBoxes{};
  std::array<QLabel*, kResultCount> ResultLabels{};
  std::array<QLineEdit*, kResultCount> ResultBoxes{};  // eps x, y, gamma xy, eps 1, 2, gamma max, angle, sigma x, y, tau xy
  QPushButton* applyToMainWindow = nullptr;

  // The last complete analysis: strains in microstrain, stresses in MPa.
  const std::optional<analysis::StrainResults>& Strains() const { return strains_; }
  const std::optional<analysis::PlaneStress>& Stresses() const { return stresses_; }

  // Checks every box (warning on an illegal one, or on E or nu missing or
  // out of their range), then sends the stresses. A layout that determines
  // no strain is said under the circle, never with a warning: it is a
  // state of three boxes together, which the user mends in any order.
  void SendStressesToMainWindow();

  // The worked solution of what the window shows: without Hooke's law while
  // there are no stresses; none while there are no strains.
  std::optional<analysis::Solution> WorkedSolution() const override;

 signals:
  void ApplyRequested(double normalX, double normalY, double shearXY);

 public:
  void DrawFigure(drawing::DiagramImage* image) const override;
  void DrawLitFigure(drawing::DiagramImage* image, const analysis::CircleMark& mark) const override;
  QStringList Kept() const override;
  void Restore(const QStringList& kept) override;

 protected:
  QString ResultsText() const override;
  QString ExportName() const override { return "Strain Rosette Results"; }

 private:
  void BuildControls();
  void LayoutChosen(int layout);
  // Analyses what the boxes hold now; with warn, an illegal box, or E or
  // nu out of range, is refused with its warning. True when the stresses
  // are there (the strains may be there without them).
  bool Analyse(bool warn);
  void ShowResults();

  std::optional<analysis::StrainResults> strains_;
  std::optional<analysis::PlaneStress> stresses_;  // not while E or nu is missing or wrong
  // What the last analysis took: the boxes as typed, the readings and, with
  // stresses, E and nu.
  analysis::RosetteSolutionInputs analysed_;
  bool applying_ = false;       // Apply to Main Window asks for the stresses
  analysis::StressInputs circleInputs_;  // (eps x, eps y, gamma xy / 2) for the stress circle's drawing
  analysis::StressResults circle_;
};

}  // namespace tq::windows
