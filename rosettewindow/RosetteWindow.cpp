/*
 * Works out strains, principal strains and plane stresses from three gauge readings and draws the
 * strain circle. A text change analyses quietly, with the reason for a failure put under the
 * circle; the apply button and the callback given to UpdateOnLeaving analyse with warnings.
 * Analyse stores strains_, stresses_, circleInputs_ and circle_ together and then calls
 * ShowResults. strains_ doubles as the validity flag: while it is empty the other three may hold
 * old values, and the result boxes and the figure are blank.
 */
#include "RosetteWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <variant>

#include "Descriptions.h"
#include "DiagramView.h"
#include "Diagrams.h"
#include "NumberText.h"
#include "QtText.h"
#include "QuotedText.h"
#include "ResultTexts.h"

namespace {

constexpr int kDiagramWidth = 280, kDiagramHeight = 220;
constexpr double kMicro = 1e-6;           // microstrain to strain
constexpr double kMegaPerGiga = 1000.0;   // GPa to MPa

// Indexes the captions, start texts, InputBoxes and the parsed values alike. The three angles and
// the three readings must stay consecutive, because they are reached as kAngleA + gauge and
// kReadingA + gauge.
enum Box { kAngleA, kAngleB, kAngleC, kReadingA, kReadingB, kReadingC, kModulus, kPoisson };
const char* const kInputCaptions[] = {
    "Gauge A Angle (\u00B0)",         "Gauge B Angle (\u00B0)",         "Gauge C Angle (\u00B0)",
    "Gauge A Reading (\u00B5\u03B5)", "Gauge B Reading (\u00B5\u03B5)", "Gauge C Reading (\u00B5\u03B5)",
    "Young's Modulus E (GPa)",        "Poisson's Ratio \u03BD"};
// The last text is empty because Poisson's ratio is formatted at run time with the decimal
// separator in use.
const char* const kStartTexts[] = {"0", "45", "90", "500", "300", "-100", "200", ""};
constexpr double kStartPoisson = 0.3;

const char* const kLayoutNames[] = {"Rectangular (0\u00B0, 45\u00B0, 90\u00B0)", "Delta (0\u00B0, 60\u00B0, 120\u00B0)",
                                    "Custom"};
// Indexed by the layout's position in the combo box. Custom has no row here, so it must not be
// used as an index.
const char* const kLayoutAngles[][3] = {{"0", "45", "90"}, {"0", "60", "120"}};

// The order is shared by kResultCaptions, ResultBoxes and the values array in ShowResults; a new
// row has to go into all of them at the same place.
enum Row { kStrainX, kStrainY, kShearStrain, kStrain1, kStrain2, kMaxShearStrain, kAngle, kStressX, kStressY,
           kShearStress };
const char* const kResultCaptions[] = {"Normal Strain \u03B5x (\u00B5\u03B5)",    "Normal Strain \u03B5y (\u00B5\u03B5)",
                                       "Shear Strain \u03B3xy (\u00B5\u03B5)",     "Principal Strain \u03B51 (\u00B5\u03B5)",
                                       "Principal Strain \u03B52 (\u00B5\u03B5)", "Max Shear Strain \u03B3max (\u00B5\u03B5)",
                                       "Principal Strain Angle (\u00B0)",          "Normal Stress \u03C3x (MPa)",
                                       "Normal Stress \u03C3y (MPa)",              "Shear Stress \u03C4xy (MPa)"};

// A reason as a sentence of the window: capital first, full stop last.
QString Sentence(const std::string& reason) {
  QString text = QString::fromStdString(reason);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  // An empty reason comes out as a lone full stop; one that already ends in a stop keeps just that
  // one.
  if (!text.endsWith('.')) text += '.';
  return text;
}

}  // namespace

// The controls must exist before their pointers are copied into the list. The closing analysis is
// the quiet one, so opening the window raises no refusal.
TRosetteWindow::TRosetteWindow(Services services, QWidget* parent) : TToolWindow(services, parent) {
  BuildControls();
  UpdateOnLeaving(QList<QLineEdit*>(InputBoxes.begin(), InputBoxes.end()), [this] { Analyse(true); });
  Analyse(false);
}

// Creates the controls, lays them out, connects them and runs the first analysis, in that order: a
// slot that ran earlier would reach boxes and labels not yet made.
void TRosetteWindow::BuildControls() {
  setObjectName("RosetteWindow");
  setWindowTitle("Strain Rosette");
  setFont(PixelFont("Tahoma", 11, false));  // the main window's family, a size larger

  grp1 = new QGroupBox("Gauges", this);
  grp1->setObjectName("grp1");
  auto* inputs = new QGridLayout(grp1);
  lbl0 = new QLabel("&Layout", grp1);
  lbl0->setObjectName("lbl0");
  cmb1 = new QComboBox(grp1);
  cmb1->setObjectName("cmb1");
  for (const char* name : kLayoutNames) cmb1->addItem(QString::fromUtf8(name));
  lbl0->setBuddy(cmb1);
  cmb1->setAccessibleName("Layout");
  inputs->addWidget(lbl0, 0, 0);
  inputs->addWidget(cmb1, 0, 1);
  for (int i = 0; i < kInputCount; ++i) {
    InputLabels[i] = new QLabel(QString::fromUtf8(kInputCaptions[i]), grp1);
    InputLabels[i]->setObjectName(QString("lbl%1").arg(i + 1));
    // 0.3 in the locale's own form, as a user there would type it.
    const QString start = i == kPoisson ? QString::fromStdString(ExactText(kStartPoisson, decimalSeparator_))
                                        : QString::fromLatin1(kStartTexts[i]);
    InputBoxes[i] = new QLineEdit(start, grp1);
    InputBoxes[i]->setObjectName(QString("edt%1").arg(i + 1));
    PlaceLabelled(inputs, i + 1, 0, InputLabels[i], InputBoxes[i]);
  }
  btn1 = new QPushButton("&Apply to Main Window", grp1);
  btn1->setObjectName("btn1");
  btn1->setAutoDefault(true);
  btn1->setAccessibleDescription("Puts the stresses into the main window's boxes and updates it");
  btn2 = new QPushButton("&Copy Results", grp1);
  btn2->setObjectName("btn2");
  btn2->setAutoDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn1);
  buttons->addWidget(btn2);
  inputs->addLayout(buttons, kInputCount + 1, 0, 1, 2);
  inputs->setRowStretch(kInputCount + 2, 1);

  // The results in two columns: the strains, then the angle and stresses.
  grp2 = new QGroupBox("Results", this);
  grp2->setObjectName("grp2");
  auto* results = new QGridLayout(grp2);
  constexpr int kRows = kResultCount / 2;
  for (int i = 0; i < kResultCount; ++i) {
    ResultLabels[i] = new QLabel(QString::fromUtf8(kResultCaptions[i]), grp2);
    ResultLabels[i]->setObjectName(QString("lbl%1").arg(kInputCount + i + 1));
    // The pointer from constData() lives only until the end of this statement, because the byte
    // array behind it is a temporary.
    ResultBoxes[i] = ResultBox(grp2, QString("edt%1").arg(kInputCount + i + 1).toLatin1().constData());
    ResultBoxes[i]->setMinimumWidth(80);
    // Each result column takes two grid columns, caption and box. With ten results kRows is 5, so
    // kStressX (7) lands in grid row 7 % 5 = 2 and grid column 2 * (7 / 5) = 2.
    PlaceLabelled(results, i % kRows, 2 * (i / kRows), ResultLabels[i], ResultBoxes[i]);
  }
  results->setColumnStretch(1, 1);
  results->setColumnStretch(3, 1);

  QVBoxLayout* diagram = BuildDiagram(grp3, img1, "Strain Mohr's Circle", kDiagramWidth, kDiagramHeight);
  // Why there are no results, under the blank circle; room for three lines
  // is kept so that the window need not grow.
  lblMessage = new QLabel(grp3);
  lblMessage->setObjectName("lblMessage");
  lblMessage->setWordWrap(true);
  // Taken from the label's own font metrics, so the reserved height follows the font rather than a
  // fixed pixel count.
  lblMessage->setMinimumHeight(lblMessage->fontMetrics().lineSpacing() * 3);
  lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette warning = lblMessage->palette();
  warning.setColor(QPalette::WindowText, QColor(180, 0, 0));
  lblMessage->setPalette(warning);
  diagram->addWidget(lblMessage);

  // The gauges beside the circle, the results below both: low enough for a
  // 1080-line screen at 200 %.
  auto* top = new QHBoxLayout;
  top->addWidget(grp1);
  top->addWidget(grp3, 1);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(top, 1);
  whole->addWidget(grp2);

  // Connected after the combo box was filled, since adding the first item moves the index from -1
  // to 0 and would already call LayoutChosen.
  connect(cmb1, &QComboBox::currentIndexChanged, this, [this](int layout) { Guarded([=, this] { LayoutChosen(layout); }); });
  for (QLineEdit* box : InputBoxes)
    connect(box, &QLineEdit::textChanged, this, [this] { Guarded([this] { Analyse(false); }); });
  connect(btn1, &QPushButton::clicked, this, [this] { Guarded([this] { btn1Click(); }); });
  connect(btn2, &QPushButton::clicked, this, [this] { Guarded([this] { CopyResults(); }); });
  // The combo box already stands at its first entry and sends no signal, so the angle boxes are
  // made read-only by this direct call.
  LayoutChosen(kRectangular);

  // Tab: the layout, the three angles, the three readings, E, nu, the
  // buttons, then the diagram and the results.
  QList<QWidget*> order{cmb1};
  for (QLineEdit* box : InputBoxes) order << box;
  order << btn1 << btn2 << img1;
  for (QLineEdit* box : ResultBoxes) order << box;
  // Qt takes the tab order as pairs, so each widget is linked to its successor and the loop stops
  // one short of the end.
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  for (QWidget* w : {static_cast<QWidget*>(grp1), static_cast<QWidget*>(grp2), static_cast<QWidget*>(grp3)})
    w->setFocusPolicy(Qt::NoFocus);
  cmb1->setFocus(Qt::OtherFocusReason);
}

// Each setText that changes a text also runs a quiet analysis through textChanged. Going from 0,
// 45, 90 to 0, 60, 120 therefore passes briefly through 0, 60, 90; the call at the end works with
// the complete set.
void TRosetteWindow::LayoutChosen(int layout) {
  // A standard layout fixes its angles; Custom leaves the last ones to edit.
  const bool custom = layout == kCustom;
  for (int gauge = 0; gauge < 3; ++gauge) {
    QLineEdit* box = InputBoxes[kAngleA + gauge];
    if (!custom) box->setText(QString::fromLatin1(kLayoutAngles[layout][gauge]));
    box->setReadOnly(!custom);  // still reached by Tab, to read
  }
  // At start-up the boxes already hold 0, 45 and 90, so setText sends no signal and this call does
  // the first analysis.
  Analyse(false);
}

// Reads all the boxes, checks the elastic constants, solves the rosette and converts strains to
// stresses. The first failure ends the run, blanks the results and returns false; true means that
// the members hold the state of the present texts. warn selects the parsing call and whether a
// refusal is also raised on a box.
bool TRosetteWindow::Analyse(bool warn) {
  std::array<double, kInputCount> values{};
  // strains_ has to be emptied before ShowResults, which decides by it whether to clear the boxes.
  const auto fail = [this](const QString& why) {
    strains_.reset();
    lblMessage->setText(why);
    ShowResults();
    return false;
  };
  for (int i = 0; i < kInputCount; ++i) {
    if (warn) {
      const auto value = IsLegalValue(InputBoxes[i]);
      if (!value) return fail(QString::fromStdString(IllegalValueWarning(InputBoxes[i]->text().toStdString())));
      values[i] = *value;
    } else if (!TryStrToFloat(InputBoxes[i]->text().toStdString(), decimalSeparator_, values[i])) {
      return fail(QString::fromStdString(IllegalValueWarning(InputBoxes[i]->text().toStdString())));
    }
  }
  // For values that parse but cannot be used: with warn the box is refused first, and in both
  // modes the reason goes under the circle.
  const auto refuse = [&](QLineEdit* box, const QString& why) {
    if (warn) Refuse(box, why);
    return fail(why);
  };
  const double modulus = values[kModulus], poisson = values[kPoisson];
  // The check gets the modulus in MPa, 200 GPa as 200000. A modulus that is not finite or not
  // above zero puts the blame on its own box; otherwise the Poisson box gets it.
  if (const auto why = ElasticConstantsProblem(modulus * kMegaPerGiga, poisson))
    return refuse(InputBoxes[std::isfinite(modulus) && modulus > 0 ? kPoisson : kModulus], Sentence(*why));

  RosetteReadings readings;
  for (int gauge = 0; gauge < 3; ++gauge) {
    readings.angles[gauge] = values[kAngleA + gauge];
    readings.strains[gauge] = values[kReadingA + gauge];
  }
  const auto analysed = AnalyseRosette(readings);
  // The variant holds either a reason or the strains. Whatever the reason, the first angle box is
  // the one blamed.
  if (const auto* why = std::get_if<std::string>(&analysed))
    return refuse(InputBoxes[kAngleA], Sentence(*why));
  const StrainResults& strains = std::get<StrainResults>(analysed);

  // Readings stay in microstrain up to here, and Hooke's law needs plain ratios: 500 becomes
  // 0.0005, which times 200000 MPa is 100 MPa.
  const StrainState ratios{strains.state.normalX * kMicro, strains.state.normalY * kMicro,
                           strains.state.shearXY * kMicro};
  const PlaneStress stresses = PlaneStressFromStrain(ratios, modulus * kMegaPerGiga, poisson);
  // Finite inputs can still overflow in the products, so the stresses are checked before anything
  // is stored.
  if (!std::isfinite(stresses.normalX) || !std::isfinite(stresses.normalY) || !std::isfinite(stresses.shearXY))
    return refuse(InputBoxes[kModulus], "The stresses are out of range.");

  // From here nothing can be refused, so the members change together and describe one and the same
  // state.
  strains_ = strains;
  stresses_ = stresses;
  // A strain circle is drawn with half the engineering shear strain: a shear of 200 enters as 100.
  // These values are in microstrain, not ratios.
  circleInputs_ = {strains.state.normalX, strains.state.normalY, strains.state.shearXY * 0.5, 0};
  AnalyseStress(circleInputs_, circle_);
  lblMessage->clear();
  ShowResults();
  return true;
}

void TRosetteWindow::ShowResults() {
  if (!strains_) {
    for (QLineEdit* box : ResultBoxes) box->clear();
    return ShowDiagram(DescribeBlankDiagram());
  }
  const auto number = [this](double v) { return QString::fromStdString(FormatFloat(kResultPattern, v, decimalSeparator_)); };
  const StrainResults& s = *strains_;
  // Must follow the order of Row, since the loop below uses the index for both.
  const double values[] = {s.state.normalX, s.state.normalY, s.state.shearXY, s.principal1, s.principal2, s.maxShear,
                           s.principalAngle, stresses_.normalX, stresses_.normalY, stresses_.shearXY};
  for (int row = 0; row < kResultCount; ++row) ResultBoxes[row]->setText(number(values[row]));
  // Replaces the number the loop has just written, so it has to come after it.
  if (s.anyAngle) ResultBoxes[kAngle]->setText(Utf8Text(kAnyAngleText));
  // Puts the cursor at the start, so a text longer than its box shows its leading digits.
  for (QLineEdit* box : ResultBoxes) box->setCursorPosition(0);
  ShowDiagram(DescribeStrainCircle(circleInputs_, circle_, decimalSeparator_));
}

// Analyses again with warnings instead of relying on the last quiet run, so stresses are sent only
// when the present texts pass. They go out in MPa.
void TRosetteWindow::btn1Click() {
  if (!Analyse(true)) return;
  emit ApplyRequested(stresses_.normalX, stresses_.normalY, stresses_.shearXY);
}

// Tests the same flag as ShowResults, so figure and boxes are blank together. The axis label for
// half the shear strain matches the halved value in circleInputs_.
void TRosetteWindow::DrawFigure(DiagramImage* image) const {
  if (!strains_) return DrawBlankDiagram(image);
  DrawMohrCircle(circleInputs_, circle_, image, decimalSeparator_,
                 MohrCircleStyle{"\u03B5", "\u03B3/2", false});
}

// Takes the inputs as they stand in the boxes. After a failed analysis the result rows have
// captions but no values.
QString TRosetteWindow::ResultsText() const {
  QString text = Line(lbl0, cmb1->currentText());
  for (int i = 0; i < kInputCount; ++i) text += Line(InputLabels[i], InputBoxes[i]->text().trimmed());
  for (int row = 0; row < kResultCount; ++row) text += Line(ResultLabels[row], ResultBoxes[row]->text());
  return text;
}
