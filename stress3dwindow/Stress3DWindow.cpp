/*
 * Analyses a full stress tensor typed into six boxes, with an optional yield strength, and draws
 * its three Mohr's circles. The button, Enter in an input box, the callback given to
 * UpdateOnLeaving and FollowPlaneState all lead to UpdateAll. It works on local copies and stores
 * tensor_, results_ and yield_ only when everything has passed, then calls ShowResults. A refused
 * update clears showsState_ and blanks the diagram, while the stored state and the result texts
 * stay those of the last accepted update.
 */
#include "Stress3DWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "Descriptions.h"
#include "DiagramView.h"
#include "Diagrams.h"
#include "NumberText.h"
#include "QtText.h"
#include "ThreeMohrCircles.h"

namespace {

constexpr int kDiagramWidth = 360, kDiagramHeight = 280;
// The box after the six tensor components; loops over the components stop before it.
constexpr int kYieldBox = 6;

// The boxes' captions in the order of the tensor's fields, then the yield
// strength's.
const char* const kInputCaptions[] = {
    "Normal Stress \u03C3x", "Normal Stress \u03C3y", "Normal Stress \u03C3z",     "Shear Stress \u03C4xy",
    "Shear Stress \u03C4yz", "Shear Stress \u03C4zx", "Yield Strength (optional)"};
// The starting state has its in-plane centre at 80 and radius sqrt(20² + 48²) = 52, so the
// principal stresses are 132, 28 and 0 and the greatest shear is 66. The yield strength starts
// empty.
const char* const kStartTexts[] = {"100", "60", "0", "-48", "0", "0", ""};

// Indexes the captions, labels and boxes. The principal stresses and the directions must each stay
// consecutive, because ShowResults reaches them as kSigma1 + i and kDirection1 + i.
enum Row { kSigma1, kSigma2, kSigma3, kDirection1, kDirection2, kDirection3, kAbsMaxShear, kVonMises, kTresca,
           kOctahedral, kInvariant1, kInvariant2, kInvariant3, kSafetyVonMises, kSafetyTresca };
const char* const kResultCaptions[] = {"Principal Stress \u03C31",
                                       "Principal Stress \u03C32",
                                       "Principal Stress \u03C33",
                                       "Direction of \u03C31 (x; y; z)",
                                       "Direction of \u03C32 (x; y; z)",
                                       "Direction of \u03C33 (x; y; z)",
                                       "Absolute Max Shear \u03C4max",
                                       "Von Mises Stress \u03C3vM",
                                       "Tresca Stress \u03C31 \u2212 \u03C33",
                                       "Octahedral Shear \u03C4oct",
                                       "Invariant I1",
                                       "Invariant I2",
                                       "Invariant I3",
                                       "Factor of Safety (von Mises)",
                                       "Factor of Safety (Tresca)"};

// Maps a box index from 0 to 5 to the tensor's field, in the order of kInputCaptions; 6, the yield
// box, would read past the table. The reference points into t, so it is usable for reading and
// writing as long as t lives.
double& Component(StressTensor& t, int field) {
  double* const fields[] = {&t.normalX, &t.normalY, &t.normalZ, &t.shearXY, &t.shearYZ, &t.shearZX};
  return *fields[field];
}

}  // namespace

// The boxes must exist before they are listed, and the last call analyses the start texts so that
// the window opens with results.
TStress3DWindow::TStress3DWindow(Services services, QWidget* parent) : TToolWindow(services, parent) {
  BuildControls();
  UpdateOnLeaving(QList<QLineEdit*>(InputBoxes.begin(), InputBoxes.end()), [this] { UpdateAll(); });
  UpdateAll();
}

// Creates the inputs, the results and the diagram, then sets connections and tab order. Nothing is
// analysed here; the constructor does that once all the controls are in place.
void TStress3DWindow::BuildControls() {
  setObjectName("Stress3DWindow");
  setWindowTitle("3D Stress State");
  setFont(PixelFont("Tahoma", 11, false));  // the main window's family, a size larger

  grp1 = new QGroupBox("Inputs", this);
  grp1->setObjectName("grp1");
  auto* inputs = new QGridLayout(grp1);
  for (int i = 0; i < kInputCount; ++i) {
    InputLabels[i] = new QLabel(QString::fromUtf8(kInputCaptions[i]), grp1);
    InputLabels[i]->setObjectName(QString("lbl%1").arg(i + 1));
    InputBoxes[i] = new QLineEdit(QString::fromLatin1(kStartTexts[i]), grp1);
    InputBoxes[i]->setObjectName(QString("edt%1").arg(i + 1));
    PlaceLabelled(inputs, i, 0, InputLabels[i], InputBoxes[i]);
    InputBoxes[i]->installEventFilter(this);  // Enter runs the update
  }
  chk1 = new QCheckBox("&Follow Main Window", grp1);
  chk1->setObjectName("chk1");
  chk1->setChecked(true);
  chk1->setAccessibleDescription("Takes the main window's normal stresses X and Y and shear stress XY after each of its updates");
  btn1 = new QPushButton("&Update", grp1);
  btn1->setObjectName("btn1");
  btn1->setAutoDefault(true);
  btn1->setAccessibleDescription("Checks the inputs and redraws the circles and results");
  inputs->addWidget(chk1, kInputCount, 0, 1, 2);
  inputs->addWidget(btn1, kInputCount + 1, 0, 1, 2);
  inputs->setRowStretch(kInputCount + 2, 1);

  // The results in three columns of five: principal stresses and the
  // greatest shear and equivalent stress; directions, Tresca and octahedral
  // shear; invariants and factors of safety.
  grp2 = new QGroupBox("Results", this);
  grp2->setObjectName("grp2");
  auto* results = new QGridLayout(grp2);
  constexpr int kRows = 5;
  // Says which result stands where on the screen. Column 1, row 3 is kTresca, which goes to grid
  // column 2 because each column needs one grid column for captions and one for boxes.
  const Row columns[3][kRows] = {{kSigma1, kSigma2, kSigma3, kAbsMaxShear, kVonMises},
                                 {kDirection1, kDirection2, kDirection3, kTresca, kOctahedral},
                                 {kInvariant1, kInvariant2, kInvariant3, kSafetyVonMises, kSafetyTresca}};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < kRows; ++row) {
      const int i = columns[column][row];
      ResultLabels[i] = new QLabel(QString::fromUtf8(kResultCaptions[i]), grp2);
      // Object names follow the Row value and not the screen position: with seven inputs kTresca
      // (8) is lbl16 and its box edt16.
      ResultLabels[i]->setObjectName(QString("lbl%1").arg(kInputCount + i + 1));
      ResultBoxes[i] = ResultBox(grp2, QString("edt%1").arg(kInputCount + i + 1).toLatin1().constData());
      // A direction box holds three numbers and needs more width than the others.
      ResultBoxes[i]->setMinimumWidth(i >= kDirection1 && i <= kDirection3 ? 130 : 80);
      PlaceLabelled(results, row, 2 * column, ResultLabels[i], ResultBoxes[i]);
    }
  results->setColumnStretch(1, 1);
  results->setColumnStretch(3, 1);
  results->setColumnStretch(5, 1);

  BuildDiagram(grp3, img1, "Mohr's Circles", kDiagramWidth, kDiagramHeight);

  // Inputs beside the circles, the results below both: low enough for a
  // 1080-line screen at 200 %.
  auto* top = new QHBoxLayout;
  top->addWidget(grp1);
  top->addWidget(grp3, 1);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(top, 1);
  whole->addWidget(grp2);

  connect(btn1, &QPushButton::clicked, this, [this] { Guarded([this] { UpdateAll(); }); });

  // Tab: the inputs, Follow, Update, the diagram, the results column by column.
  QList<QWidget*> order(InputBoxes.begin(), InputBoxes.end());
  order << chk1 << btn1 << img1;
  // Walks the same table as the layout, so the tab order follows the screen if results are moved.
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < kRows; ++row) order << ResultBoxes[columns[column][row]];
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  for (QWidget* w : {static_cast<QWidget*>(grp1), static_cast<QWidget*>(grp2), static_cast<QWidget*>(grp3)})
    w->setFocusPolicy(Qt::NoFocus);
  InputBoxes[0]->setFocus(Qt::OtherFocusReason);
}

// Catches both the main Return key and the keypad's Enter before the box sees them. Returning true
// consumes the key, so it does not go on to a default button as well; all other events pass to the
// base class.
bool TStress3DWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (QLineEdit* box : InputBoxes)
      if (watched == box && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Guarded([this] { UpdateAll(); });
        return true;
      }
  }
  return TToolWindow::eventFilter(watched, event);
}

// Takes over the in-plane stresses while the follow box is checked. Boxes 0, 1 and 3 are the two
// normal stresses and the XY shear; the Z stress, the other two shears and the yield strength keep
// what was typed.
void TStress3DWindow::FollowPlaneState(double normalX, double normalY, double shearXY) {
  if (!chk1->isChecked()) return;
  // Texts that read back as the very doubles the main window stored.
  InputBoxes[0]->setText(QString::fromStdString(ExactText(normalX, decimalSeparator_)));
  InputBoxes[1]->setText(QString::fromStdString(ExactText(normalY, decimalSeparator_)));
  InputBoxes[3]->setText(QString::fromStdString(ExactText(shearXY, decimalSeparator_)));
  for (QLineEdit* box : InputBoxes) box->setCursorPosition(0);  // the start of a long text shows
  // Quiet, because the update starts in the main window: an unreadable text left in another box
  // here blanks the circles without a warning.
  Guarded([this] { UpdateAll(Refusal::kQuiet); });
}

// Parses the six components and the yield strength, analyses them and stores the outcome. The
// first box that fails ends the run, so later boxes are not looked at.
void TStress3DWindow::UpdateAll(Refusal refusal) {
  // Gives the number or nothing. The quiet form parses the text directly; the warning form leaves
  // the decision to IsLegalValue.
  const auto legal = [&](QLineEdit* box) -> std::optional<double> {
    double value = 0;
    if (refusal == Refusal::kWarn) return IsLegalValue(box);
    if (TryStrToFloat(box->text().toStdString(), decimalSeparator_, value)) return value;
    return std::nullopt;
  };
  // Nothing is stored until every box and the analysis have passed.
  StressTensor next;
  for (int field = 0; field < 6; ++field) {
    const auto value = legal(InputBoxes[field]);
    if (!value) {
      // Lowered before the diagram is refreshed, because DrawFigure chooses the blank picture by
      // this flag.
      showsState_ = false;
      return ShowDiagram(DescribeBlankDiagram());
    }
    Component(next, field) = *value;
  }
  std::optional<double> yield;
  const std::string yieldText = InputBoxes[kYieldBox]->text().toStdString();
  // Tested apart from the parsing, since a blank text is allowed here but is not a number.
  // Anything else in the box must be legal or the whole update is refused.
  if (!TrimBlanks(yieldText).empty()) {  // an empty box: no yield strength
    yield = legal(InputBoxes[kYieldBox]);
    if (!yield) {
      showsState_ = false;
      return ShowDiagram(DescribeBlankDiagram());
    }
  }
  const WholeStressResults analysed = AnalyseWholeStress(next);
  // Invariants and equivalent stresses multiply components together, so they can leave the range
  // of a double although each input is finite.
  if (!WholeStressResultsRepresentable(analysed)) {
    // Blame the largest component, whose size put a result out of range.
    int largest = 0;
    // Compares sizes without sign: for 100, 60, 0, -1e200, 0, 0 it ends at 3, the XY shear. On a
    // tie the earlier box is kept.
    for (int field = 1; field < 6; ++field)
      if (std::fabs(Component(next, field)) > std::fabs(Component(next, largest))) largest = field;
    if (refusal == Refusal::kWarn) RefuseValue(InputBoxes[largest]);
    showsState_ = false;
    return ShowDiagram(DescribeBlankDiagram());
  }
  // Stored together after the last check, so tensor, results and yield strength belong to the same
  // update; ShowResults reads all three.
  tensor_ = next;
  results_ = analysed;
  yield_ = yield;
  showsState_ = true;
  ShowResults();
}

namespace {

// Collects what the drawing and its description need, so both get the same figure.
ThreeCirclesFigure Figure(const StressTensor& t, const WholeStressResults& r) {
  ThreeCirclesFigure f;
  f.principal = r.principal;
  f.absMaxShear = r.absMaxShear;
  // Only the two shears on the Z plane have to be zero. Z is then a principal direction, even with
  // a normal stress on it, and the X and Y faces lie on one of the circles.
  f.planeState = t.shearYZ == 0 && t.shearZX == 0;
  f.normalX = t.normalX;
  f.normalY = t.normalY;
  f.shearXY = t.shearXY;
  return f;
}

}  // namespace

// Relies on UpdateAll having just stored an accepted state; it makes no check of showsState_
// itself.
void TStress3DWindow::ShowResults() {
  const auto number = [this](double v) { return QString::fromStdString(FormatFloat(kResultPattern, v, decimalSeparator_)); };
  const WholeStressResults& r = results_;
  for (int i = 0; i < 3; ++i) {
    ResultBoxes[kSigma1 + i]->setText(number(r.principal[i]));
    const auto& d = r.directions[i];
    // The components are separated by semicolons, which stay distinct from a decimal comma.
    ResultBoxes[kDirection1 + i]->setText(number(d[0]) + "; " + number(d[1]) + "; " + number(d[2]));
  }
  ResultBoxes[kAbsMaxShear]->setText(number(r.absMaxShear));
  ResultBoxes[kVonMises]->setText(number(r.vonMises));
  ResultBoxes[kTresca]->setText(number(r.tresca));
  ResultBoxes[kOctahedral]->setText(number(r.octahedralShear));
  ResultBoxes[kInvariant1]->setText(number(r.invariant1));
  ResultBoxes[kInvariant2]->setText(number(r.invariant2));
  ResultBoxes[kInvariant3]->setText(number(r.invariant3));
  // No yield strength, no factors; a state without equivalent stress is safe
  // by any factor.
  const auto factor = [&](double f) { return std::isinf(f) ? QString::fromUtf8("\u221E") : number(f); };
  if (yield_) {
    const SafetyFactors factors = FactorsOfSafety(r, *yield_);
    ResultBoxes[kSafetyVonMises]->setText(factor(factors.vonMises));
    ResultBoxes[kSafetyTresca]->setText(factor(factors.tresca));
  } else {
    // Removes factors left from an update that had a yield strength.
    ResultBoxes[kSafetyVonMises]->clear();
    ResultBoxes[kSafetyTresca]->clear();
  }
  for (QLineEdit* box : ResultBoxes) box->setCursorPosition(0);  // the start of a long text shows
  ShowDiagram(DescribeThreeMohrCircles(Figure(tensor_, results_), decimalSeparator_));
}

// Before drawing, the flag is checked because tensor_ and results_ still hold the last accepted
// state after a refusal.
void TStress3DWindow::DrawFigure(DiagramImage* image) const {
  if (!showsState_) return DrawBlankDiagram(image);
  DrawThreeMohrCircles(Figure(tensor_, results_), image, decimalSeparator_);
}

QString TStress3DWindow::ResultsText() const {
  // The inputs as the last update took them, then the results as shown.
  QString text;
  // Component needs a tensor it may change, and this method is const, so it works on a copy.
  StressTensor t = tensor_;
  for (int field = 0; field < 6; ++field)
    text += Line(InputLabels[field],
                 QString::fromStdString(FormatFloat(kResultPattern, Component(t, field), decimalSeparator_)));
  // Written only if the last accepted update had a yield strength, whatever the box holds now.
  if (yield_)
    text += Line(InputLabels[kYieldBox], QString::fromStdString(FormatFloat(kResultPattern, *yield_, decimalSeparator_)));
  // Rows come in the order of Row, not column by column as on the screen. Empty boxes are left
  // out, which drops the two factors when there is no yield strength.
  for (int row = 0; row < kResultCount; ++row)
    if (!ResultBoxes[row]->text().isEmpty()) text += Line(ResultLabels[row], ResultBoxes[row]->text());
  return text;
}
