#include "windows/stress3d/Stress3DWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QAction>
#include <cmath>

#include "analysis/solution/WholeStateSolution.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/WholeStateTexts.h"
#include "desktop/widgets/Controls.h"
#include "desktop/widgets/QtText.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/diagrams/ThreeMohrCircles.h"
#include "drawing/qt/DiagramView.h"
#include "drawing/solution/LitPart.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;

namespace {

constexpr int kDiagramWidth = 320, kDiagramHeight = 220;  // at least; it grows with the window
constexpr int kYieldBox = kYieldStrengthField;

const char* const kStartTexts[] = {"100", "60", "0", "-48", "0", "0", ""};
// The controls' names, for accessibility tools and test messages.
const char* const kInputNames[] = {"sigmaX", "sigmaY", "sigmaZ", "tauXY", "tauYZ", "tauZX", "yieldStrength"};
const char* const kResultNames[] = {"sigma1",     "sigma2",     "sigma3",          "direction1",     "direction2",
                                    "direction3", "absMaxShear", "vonMises",       "tresca",         "octahedralShear",
                                    "invariant1", "invariant2",  "invariant3",     "safetyVonMises", "safetyTresca"};

// What the circles and the first column need: the principal stresses, the
// directions, the greatest shear and Tresca.
bool CirclesRepresentable(const WholeStressResults& r) {
  bool finite = std::isfinite(r.absMaxShear) && std::isfinite(r.tresca);
  for (int i = 0; i < 3; ++i) {
    finite = finite && std::isfinite(r.principal[i]);
    for (double d : r.directions[i]) finite = finite && std::isfinite(d);
  }
  return finite;
}

double& Component(StressTensor& t, int field) {
  double* const fields[] = {&t.normalX, &t.normalY, &t.normalZ, &t.shearXY, &t.shearYZ, &t.shearZX};
  return *fields[field];
}

}  // namespace

TStress3DWindow::TStress3DWindow(Services services, QWidget* parent) : TToolWindow(services, parent) {
  BuildControls();
  UpdateFromBoxes(QList<QLineEdit*>(InputBoxes.begin(), InputBoxes.end()), [this] { UpdateAll(); });
  UpdateAll();
}

void TStress3DWindow::BuildControls() {
  setObjectName("Stress3DWindow");
  setWindowTitle("3D Stress State");
  setFont(PixelFont("Tahoma", 11, false));  // the main window's family, a size larger

  QGridLayout* inputs = GridGroup("Inputs", "inputsGroup", inputsGroup);
  for (int i = 0; i < kInputCount; ++i)
    InputBoxes[i] = AddInputRow(inputs, i, kWholeStateInputCaptions[i], kInputNames[i],
                                QString::fromLatin1(kStartTexts[i]), InputLabels[i]);
  InputBoxes[kYieldBox]->setToolTip("A positive number, or empty for no factors of safety");
  followMainWindow = new QCheckBox("&Follow Main Window", inputsGroup);
  followMainWindow->setObjectName("followMainWindow");
  followMainWindow->setChecked(true);
  followMainWindow->setAccessibleDescription(
      "Takes the main window's normal stresses X and Y and shear stress XY after each of its updates");
  updateButton = new QPushButton("&Update", inputsGroup);
  updateButton->setObjectName("updateButton");
  updateButton->setAutoDefault(true);
  updateButton->setAccessibleDescription("Checks the inputs and redraws the circles and results");
  QHBoxLayout* buttons = ButtonRow(inputsGroup, updateButton);
  inputs->addWidget(followMainWindow, kInputCount, 0, 1, 2);
  inputs->addLayout(buttons, kInputCount + 1, 0, 1, 2);
  inputs->setRowStretch(kInputCount + 2, 1);

  // The results in three columns of five: principal stresses and the
  // greatest shear and equivalent stress; directions, Tresca and octahedral
  // shear; invariants and factors of safety.
  QGridLayout* results = GridGroup("Results", "resultsGroup", resultsGroup);
  constexpr int kRows = 5;
  const WholeStateRow columns[3][kRows] = {{kSigma1Row, kSigma2Row, kSigma3Row, kAbsMaxShearRow, kVonMisesRow},
                                          {kDirection1Row, kDirection2Row, kDirection3Row, kTrescaRow, kOctahedralRow},
                                          {kInvariant1Row, kInvariant2Row, kInvariant3Row, kSafetyVonMisesRow,
                                           kSafetyTrescaRow}};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < kRows; ++row) {
      const int i = columns[column][row];
      const int width = i >= kDirection1Row && i <= kDirection3Row ? 130 : 80;
      ResultBoxes[i] = AddResultRow(results, row, 2 * column, kWholeStateRowCaptions[i], kResultNames[i], width,
                                    ResultLabels[i]);
    }

  BuildDiagram("Mohr's Circles", kDiagramWidth, kDiagramHeight, 1);
  PlaceBesideDiagram(inputsGroup, resultsGroup);

  connect(updateButton, &QPushButton::clicked, this, [this] { Guarded([this] { UpdateAll(); }); });
  connect(followMainWindow, &QCheckBox::toggled, this, [this](bool on) {
    if (on) emit FollowTurnedOn();
  });

  // Tab: the inputs, Follow, the buttons, the diagram, the results column
  // by column.
  QList<QWidget*> order(InputBoxes.begin(), InputBoxes.end());
  order << followMainWindow << updateButton << copyResults << exportResults << showWork << diagramView;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < kRows; ++row) order << ResultBoxes[columns[column][row]];
  ChainTabs(order);
  InputBoxes[0]->setFocus(Qt::OtherFocusReason);
}

void TStress3DWindow::FollowPlaneState(double normalX, double normalY, double shearXY,
                                       const std::array<QString, 3>& typed) {
  if (!followMainWindow->isChecked()) return;
  // Texts that read back as the very doubles the main window stored: the
  // user's own where they do.
  const double values[] = {normalX, normalY, shearXY};
  QString texts[3];
  for (int i = 0; i < 3; ++i) texts[i] = FollowedText(values[i], typed[i]);
  QLineEdit* const boxes[] = {InputBoxes[0], InputBoxes[1], InputBoxes[3]};
  // A turn of the main window's element (a drag, a step) keeps its
  // stresses: what this window shows stands.
  const bool same = showsState_ && boxes[0]->text() == texts[0] && boxes[1]->text() == texts[1] &&
                    boxes[2]->text() == texts[2] && tensor_.normalX == normalX && tensor_.normalY == normalY &&
                    tensor_.shearXY == shearXY;
  if (same) return;
  for (int i = 0; i < 3; ++i) {
    boxes[i]->setText(texts[i]);
    boxes[i]->setCursorPosition(0);  // the start of a long text shows
  }
  Guarded([this] { UpdateAll(Refusal::kQuiet); });
}

void TStress3DWindow::UpdateAll(Refusal refusal) {
  const InputReader::Once once(reader_);
  if (!once.Entered()) return;
  // Nothing is stored until every box and the analysis have passed.
  StressTensor next;
  for (int field = 0; field < 6; ++field) {
    QLineEdit* box = InputBoxes[field];
    const auto value = reader_.Read(box, refusal);
    if (!value) return ShowNone(reader_.WarningFor(box), true);
    Component(next, field) = *value;
  }
  std::optional<double> yield;
  QLineEdit* yieldBox = InputBoxes[kYieldBox];
  bool yieldRefused = false;
  if (!TrimBlanks(yieldBox->text().toStdString()).empty()) {  // an empty box: no yield strength
    yield = reader_.Read(yieldBox, refusal);
    if (!yield) return ShowNone(reader_.WarningFor(yieldBox), true);
    // A legal number that is no strength: the stresses stand without it,
    // and only the factors of safety go.
    yieldRefused = !(*yield > 0);
    if (yieldRefused) yield.reset();
  }
  const WholeStressResults analysed = AnalyseWholeStress(next);
  // The circles need the principal stresses; a figure beyond them (an
  // invariant, a cube of the stresses) may not fit a double and is shown
  // so in its own box.
  if (!CirclesRepresentable(analysed)) return ShowNone("The stresses are out of range.", false);
  tensor_ = next;
  results_ = analysed;
  yield_ = yield;
  showsState_ = true;
  const QString why = "The yield strength must be positive.";
  if (yieldRefused)
    lblMessage->setText(why);
  else
    ClearMessage(lblMessage);
  ShowResults();
  if (!yieldRefused) {
    refusedYield_.clear();
    return;
  }
  // Said once for the text typed: the message line keeps saying it, and
  // leaving a box again must not bring the warning back (nor the focus to
  // the yield box, which would hold the user there).
  if (refusal == Refusal::kWarn && yieldBox->text() != refusedYield_) {
    refusedYield_ = yieldBox->text();
    reader_.Refuse(yieldBox, why);
  }
}

void TStress3DWindow::ShowNone(const QString& why, bool keepResults) {
  showsState_ = false;
  lblMessage->setText(why);
  if (!keepResults) {
    resultsShown_ = false;
    for (QLineEdit* box : ResultBoxes) box->clear();
  }
  ShowDiagram(DescribeBlankDiagram());
  emit Analysed();
}

QStringList TStress3DWindow::Kept() const {
  QStringList kept;
  for (const QLineEdit* box : InputBoxes) kept << box->text();
  kept << (followMainWindow->isChecked() ? "follow" : "");
  return kept;
}

void TStress3DWindow::Restore(const QStringList& kept) {
  if (kept.size() != kInputCount + 1) return;
  for (int i = 0; i < kInputCount; ++i) InputBoxes[i]->setText(kept[i]);
  {
    const QSignalBlocker quiet(followMainWindow);  // the caller follows the main window next, if at all
    followMainWindow->setChecked(!kept[kInputCount].isEmpty());
  }
  Guarded([this] { UpdateAll(Refusal::kQuiet); });
}

namespace {

ThreeCirclesFigure Figure(const StressTensor& t, const WholeStressResults& r) {
  ThreeCirclesFigure f;
  f.principal = r.principal;
  f.absMaxShear = r.absMaxShear;
  f.planeState = t.shearYZ == 0 && t.shearZX == 0;
  f.normalX = t.normalX;
  f.normalY = t.normalY;
  f.shearXY = t.shearXY;
  return f;
}

}  // namespace

void TStress3DWindow::ShowResults() {
  const auto texts = WholeStateTexts(results_, yield_, decimalSeparator_);
  for (int row = 0; row < kResultCount; ++row) ShowText(ResultBoxes[row], QString::fromStdString(texts[row]));
  resultsShown_ = true;
  ShowDiagram(DescribeThreeMohrCircles(Figure(tensor_, results_), decimalSeparator_));
  emit Analysed();
}

std::optional<Solution> TStress3DWindow::WorkedSolution() const {
  if (!showsState_) return std::nullopt;
  std::array<std::string, kInputCount> typed;
  for (int i = 0; i < kInputCount; ++i) typed[i] = InputBoxes[i]->text().toStdString();
  return WholeStateSolution(tensor_, results_, yield_, typed, decimalSeparator_);
}

void TStress3DWindow::DrawFigure(DiagramImage* image) const { DrawLitFigure(image, CircleMark{}); }

void TStress3DWindow::DrawLitFigure(DiagramImage* image, const CircleMark& mark) const {
  if (!showsState_) return DrawBlankDiagram(image);
  const ThreeCirclesPlace place = DrawThreeMohrCircles(Figure(tensor_, results_), image, decimalSeparator_);
  if (image == nullptr || mark.part == CirclePart::kNone) return;
  const auto surface = image->OpenSurface();  // over the circles, after their pass
  DrawLitShapes(*surface, ThreeCirclesLitShapes(place, mark));
}

QString TStress3DWindow::ResultsText() const {
  // The inputs as the last update took them, then the results it showed.
  return QString::fromStdString(WholeStateTable(tensor_, yield_, resultsShown_ ? &results_ : nullptr, decimalSeparator_));
}

}  // namespace tq::windows
