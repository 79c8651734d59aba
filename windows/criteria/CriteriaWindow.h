#pragma once

// "Failure Criteria": whether a stress state yields or breaks. The state's
// six components (X, Y and XY following the main window, or the 3D window's
// whole state taken when asked), a material's strengths and the criteria to
// judge by; each criterion's factor of safety along the load line (or why
// it cannot judge), the governing one and the verdict in a sentence; and
// one diagram of two: the envelopes in the plane of the in-plane principal
// stresses with the load line, or the envelopes against Mohr's circles.
//
// Its own state is the tensor, the material and the criteria chosen,
// written only by UpdateAll: on the Update button, Enter in a box, the
// focus leaving a box, and a choice ticked. An empty strength box is no
// strength; a criterion that lacks one says so in its box.

#include <QString>
#include <array>
#include <optional>

#include "analysis/criteria/FailureCriteria.h"
#include "analysis/text/CriteriaTexts.h"
#include "analysis/wholestate/WholeStress.h"
#include "windows/toolwindow/ToolWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tq::windows {

class TCriteriaWindow : public TToolWindow {
  Q_OBJECT

 public:
  explicit TCriteriaWindow(desktop::Services services, QWidget* parent = nullptr);

  static constexpr int kComponentCount = 6;  // sigma x, y, z, tau xy, yz, zx
  static constexpr int kMaterialCount = analysis::kMaterialFieldCount;
  static constexpr int kCriterionCount = static_cast<int>(analysis::kAllCriteria.size());
  // The diagram shown: the sigma A - sigma B plane or Mohr's circles.
  enum Diagram { kPrincipalPlane, kMohrsCircles };

  QGroupBox *stateGroup = nullptr, *materialGroup = nullptr, *resultsGroup = nullptr;
  std::array<QLabel*, kComponentCount> ComponentLabels{};
  std::array<QLineEdit*, kComponentCount> ComponentBoxes{};
  std::array<QLabel*, kMaterialCount> MaterialLabels{};
  std::array<QLineEdit*, kMaterialCount> MaterialBoxes{};
  // In kAllCriteria's order: the check box that chooses a criterion captions its factor.
  std::array<QCheckBox*, kCriterionCount> CriterionChecks{};
  std::array<QLineEdit*, kCriterionCount> FactorBoxes{};
  QLabel *governingLabel = nullptr, *criticalPlaneLabel = nullptr, *verdictLabel = nullptr;
  QLineEdit *governingBox = nullptr, *criticalPlaneBox = nullptr, *verdictBox = nullptr;
  QCheckBox* followMainWindow = nullptr;
  QPushButton *updateButton = nullptr, *takeWholeState = nullptr;
  QComboBox* diagramChoice = nullptr;

  const analysis::StressTensor& Tensor() const { return tensor_; }
  const analysis::Verdict& Judged() const { return verdict_; }

  // As the 3D window follows: the main window's X, Y and XY after each of
  // its successful updates, the texts typed there kept where they read as
  // the values stored; the other components stay.
  void FollowPlaneState(double normalX, double normalY, double shearXY, const std::array<QString, 3>& typed = {});
  // The 3D window's six component texts, taken as they stand (Follow is
  // turned off, or the next update of the main window would replace three
  // of them); none: that window is not open, which the message line says.
  void TakeWholeState(const std::optional<std::array<QString, kComponentCount>>& components);

  using Refusal = desktop::InputReader::Refusal;
  void UpdateAll(Refusal refusal = Refusal::kWarn);

  std::optional<analysis::Solution> WorkedSolution() const override;
  void DrawFigure(drawing::DiagramImage* image) const override;
  QStringList Kept() const override;
  void Restore(const QStringList& kept) override;

 signals:
  void FollowTurnedOn();
  // "Take the 3D State": the 3D window's components are wanted.
  void WholeStateWanted();

 protected:
  QString ResultsText() const override;
  QString ExportName() const override { return "Failure Criteria Results"; }

 private:
  void BuildControls();
  QWidget* BuildState();
  QWidget* BuildMaterial();
  QWidget* BuildResults();
  std::vector<analysis::Criterion> Chosen() const;
  // Whether the state is a plane one, drawn in the sigma A - sigma B plane.
  bool PlaneState() const;
  void ShowResults();
  void ShowNone(const QString& why, bool keepResults);

  analysis::StressTensor tensor_;
  analysis::WholeStressResults results_;
  analysis::Material material_;
  analysis::Verdict verdict_;
  bool showsState_ = false;
};

}  // namespace tq::windows
