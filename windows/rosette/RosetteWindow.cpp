#include "windows/rosette/RosetteWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>

#include "analysis/solution/RosetteSolution.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/QuotedText.h"
#include "analysis/text/ResultTexts.h"
#include "analysis/text/RosetteTexts.h"
#include "desktop/widgets/Controls.h"
#include "desktop/widgets/QtText.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/diagrams/FittedMohrCircle.h"
#include "drawing/qt/DiagramView.h"
#include "drawing/solution/LitPart.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;

namespace {

constexpr int kDiagramWidth = 260, kDiagramHeight = 180;  // at least; it grows with the window

enum Box { kAngleA, kAngleB, kAngleC, kReadingA, kReadingB, kReadingC, kModulus, kPoisson };
const char* const kStartTexts[] = {"0", "45", "90", "500", "300", "-100", "200", ""};
constexpr double kStartPoisson = 0.3;

const char* const kLayoutNames[] = {"Rectangular (0\u00B0, 45\u00B0, 90\u00B0)", "Delta (0\u00B0, 60\u00B0, 120\u00B0)",
                                    "Custom"};
const char* const kLayoutAngles[][3] = {{"0", "45", "90"}, {"0", "60", "120"}};

// The controls' names, for accessibility tools and test messages.
const char* const kInputNames[] = {"angleA",   "angleB",   "angleC",        "readingA",
                                   "readingB", "readingC", "youngsModulus", "poissonsRatio"};

const char* const kResultNames[] = {"strainX",       "strainY",        "shearStrain", "strain1", "strain2",
                                    "maxShearStrain", "principalAngle", "stressX",     "stressY", "shearStress"};

// A reason as a sentence of the window: capital first, full stop last.
QString AsSentence(const std::string& reason) {
  QString text = QString::fromStdString(reason);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  if (!text.endsWith('.')) text += '.';
  return text;
}

}  // namespace

TRosetteWindow::TRosetteWindow(Services services, QWidget* parent) : TToolWindow(services, parent) {
  BuildControls();
  UpdateFromBoxes(QList<QLineEdit*>(InputBoxes.begin(), InputBoxes.end()), [this] {
    const InputReader::Once once(reader_);
    if (once.Entered()) Analyse(true);
  });
  Analyse(false);
}

void TRosetteWindow::BuildControls() {
  setObjectName("RosetteWindow");
  setWindowTitle("Strain Rosette");
  setFont(PixelFont("Tahoma", 11, false));  // the main window's family, a size larger

  QGridLayout* inputs = GridGroup("Gauges", "gaugesGroup", gaugesGroup);
  gaugeLayoutLabel = new QLabel(QString("&") + kRosetteLayoutCaption, gaugesGroup);
  gaugeLayoutLabel->setObjectName("gaugeLayoutLabel");
  gaugeLayout = new QComboBox(gaugesGroup);
  gaugeLayout->setObjectName("gaugeLayout");
  for (const char* name : kLayoutNames) gaugeLayout->addItem(QString::fromUtf8(name));
  gaugeLayoutLabel->setBuddy(gaugeLayout);
  gaugeLayout->setAccessibleName(kRosetteLayoutCaption);
  inputs->addWidget(gaugeLayoutLabel, 0, 0);
  inputs->addWidget(gaugeLayout, 0, 1);
  for (int i = 0; i < kInputCount; ++i) {
    // 0.3 in the locale's own form, as a user there would type it.
    const QString start = i == kPoisson ? QString::fromStdString(ExactText(kStartPoisson, decimalSeparator_))
                                        : QString::fromLatin1(kStartTexts[i]);
    InputBoxes[i] = AddInputRow(inputs, i + 1, kRosetteInputCaptions[i], kInputNames[i], start, InputLabels[i]);
  }
  applyToMainWindow = new QPushButton("&Apply to Main Window", gaugesGroup);
  applyToMainWindow->setObjectName("applyToMainWindow");
  applyToMainWindow->setAutoDefault(true);
  applyToMainWindow->setAccessibleDescription("Puts the stresses into the main window's boxes and updates it");
  QHBoxLayout* buttons = ButtonRow(gaugesGroup, applyToMainWindow);
  inputs->addLayout(buttons, kInputCount + 1, 0, 1, 2);
  inputs->setRowStretch(kInputCount + 2, 1);

  // The results in two columns: the strains, then the angle and stresses.
  QGridLayout* results = GridGroup("Results", "resultsGroup", resultsGroup);
  constexpr int kRows = kResultCount / 2;
  for (int i = 0; i < kResultCount; ++i)
    ResultBoxes[i] = AddResultRow(results, i % kRows, 2 * (i / kRows), kRosetteRowCaptions[i], kResultNames[i], 80,
                                  ResultLabels[i]);

  // Under the circle, why there are no results (or no stresses).
  BuildDiagram("Strain Mohr's Circle", kDiagramWidth, kDiagramHeight, 1);
  PlaceBesideDiagram(gaugesGroup, resultsGroup);

  connect(gaugeLayout, &QComboBox::currentIndexChanged, this,
          [this](int layout) { Guarded([=, this] { LayoutChosen(layout); }); });
  for (QLineEdit* box : InputBoxes)
    connect(box, &QLineEdit::textChanged, this, [this] { Guarded([this] { Analyse(false); }); });
  connect(applyToMainWindow, &QPushButton::clicked, this, [this] { Guarded([this] { SendStressesToMainWindow(); }); });
  LayoutChosen(kRectangular);

  // Tab: the layout, the three angles, the three readings, E, nu, the
  // buttons, then the diagram and the results.
  QList<QWidget*> order{gaugeLayout};
  for (QLineEdit* box : InputBoxes) order << box;
  order << applyToMainWindow << copyResults << exportResults << showWork << diagramView;
  for (QLineEdit* box : ResultBoxes) order << box;
  ChainTabs(order);
  gaugeLayout->setFocus(Qt::OtherFocusReason);
}

void TRosetteWindow::LayoutChosen(int layout) {
  // A standard layout fixes its angles; Custom leaves the last ones to edit.
  const bool custom = layout == kCustom;
  for (int gauge = 0; gauge < 3; ++gauge) {
    QLineEdit* box = InputBoxes[kAngleA + gauge];
    if (!custom) box->setText(QString::fromLatin1(kLayoutAngles[layout][gauge]));
    SetFixedByChoice(box, !custom);
  }
  Analyse(false);
}

bool TRosetteWindow::Analyse(bool warn) {
  const auto refusal = warn ? InputReader::Refusal::kWarn : InputReader::Refusal::kQuiet;
  for (int i = 0; i < kInputCount; ++i) analysed_.typed[i] = InputBoxes[i]->text().toStdString();
  stresses_.reset();
  const auto none = [this](const QString& why) {
    strains_.reset();
    lblMessage->setText(why);
    ShowResults();
    return false;
  };
  RosetteReadings readings;
  for (int gauge = 0; gauge < 3; ++gauge)
    for (const int box : {kAngleA + gauge, kReadingA + gauge}) {
      const auto value = reader_.Read(InputBoxes[box], refusal);
      if (!value) return none(reader_.WarningFor(InputBoxes[box]));
      (box < kReadingA ? readings.angles : readings.strains)[gauge] = *value;
    }
  // Gauges along fewer than three lines are a state of the three angle
  // boxes together: said under the circle while they are edited, in any
  // order, with no warning to take the focus.
  const auto analysed = AnalyseRosette(readings);
  if (!analysed) return none(AsSentence(analysed.error()));
  analysed_.readings = readings;
  const StrainResults& strains = *analysed;
  strains_ = strains;
  circleInputs_ = {strains.state.normalX, strains.state.normalY, strains.state.shearXY * 0.5, 0};
  // A fresh circle: one of radius zero (equal readings) left before it must
  // not keep the next one from being drawn.
  circle_ = NextStressResults(circleInputs_, circle_);

  // The stresses need E and nu; the strains do not.
  // A box left empty is no mistake until the stresses are asked for.
  const auto withoutStresses = [&](QLineEdit* box, const QString& why, bool missing = false) {
    if (warn && (!missing || applying_)) reader_.Refuse(box, why);
    lblMessage->setText(why);
    ShowResults();
    return false;
  };
  QLineEdit* const modulusBox = InputBoxes[kModulus];
  QLineEdit* const poissonBox = InputBoxes[kPoisson];
  const bool noModulus = TrimBlanks(modulusBox->text().toStdString()).empty();
  const bool noPoisson = TrimBlanks(poissonBox->text().toStdString()).empty();
  if (noModulus || noPoisson) {
    const QString needed = noModulus && noPoisson ? "Young's modulus E and Poisson's ratio \u03BD are"
                           : noModulus            ? "Young's modulus E is"
                                                  : "Poisson's ratio \u03BD is";
    return withoutStresses(noModulus ? modulusBox : poissonBox, needed + QString(" needed for the stresses."), true);
  }
  const auto modulus = reader_.Read(modulusBox);
  if (!modulus) return withoutStresses(modulusBox, reader_.WarningFor(modulusBox));
  const auto poisson = reader_.Read(poissonBox);
  if (!poisson) return withoutStresses(poissonBox, reader_.WarningFor(poissonBox));
  const auto stresses = StressesFromStrains(strains.state, *modulus, *poisson, kMicrostrainGigapascal);
  if (!stresses) {
    const HookeRefusal& refused = stresses.error();
    return withoutStresses(refused.what == HookeRefusal::kPoissonsRatio ? poissonBox : modulusBox, AsSentence(refused.why));
  }
  analysed_.modulusGPa = *modulus;
  analysed_.poissonsRatio = *poisson;
  stresses_ = *stresses;
  ClearMessage(lblMessage);
  ShowResults();
  return true;
}

void TRosetteWindow::ShowResults() {
  if (!strains_) {
    for (QLineEdit* box : ResultBoxes) box->clear();
    ShowDiagram(DescribeBlankDiagram());
    emit Analysed();
    return;
  }
  const auto texts = RosetteTexts(*strains_, stresses_, decimalSeparator_);
  for (int row = 0; row < kResultCount; ++row) ShowText(ResultBoxes[row], QString::fromStdString(texts[row]));
  ShowDiagram(DescribeStrainCircle(circleInputs_, circle_, decimalSeparator_));
  emit Analysed();
}

std::optional<Solution> TRosetteWindow::WorkedSolution() const {
  if (!strains_) return std::nullopt;
  // Without stresses (E or nu missing or wrong) the last step, Hooke's law, is left out.
  return RosetteSolution(analysed_, *strains_, stresses_, decimalSeparator_);
}

void TRosetteWindow::SendStressesToMainWindow() {
  const InputReader::Once once(reader_);
  if (!once.Entered()) return;
  applying_ = true;
  const bool analysed = Analyse(true);
  applying_ = false;
  if (!analysed) return;
  emit ApplyRequested(stresses_->normalX, stresses_->normalY, stresses_->shearXY);
}

void TRosetteWindow::DrawFigure(DiagramImage* image) const { DrawLitFigure(image, CircleMark{}); }

void TRosetteWindow::DrawLitFigure(DiagramImage* image, const CircleMark& mark) const {
  if (!strains_) return DrawBlankDiagram(image);
  const MohrFrame frame = DrawFittedMohrCircle(circleInputs_, circle_, image, decimalSeparator_,
                                               FittedMohrCircleStyle{"\u03B5", "\u03B3/2", false});
  if (image == nullptr || mark.part == CirclePart::kNone) return;
  const LitShapes lit = PlaneLitShapes(frame, circleInputs_, circle_, mark);
  const auto surface = image->OpenSurface();  // over the circle, after its pass
  DrawLitShapes(*surface, lit);
  DrawLitArrow(*surface, lit);
}

QStringList TRosetteWindow::Kept() const {
  QStringList kept{QString::number(gaugeLayout->currentIndex())};
  for (const QLineEdit* box : InputBoxes) kept << box->text();
  return kept;
}

void TRosetteWindow::Restore(const QStringList& kept) {
  if (kept.size() != kInputCount + 1) return;
  gaugeLayout->setCurrentIndex(kept[0].toInt());
  for (int i = 0; i < kInputCount; ++i) InputBoxes[i]->setText(kept[i + 1]);
}

QString TRosetteWindow::ResultsText() const {
  return QString::fromStdString(RosetteTable(gaugeLayout->currentText().toStdString(), analysed_.typed, strains_,
                                             stresses_, decimalSeparator_));
}

}  // namespace tq::windows
