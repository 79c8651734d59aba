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
// another control of the window; the gestures that turn the element by hand
// (Turning.cpp) put an angle into its box and run it too. Taking diagrams
// and results away (TakingAway.cpp) only reads what it stored.
//
//   analysis/   AnalyseStress over the two records (pure)
//   text/       number texts, result texts, file names, the user's texts
//               quoted in messages, the maker's data (pure)
//   diagrams/   the drawing rules over DrawingSurface (pure); in qt/ the
//               painter backend and DiagramView, which shows one diagram
//   report/     the report's lines (pure) and its writer
//   desktop/    message boxes, the save box, the browser, the locale
//   about/      TAboutBox and the links' look
//   stress3dwindow/, rosettewindow/  the Tools menu's windows (Tools.cpp):
//               they follow Updated() and fill the input boxes, nothing more
//
// Every event handler runs through Guarded(), which turns an escaping error
// into the application's error box: no exception crosses the event loop.

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Services.h"
#include "ResultTexts.h"
#include "StressAnalysis.h"

class DiagramImage;
class DiagramView;
class QAction;
class QContextMenuEvent;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class StatusBar;
class StatusField;
class TRosetteWindow;
class TStress3DWindow;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Services services, QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls, by their names in the layout.
  QGroupBox *grp1, *grp2, *grp3, *grp4, *grp5;
  QFrame *pnl1, *pnl2, *pnl3;
  DiagramView *img1, *img2, *img3;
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
  std::array<QLineEdit*, kStressInputFieldCount> InputBoxes() const { return {edt1, edt2, edt3, edt4}; }
  std::array<QLineEdit*, kResultRowCount> ResultBoxes() const {
    return {edt5, edt6, edt7, edt8, edt9, edt10, edt13, edt12, edt11};
  }

  std::array<DiagramView*, 3> Views() const { return {img1, img2, img3}; }

  const StressInputs& Inputs() const { return stressInputs_; }
  const StressResults& Results() const { return stressResults_; }

  void btn1Click();
  void edt1Exit(QLineEdit* left);
  void FormDestroy();
  void btn2Click();
  void AboutMohrscircleforplanestress1Click();
  void rzfldsts2Click();
  void rzfldsts2MouseMove();
  void rzfldsts2MouseLeave();

  // Beyond the layout, each ending in the same update cycle or reading only
  // what the last update stored.
  //
  // Turning the element by hand: dragging X' around Mohr's circle or the
  // rotated element about its centre, stepping the angle from its box, and
  // turning onto the principal or max-shear plane from its result box.
  void StepAngle(double degrees);
  void ShowPlane(QLineEdit* angleBox);  // edt9 or edt10
  // F6: the keyboard's way to the diagrams and their menus.
  void FocusNextDiagram();
  // Taking a diagram or the results away.
  std::array<QMenu*, 3> ImageMenu{};
  std::array<QAction*, 3> CopyImage{}, SaveImageAs{};
  QAction* CopyResults1 = nullptr;
  QAction* NextDiagram1 = nullptr;
  void CopyImageOf(int diagram);
  void SaveImageOf(int diagram);
  void CopyResults();
  // The Tools menu: windows of their own, opened (or raised) from it.
  QMenu* Tools1 = nullptr;
  QAction *N3DStressState1 = nullptr, *StrainRosette1 = nullptr;
  void N3DStressState1Click();
  void StrainRosette1Click();
  TStress3DWindow* Stress3DWindow() const;  // while open
  TRosetteWindow* RosetteWindow() const;
  // Puts the stresses into the first three boxes, as texts that read back
  // as the same doubles, and runs the update as the Update button does.
  void ApplyPlaneStress(double normalX, double normalY, double shearXY);

 signals:
  // After every successful update, once the inputs and results are stored.
  void Updated();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // changed: the box whose new text runs this update (the one being left,
  // the one Enter was pressed in, the angle box for a gesture), blamed when
  // its value makes the results too large for a double; none for the
  // Update button.
  void UpdateAll(QLineEdit* changed = nullptr);
  // The box's value, or nothing after the focus went to it and the warning
  // was shown.
  std::optional<double> IsLegalValue(QLineEdit* edit);
  void RefuseValue(QLineEdit* edit);
  // Redraws the three diagrams: the stored state, or blank ones. The
  // widgets' part is here, on the GUI thread: the bitmaps take the screen's
  // ratio before, the repaint is asked for after. The passes themselves run
  // on the painting thread while this one waits.
  void ShowDiagrams(bool showState);
  // What diagram 0, 1 or 2 (img1, img2, img3) shows, drawn on image: the
  // one place that knows each diagram's inputs, for the screen and export.
  void DrawFigure(int diagram, DiagramImage* image) const;
  void ShowResults(const StressResults& results);
  void Guarded(const std::function<void()>& handler);

  void BuildTools();
  void BuildTurning();
  void BuildTakingAway();
  bool DiagramEvent(int diagram, QEvent* event);
  bool AngleBoxEvent(QEvent* event);
  bool ResultBoxEvent(QLineEdit* box, QEvent* event);
  bool InputsLegal() const;
  bool CanTurn(int diagram, QPointF at) const;
  void Turn(QPointF at, Qt::KeyboardModifiers modifiers);
  void EndTurn(bool restore);
  // Puts text into the rotating-angle box and runs the update.
  void SetAngle(const QString& text);
  void PopUpMenu(QMenu* menu, QWidget* over, const QContextMenuEvent* event);

  struct Turning {
    int diagram;
    QString startText;
    double angle;          // where the pointer has turned it to, unrounded
    double lastDirection;  // of the pointer from the element's centre
  };
  std::optional<Turning> turning_;
  double wheelSteps_ = 0;  // of a wheel that turns by less than a notch at a time

  QPointer<TStress3DWindow> stress3DWindow_;
  QPointer<TRosetteWindow> rosetteWindow_;

  Services services_;
  std::string decimalSeparator_;
  StressInputs stressInputs_;
  StressResults stressResults_;
  bool updating_ = false;
  bool showsState_ = false;  // the diagrams show the stored state, not blanks
};
