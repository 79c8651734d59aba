#pragma once

// "Worked Solution": the steps from the inputs to each result, with the
// user's own numbers, as readable mathematics beside a copy of Mohr's
// circle. Selecting a step (a click, Up or Down) lights its part of the
// circle; the pointer over a point of the circle says which step it comes
// from. One tab a window: the main window's plane state, followed after
// each of its stored updates, and the 3D window's and the rosette's, each
// put in by that window's "Show Work" and followed after its updates.
//
// The steps are a list whose items paint the solution's rich text and
// carry its spoken form as their accessible text, so a screen reader reads
// them in order, formulas in words. Copy as Text, Copy as Markdown and
// Export Solution hand the shown tab's solution on.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/SolutionStep.h"
#include "windows/toolwindow/ToolWindow.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tq::windows {

class TSolutionWindow : public TToolWindow {
  Q_OBJECT

 public:
  explicit TSolutionWindow(desktop::Services services, QWidget* parent = nullptr);

  enum Section { kPlane, kWholeState, kRosette, kCriteria, kSectionCount };

  QTabWidget* tabs = nullptr;
  std::array<QListWidget*, kSectionCount> StepLists{};  // null until the section is shown
  std::array<QLabel*, kSectionCount> GivenLabels{};
  QPushButton *copyText = nullptr, *copyMarkdown = nullptr, *exportSolution = nullptr;
  QAction *CopyAsText1 = nullptr, *CopyAsMarkdown1 = nullptr, *ExportSolution1 = nullptr;

  // The main window's stored state after an update, with its input boxes'
  // texts as that update took them.
  void FollowPlaneState(const analysis::StressInputs& inputs, const analysis::StressResults& results,
                        const std::array<std::string, analysis::kStressInputFieldCount>& typed);
  // A Tools window's solution (none while it has no results), how that
  // window draws its circles now with the selected step's part lit (none
  // once it is closed), the drawing's
  // description and what that window says of missing results, for the tab
  // to say while it has no solution; its tab is made on first use.
  // ShowSection makes the tab current.
  void SetSection(Section section, std::optional<analysis::Solution> solution,
                  std::function<void(drawing::DiagramImage*, const analysis::CircleMark&)> draw,
                  std::string description, QString whyNone = {});
  void ShowSection(Section section);
  bool HasSection(Section section) const { return sections_[section].page != nullptr; }
  const std::optional<analysis::Solution>& SolutionOf(Section section) const { return sections_[section].solution; }
  const QString& WhyNone(Section section) const { return sections_[section].whyNone; }
  // The main window refused its inputs: the plane tab says that its steps
  // are of the last state the main window took, until it takes another.
  void PlaneStateRefused();
  // The shown tab's section.
  Section Current() const;
  // The step selected in the shown tab; -1 for none.
  int SelectedStep() const;
  void SelectStep(int step);

  void CopyAsText();
  void CopyAsMarkdown();
  void ExportSolution();
  // Ctrl+C in the steps: the selected step as Copy as Text writes it, its
  // heading, formulas and value.
  void CopyStep();

  // What the pointer over (x, y) of the diagram shows: the points there and
  // the steps they come from; empty off the points.
  QString PointTip(double x, double y) const;

  void DrawFigure(drawing::DiagramImage* image) const override;
  // The shown tab's.
  std::optional<analysis::Solution> WorkedSolution() const override { return SolutionOf(Current()); }

 protected:
  QString ResultsText() const override;
  QString ExportName() const override { return "Worked Solution"; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SectionState {
    std::optional<analysis::Solution> solution;
    std::function<void(drawing::DiagramImage*, const analysis::CircleMark&)> draw;  // the Tools windows' own circles
    std::string description;
    QString whyNone;
    QWidget* page = nullptr;
  };

  void BuildControls();
  void BuildPage(Section section);
  void Fill(Section section);
  void Redraw();
  // Copy and Export act on the shown tab's solution: with none, they are off.
  void EnableHandingOn();

  std::array<SectionState, kSectionCount> sections_;
  analysis::StressInputs planeInputs_;
  analysis::StressResults planeResults_;
  bool planeRefused_ = false;  // the main window refused an update since its last stored state
};

}  // namespace tq::windows
