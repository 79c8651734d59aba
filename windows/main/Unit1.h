#pragma once

// Tensorquadrantix's main window.
//
// The whole lasting state is here: the controls, one StressInputs (what the
// last successful update took from the four input boxes) and one
// StressResults (its analysis). UpdateAll is the only writer of both: it
// checks and parses the boxes, analyses, redraws the three diagrams and fills
// the results panel, or warns and blanks the diagrams when a box is illegal.
// It runs once while the window is built, on the Update button, on Enter in
// an input box and whenever the keyboard focus leaves an input box for
// another control of the window. After every update that stored a new state
// the window signals Updated, for whatever follows the state.
//
// The window is made of parts, each a file of its own that owns its state
// and its event filter, and sees the window only as the UpdateCycle it
// implements:
//   Turner      turning the element by hand (drag, step, turn onto a plane,
//               Escape); each gesture runs the update through ApplyAngle
//               and learns whether it was refused
//   Exporter    the diagrams' menus, copy and save, Copy Results, F6: reads
//               only what the last update stored and drew
//   Layout.cpp  the controls and menus as designed; ResultsPanel.cpp,
//   ReportExport.cpp, Links.cpp the handlers of the panel, the report and
//   the About box and links; StatusBar the status bar's fields
//
//   analysis/plane/, analysis/text/  AnalyseStress over the two records;
//               number texts, result texts and captions, file names, the
//               user's texts quoted in messages, the maker's data (pure)
//   drawing/    the drawing rules and the geometry of the figures over
//               DrawingSurface (pure); in qt/ the painter backend and
//               DiagramView, which shows one diagram
//   analysis/report/, files/qt/  the report's lines (pure) and its writer
//   desktop/    message boxes, the save box, the browser, the locale; the
//               widget layer every window shares
//   windows/about/  TAboutBox and the links' look
//   ToolsMenu   the Tools menu's windows (windows/stress3d/, rosette/,
//               solution/): they follow Updated() and fill the input boxes,
//               nothing more
//
// Each layer is a namespace of its own (tq::analysis, tq::drawing,
// tq::files, tq::desktop, tq::windows), so a name says its layer where it is
// used.
//
// Every event handler runs through Guarded(), which turns an escaping error
// into the application's error box: no exception crosses the event loop.

#include <QMainWindow>
#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <string>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/text/ResultTexts.h"
#include "desktop/services/Services.h"
#include "desktop/widgets/InputReader.h"
#include "windows/main/UpdateCycle.h"

class QAction;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tq::desktop { class UpdatingBoxes; }
namespace tq::drawing {
class DiagramImage;
class DiagramView;
}  // namespace tq::drawing

namespace tq::windows {

class Exporter;
class StatusBar;
class StatusField;
class ToolsMenu;
class Turner;

class TForm1 : public QMainWindow, public UpdateCycle {
  Q_OBJECT

 public:
  explicit TForm1(desktop::Services services, QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls, by their names in the layout.
  QGroupBox *grp1, *grp2, *grp3, *grp4, *grp5;
  QFrame *pnl1, *pnl2, *pnl3;
  drawing::DiagramView *img1, *img2, *img3;
  QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8, *lbl9, *lbl10, *lbl11, *lbl12, *lbl13;
  QLineEdit *edt1, *edt2, *edt3, *edt4;  // inputs
  QLineEdit *edt5, *edt6, *edt7, *edt8, *edt9, *edt10, *edt11, *edt12, *edt13;  // results
  QPushButton *btn1, *btn2;
  QMenu *Export1, *About1;
  QAction *ExportResultFile1, *AboutMohrscircleforplanestress1;
  StatusBar* rzstsbr1;
  StatusField *rzfldsts1, *rzfldsts2, *rzfldsts3;

  // The four input boxes in the order of their fields, and the nine result
  // boxes in panel order, whose right column counts its last three rows from
  // the bottom up (edt13, edt12, edt11).
  std::array<QLineEdit*, analysis::kStressInputFieldCount> InputBoxes() const { return {edt1, edt2, edt3, edt4}; }
  std::array<QLineEdit*, analysis::kResultRowCount> ResultBoxes() const {
    return {edt5, edt6, edt7, edt8, edt9, edt10, edt13, edt12, edt11};
  }

  std::array<drawing::DiagramView*, 3> Views() const { return {img1, img2, img3}; }

  const analysis::StressInputs& Inputs() const override { return stressInputs_; }
  const analysis::StressResults& Results() const override { return stressResults_; }

  void btn1Click();
  void edt1Exit(QLineEdit* left);
  void FormDestroy();
  void btn2Click();
  void AboutMohrscircleforplanestress1Click();
  void rzfldsts2Click();
  void rzfldsts2MouseMove();
  void rzfldsts2MouseLeave();

  // The parts beyond the layout.
  Turner* turner = nullptr;
  Exporter* exporter = nullptr;
  ToolsMenu* tools = nullptr;

  // The update cycle as the parts see it.
  bool ShowsState() const override { return showsState_; }
  const std::string& DecimalSeparator() const override { return decimalSeparator_; }
  void DrawFigure(int diagram, drawing::DiagramImage* image) const override;
  bool BoxesLegal() const override;
  bool TakeTypedText() override;
  bool ApplyAngle(const QString& text) override;
  void Guarded(const std::function<void()>& handler) override;

 signals:
  // After every update that stored a new state, whatever ran it.
  void Updated();
  // After every update that was refused: the stored state stands, its
  // diagrams blank.
  void Refused();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // Runs the update; true when it stored a new state, false when a box was
  // illegal or the results were beyond the range and it was refused.
  // changed: the box whose new text runs this update (the one being left,
  // the one Enter was pressed in, the angle box for a gesture), blamed when
  // its value makes the results too large for a double; none for the
  // Update button.
  bool UpdateAll(QLineEdit* changed = nullptr);
  // The second half of every update: analyses next and stores it with its
  // results, redraws and refills the panel; or refuses it when the results
  // are beyond the range, blaming as UpdateAll says.
  bool Store(const analysis::StressInputs& next, QLineEdit* changed);
  // Redraws the three diagrams: the stored state, or blank ones. The
  // bitmaps take the screen's ratio before, the repaint is asked for after.
  // The passes run here, on the GUI thread: the shapes are filled by the
  // raster code and the ground is copied, so the raster engine has no blend
  // large enough to split across Qt's thread pool, and handing the passes
  // to another thread and back cost more than painting them.
  void ShowDiagrams(bool showState);
  void ShowResults(const analysis::StressResults& results);

  desktop::UpdatingBoxes* updatingBoxes_ = nullptr;  // the input boxes' Enter and leaving

  desktop::Services services_;
  std::string decimalSeparator_;
  analysis::StressInputs stressInputs_;
  analysis::StressResults stressResults_;
  desktop::InputReader reader_;  // the boxes' rule, the warning, one update at a time
  bool showsState_ = false;  // the diagrams show the stored state, not blanks
  // The input boxes whose text changed since the last stored state, by
  // field; the boxes are parsed again only while one is set.
  std::bitset<analysis::kStressInputFieldCount> typed_;
  mutable std::optional<bool> typedLegal_;  // what parsing them found
};

}  // namespace tq::windows
