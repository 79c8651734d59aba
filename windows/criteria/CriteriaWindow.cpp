/*
 * Judges a six-component stress state against the chosen failure criteria and shows factors of
 * safety, a verdict and a diagram. The state is typed, followed from the main window, taken whole
 * or restored from kept texts; each way goes through the input boxes and UpdateAll. That reads
 * into locals first and replaces the tensor, results, material and verdict members together once
 * the stresses prove finite. Display, drawing, copying and the worked solution then use those
 * members, and showsState_ tells them whether there is a current state to use.
 */
#include "windows/criteria/CriteriaWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/CriteriaSolution.h"
#include "analysis/text/NumberText.h"
#include "desktop/widgets/Controls.h"
#include "desktop/widgets/QtText.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/CriteriaMohr.h"
#include "drawing/diagrams/CriteriaPlane.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/qt/DiagramView.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;

namespace {

constexpr int kDiagramWidth = 320, kDiagramHeight = 260;  // at least; it grows with the window

// The component tables, the boxes and Component share one order, X, Y, Z, XY, YZ, ZX, so a change
// to one means changing them all.
const char* const kComponentCaptions[] = {"Normal Stress \u03C3x", "Normal Stress \u03C3y", "Normal Stress \u03C3z",
                                          "Shear Stress \u03C4xy", "Shear Stress \u03C4yz", "Shear Stress \u03C4zx"};
const char* const kComponentNames[] = {"sigmaX", "sigmaY", "sigmaZ", "tauXY", "tauYZ", "tauZX"};
// These give in-plane principal stresses 80 ± 52, that is 132 and 28, with 0 as the third. The
// Tresca stress is then 132, and a yield strength of 250 gives a factor of about 1.89.
const char* const kStartComponents[] = {"100", "60", "0", "-48", "0", "0"};
const char* const kMaterialNames[] = {"yieldStrength",   "yieldTension", "yieldCompression", "ultimateTension",
                                      "ultimateCompression", "cohesion", "frictionAngle",    "porePressure"};
// A ductile steel's yield strength, so that the window judges something as
// it opens; every other strength is the user's to give.
const char* const kStartMaterial[] = {"250", "", "", "", "", "", "", ""};
// Indexed like kAllCriteria, as are the two tables below: entry i must mean the same criterion in
// each, or a check box would caption another one's factor.
const char* const kFactorNames[] = {"safetyVonMises",    "safetyTresca",      "safetyDuctileCoulombMohr",
                                    "safetyMaxNormal",   "safetyBrittleCoulombMohr", "safetyModifiedMohr",
                                    "safetyMohrCoulomb"};
const char* const kCheckNames[] = {"checkVonMises",   "checkTresca",      "checkDuctileCoulombMohr",
                                   "checkMaxNormal",  "checkBrittleCoulombMohr", "checkModifiedMohr",
                                   "checkMohrCoulomb"};
// The check boxes' captions, with their keys.
const char* const kCriterionChecks[] = {"&von Mises",           "T&resca",       "&ductile Coulomb–Mohr",
                                        "ma&ximum normal stress", "&brittle Coulomb–Mohr", "&modified Mohr",
                                        "Mo&hr–Coulomb"};

// Returns a reference into t, so the caller can assign through it. The index is not checked and
// must be 0 to 5.
double& Component(StressTensor& t, int field) {
  double* const fields[] = {&t.normalX, &t.normalY, &t.normalZ, &t.shearXY, &t.shearYZ, &t.shearZX};
  return *fields[field];
}

// Leaves the invariants out: the third grows with the cube of the stress, so three normal stresses
// of 1e120 overflow it while the principal stresses stay finite and can still be judged.
bool PrincipalStressesFinite(const WholeStressResults& r) {
  return std::isfinite(r.principal[0]) && std::isfinite(r.principal[1]) && std::isfinite(r.principal[2]) &&
         std::isfinite(r.vonMises) && std::isfinite(r.tresca);
}

// Covers the seven strengths, indices 0 to 6. The pore pressure comes after them in the box order
// and has no entry here, so callers must divert it first.
std::optional<double>& Strength(Material& m, int field) {
  std::optional<double>* const fields[] = {&m.yieldStrength,   &m.yieldTension,        &m.yieldCompression,
                                           &m.ultimateTension, &m.ultimateCompression, &m.cohesion,
                                           &m.frictionAngle};
  return *fields[field];
}

}  // namespace

// The controls must be built before their boxes are listed for updating. The closing update judges
// the start values, so the window opens with results.
TCriteriaWindow::TCriteriaWindow(Services services, QWidget* parent) : TToolWindow(services, parent) {
  BuildControls();
  QList<QLineEdit*> boxes(ComponentBoxes.begin(), ComponentBoxes.end());
  for (QLineEdit* box : MaterialBoxes) boxes << box;
  UpdateFromBoxes(boxes, [this] { UpdateAll(); });
  UpdateAll();
}

QWidget* TCriteriaWindow::BuildState() {
  QGridLayout* grid = GridGroup("State", "stateGroup", stateGroup);
  for (int i = 0; i < kComponentCount; ++i)
    ComponentBoxes[i] = AddInputRow(grid, i, kComponentCaptions[i], kComponentNames[i],
                                    QString::fromLatin1(kStartComponents[i]), ComponentLabels[i]);
  followMainWindow = new QCheckBox("&Follow Main Window", stateGroup);
  followMainWindow->setObjectName("followMainWindow");
  // Ticked before the toggled signal is connected in BuildControls, so this emits no
  // FollowTurnedOn while the window is being built.
  followMainWindow->setChecked(true);
  followMainWindow->setAccessibleDescription(
      "Takes the main window's normal stresses X and Y and shear stress XY after each of its updates");
  takeWholeState = new QPushButton("Take the &3D State", stateGroup);
  takeWholeState->setObjectName("takeWholeState");
  takeWholeState->setAutoDefault(true);
  takeWholeState->setAccessibleDescription("Takes the six components from the 3D Stress State window");
  grid->addWidget(followMainWindow, kComponentCount, 0, 1, 2);
  grid->addWidget(takeWholeState, kComponentCount + 1, 0, 1, 2);
  grid->setRowStretch(kComponentCount + 2, 1);
  return stateGroup;
}

QWidget* TCriteriaWindow::BuildMaterial() {
  QGridLayout* grid = GridGroup("Material", "materialGroup", materialGroup);
  for (int i = 0; i < kMaterialCount; ++i) {
    MaterialBoxes[i] = AddInputRow(grid, i, kMaterialCaptions[static_cast<std::size_t>(i)], kMaterialNames[i],
                                   QString::fromUtf8(kStartMaterial[i]), MaterialLabels[i]);
    MaterialBoxes[i]->setToolTip(i == kPorePressureField ? "A pressure, positive; empty for none"
                                                          : "A positive number, or empty for none");
  }
  auto* signs = new QLabel("Tension positive; strengths as magnitudes; \u03C3\u2032 = \u03C3 + u.", materialGroup);
  signs->setObjectName("signConvention");
  signs->setWordWrap(true);
  grid->addWidget(signs, kMaterialCount, 0, 1, 2);
  diagramChoice = new QComboBox(materialGroup);
  diagramChoice->setObjectName("diagramChoice");
  // The item order must match kPrincipalPlane and kMohrsCircles, which are compared with the
  // current index.
  diagramChoice->addItems({"\u03C3A\u2013\u03C3B plane", "Mohr's circles"});
  diagramChoice->setAccessibleName("Diagram");
  auto* diagramLabel = new QLabel("D&iagram", materialGroup);
  diagramLabel->setBuddy(diagramChoice);
  grid->addWidget(diagramLabel, kMaterialCount + 1, 0);
  grid->addWidget(diagramChoice, kMaterialCount + 1, 1);
  // Connected after the items are added, since the first item moves the index from -1 to 0 and
  // would call ShowResults during construction. A later change of diagram redraws from the stored
  // results without reading the boxes again.
  connect(diagramChoice, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { ShowResults(); }); });
  grid->setRowStretch(kMaterialCount + 2, 1);
  return materialGroup;
}

QWidget* TCriteriaWindow::BuildResults() {
  QGridLayout* grid = GridGroup("Factors of Safety", "resultsGroup", resultsGroup);
  // Each criterion's check box chooses it and captions its factor: the
  // choice stands where its answer does, and the window stays low enough
  // for a 1080-line screen at 200 %.
  constexpr int kRows = 4;
  // Fills four rows, then moves two columns right: criterion 5 lands in row 1 with its check box
  // in column 2. Seven criteria leave row 3 of the right half free for the critical plane.
  for (int i = 0; i < kCriterionCount; ++i) {
    const std::string caption = FactorCaption(kAllCriteria[static_cast<std::size_t>(i)]);
    QLabel* label = nullptr;
    FactorBoxes[i] = AddResultRow(grid, i % kRows, 2 * (i / kRows), caption.c_str(), kFactorNames[i], 90, label);
    // The check box takes over the label's cell. With the label gone, the factor box needs the
    // accessible name set below.
    grid->removeWidget(label);
    delete label;
    FactorBoxes[i]->setAccessibleName(QString::fromStdString(caption));
    CriterionChecks[i] = new QCheckBox(QString::fromUtf8(kCriterionChecks[i]), resultsGroup);
    CriterionChecks[i]->setObjectName(kCheckNames[i]);
    // Ticked before its signal is connected, so building the window runs no update for it.
    CriterionChecks[i]->setChecked(kAllCriteria[static_cast<std::size_t>(i)] == Criterion::kVonMises ||
                                   kAllCriteria[static_cast<std::size_t>(i)] == Criterion::kTresca);
    grid->addWidget(CriterionChecks[i], i % kRows, 2 * (i / kRows));
    connect(CriterionChecks[i], &QCheckBox::toggled, this, [this] { Guarded([this] { UpdateAll(); }); });
  }
  criticalPlaneBox = AddResultRow(grid, 3, 2, "Critical Plane (Mohr–Coulomb)", "criticalPlane", 90,
                                  criticalPlaneLabel);
  governingBox = AddResultRow(grid, 4, 0, "Governing Criterion", "governing", 90, governingLabel);
  verdictBox = AddResultRow(grid, 5, 0, "Verdict", "verdict", 300, verdictLabel);
  // The verdict is a sentence: the whole width.
  grid->removeWidget(verdictBox);
  // Taken out of its single cell above, then put back spanning columns 1 to 3.
  grid->addWidget(verdictBox, 5, 1, 1, 3);
  return resultsGroup;
}

void TCriteriaWindow::BuildControls() {
  setObjectName("CriteriaWindow");
  setWindowTitle("Failure Criteria");
  setFont(PixelFont("Tahoma", 11, false));  // as the other Tools windows

  QWidget* state = BuildState();
  QWidget* material = BuildMaterial();
  updateButton = new QPushButton("&Update", this);
  updateButton->setObjectName("updateButton");
  updateButton->setAutoDefault(true);
  updateButton->setAccessibleDescription("Checks the inputs and judges the state again");
  QHBoxLayout* buttons = ButtonRow(Client(), updateButton);
  auto* inputs = new QWidget(Client());
  inputs->setObjectName("inputs");
  auto* column = new QVBoxLayout(inputs);
  column->setContentsMargins(0, 0, 0, 0);
  auto* groups = new QHBoxLayout;
  groups->addWidget(state);
  groups->addWidget(material);
  column->addLayout(groups, 1);
  column->addLayout(buttons);
  BuildDiagram("Failure Envelopes", kDiagramWidth, kDiagramHeight, 2);
  PlaceBesideDiagram(inputs, BuildResults());

  connect(updateButton, &QPushButton::clicked, this, [this] { Guarded([this] { UpdateAll(); }); });
  connect(takeWholeState, &QPushButton::clicked, this, &TCriteriaWindow::WholeStateWanted);
  // Turning it off emits nothing, so the boxes keep the values they last took.
  connect(followMainWindow, &QCheckBox::toggled, this, [this](bool on) {
    if (on) emit FollowTurnedOn();
  });

  QList<QWidget*> order(ComponentBoxes.begin(), ComponentBoxes.end());
  order << followMainWindow << takeWholeState;
  for (QLineEdit* box : MaterialBoxes) order << box;
  order << diagramChoice << updateButton << copyResults << exportResults << showWork << diagramView;
  // Each check box is followed by its own factor, so tabbing reads a criterion and its answer
  // together.
  for (int i = 0; i < kCriterionCount; ++i) order << CriterionChecks[i] << FactorBoxes[i];
  order << criticalPlaneBox << governingBox << verdictBox;
  ChainTabs(order);
  ComponentBoxes[0]->setFocus(Qt::OtherFocusReason);
}

// Fills the X, Y and XY boxes and leaves Z, YZ and ZX as they stand, so a Z stress entered here
// stays part of the followed state.
void TCriteriaWindow::FollowPlaneState(double normalX, double normalY, double shearXY,
                                       const std::array<QString, 3>& typed) {
  if (!followMainWindow->isChecked()) return;
  const double values[] = {normalX, normalY, shearXY};
  QLineEdit* const boxes[] = {ComponentBoxes[0], ComponentBoxes[1], ComponentBoxes[3]};
  // Skips the update when neither the numbers nor the texts change. The texts count too, because a
  // box may hold an entry that differs from the judged state, and with no state shown the update
  // always runs.
  bool same = showsState_ && tensor_.normalX == normalX && tensor_.normalY == normalY && tensor_.shearXY == shearXY;
  for (int i = 0; i < 3; ++i) {
    const QString text = FollowedText(values[i], typed[i]);
    same = same && boxes[i]->text() == text;
    boxes[i]->setText(text);
    boxes[i]->setCursorPosition(0);  // the start of a long text shows
  }
  if (!same) Guarded([this] { UpdateAll(Refusal::kQuiet); });
}

// No components means that the 3D window is closed: a message says so, and the boxes and the shown
// state stay as they were.
void TCriteriaWindow::TakeWholeState(const std::optional<std::array<QString, kComponentCount>>& components) {
  if (!components) {
    lblMessage->setText("The 3D Stress State window is not open: open it from the Tools menu.");
    return;
  }
  // Stops following first, or the main window's next update would overwrite X, Y and XY of the
  // state just taken.
  followMainWindow->setChecked(false);
  for (int i = 0; i < kComponentCount; ++i) {
    ComponentBoxes[i]->setText((*components)[i]);
    ComponentBoxes[i]->setCursorPosition(0);
  }
  UpdateAll();
}

// Comes out in kAllCriteria's order, not the order of ticking, and is empty when nothing is
// ticked.
std::vector<Criterion> TCriteriaWindow::Chosen() const {
  std::vector<Criterion> chosen;
  for (int i = 0; i < kCriterionCount; ++i)
    if (CriterionChecks[i]->isChecked()) chosen.push_back(kAllCriteria[static_cast<std::size_t>(i)]);
  return chosen;
}

// Tests the last accepted state, not the boxes. The comparison is exact, so even a tiny Z stress
// makes the state a spatial one.
bool TCriteriaWindow::PlaneState() const {
  return tensor_.normalZ == 0 && tensor_.shearYZ == 0 && tensor_.shearZX == 0;
}

// Reads the components, then the material, and stops at the first refused box. Until the finite
// check has passed it changes no stored input or result, so a refusal cannot leave a new tensor
// beside an old verdict.
void TCriteriaWindow::UpdateAll(Refusal refusal) {
  const InputReader::Once once(reader_);
  if (!once.Entered()) return;
  StressTensor next;
  for (int field = 0; field < kComponentCount; ++field) {
    QLineEdit* box = ComponentBoxes[field];
    const auto value = reader_.Read(box, refusal);
    // The old factors stay in their boxes beside the warning, while the diagram goes blank.
    if (!value) return ShowNone(reader_.WarningFor(box), true);
    Component(next, field) = *value;
  }
  // An empty strength box gives no strength; a strength that is no
  // strength (0, a negative one) is the criterion's to refuse, in its box.
  Material material;
  for (int field = 0; field < kMaterialCount; ++field) {
    QLineEdit* box = MaterialBoxes[field];
    // Blank boxes are skipped before the reader sees them, so an optional strength left empty
    // raises no warning and stays unset.
    if (TrimBlanks(box->text().toStdString()).empty()) continue;
    const auto value = reader_.Read(box, refusal);
    if (!value) return ShowNone(reader_.WarningFor(box), true);
    if (field == kPorePressureField)
      material.porePressure = *value;
    else
      Strength(material, field) = *value;
  }
  const WholeStressResults analysed = AnalyseWholeStress(next);
  // Here the inputs were readable but their stresses overflow, so the old results are cleared as
  // well.
  if (!PrincipalStressesFinite(analysed)) return ShowNone("The stresses are out of range.", false);
  tensor_ = next;
  results_ = analysed;
  material_ = material;
  // Judges the members just stored, so results_ and material_ must be assigned before this call.
  verdict_ = JudgeAll(Chosen(), results_, material_);
  // Must come before ShowResults, which returns at once while no state is shown.
  showsState_ = true;
  ShowResults();
}

// The stored tensor and verdict are left in place; clearing showsState_ is what keeps them from
// being drawn, copied or worked out. It is cleared before ShowDiagram so that DrawFigure paints
// the blank diagram. Analysed is emitted here too, so listeners also learn that the state is gone.
void TCriteriaWindow::ShowNone(const QString& why, bool keepResults) {
  showsState_ = false;
  lblMessage->setText(why);
  if (!keepResults) {
    for (QLineEdit* box : FactorBoxes) box->clear();
    for (QLineEdit* box : {criticalPlaneBox, governingBox, verdictBox}) box->clear();
  }
  ShowDiagram(DescribeBlankDiagram());
  emit Analysed();
}

void TCriteriaWindow::ShowResults() {
  if (!showsState_) return;
  for (int i = 0; i < kCriterionCount; ++i) {
    // Looked up by criterion, because a position among the judgements is not a box index: with
    // just von Mises and Mohr–Coulomb chosen, the latter is the second judgement but belongs to
    // the seventh box.
    const auto judged = std::find_if(verdict_.judgements.begin(), verdict_.judgements.end(), [i](const Judgement& j) {
      return j.criterion == kAllCriteria[static_cast<std::size_t>(i)];
    });
    const bool chosen = judged != verdict_.judgements.end();
    FactorBoxes[i]->setEnabled(chosen);
    ShowText(FactorBoxes[i], chosen ? QString::fromStdString(JudgementText(*judged, decimalSeparator_)) : QString());
    // The angle is written when a judgement carries a critical plane. Otherwise the box is cleared
    // on Mohr–Coulomb's turn alone, so unticking that criterion removes its old angle and the
    // other criteria leave the box be.
    if (chosen && judged->critical)
      ShowText(criticalPlaneBox,
               QString::fromStdString(FormatFloat(kResultPattern, judged->critical->planeAngle, decimalSeparator_)) +
                   QString::fromUtf8("\u00B0"));
    else if (kAllCriteria[static_cast<std::size_t>(i)] == Criterion::kMohrCoulomb)
      criticalPlaneBox->clear();
  }
  // The governing entry is an index into the judgements, not into kAllCriteria, and is empty when
  // no criterion governs.
  ShowText(governingBox, verdict_.governing
                             ? QString::fromStdString(std::string(
                                   CriterionName(verdict_.judgements[*verdict_.governing].criterion)))
                             : QString());
  const QString verdict = QString::fromStdString(VerdictText(verdict_, decimalSeparator_));
  ShowText(verdictBox, verdict);
  const bool plane = diagramChoice->currentIndex() == kPrincipalPlane;
  // A spatial state blanks this diagram alone: the factors and the verdict above remain valid, and
  // showsState_ stays true, so results can still be copied.
  if (plane && !PlaneState())
    lblMessage->setText(QString::fromUtf8("The \u03C3A\u2013\u03C3B plane holds plane states (\u03C3z, \u03C4yz and "
                                          "\u03C4zx zero): choose Mohr's circles for this one."));
  else
    ClearMessage(lblMessage);
  const std::string where = plane ? "in the plane of the in-plane principal stresses" : "against Mohr's circles";
  ShowDiagram((plane && !PlaneState()) ? DescribeBlankDiagram()
                                       : "Failure envelopes " + where + ". " + verdict.toStdString());
  emit Analysed();
}

// Works from the stored state, so the screen and an exported image agree. Mohr's circles accept
// any state; the other diagram needs a plane one.
void TCriteriaWindow::DrawFigure(DiagramImage* image) const {
  if (!showsState_) return DrawBlankDiagram(image);
  if (diagramChoice->currentIndex() == kMohrsCircles)
    return DrawCriteriaMohr({Chosen(), material_, results_}, image, decimalSeparator_);
  if (!PlaneState()) return DrawBlankDiagram(image);
  StressResults plane;
  // The in-plane pair is worked out again because the stored principal stresses are sorted with
  // the zero out-of-plane one among them: normal stresses 10 and -50 give 10, 0, -50, whose first
  // two are not the pair wanted here.
  AnalyseStress({tensor_.normalX, tensor_.normalY, tensor_.shearXY, 0}, plane);
  DrawCriteriaPlane({Chosen(), material_, {plane.maxNormal, plane.minNormal}}, image, decimalSeparator_);
}

// Restore reads by position, so both must keep this order: components, material, check boxes,
// following, diagram; 23 texts in all.
QStringList TCriteriaWindow::Kept() const {
  QStringList kept;
  for (const QLineEdit* box : ComponentBoxes) kept << box->text();
  for (const QLineEdit* box : MaterialBoxes) kept << box->text();
  for (const QCheckBox* check : CriterionChecks) kept << (check->isChecked() ? "on" : "");
  kept << (followMainWindow->isChecked() ? "follow" : "") << QString::number(diagramChoice->currentIndex());
  return kept;
}

void TCriteriaWindow::Restore(const QStringList& kept) {
  // A list of another length is ignored whole, leaving the window as it is.
  if (kept.size() != kComponentCount + kMaterialCount + kCriterionCount + 2) return;
  int at = 0;
  for (QLineEdit* box : ComponentBoxes) box->setText(kept[at++]);
  for (QLineEdit* box : MaterialBoxes) box->setText(kept[at++]);
  for (QCheckBox* check : CriterionChecks) {
    // Without the blocker each changed box would run an update on a half-restored window; one
    // update at the end covers them all.
    const QSignalBlocker quiet(check);
    check->setChecked(!kept[at++].isEmpty());
  }
  {
    const QSignalBlocker quiet(followMainWindow);  // the caller follows the main window next, if at all
    followMainWindow->setChecked(!kept[at++].isEmpty());
  }
  {
    const QSignalBlocker quiet(diagramChoice);
    // Any text that does not name Mohr's circles falls back to the principal plane, so a bad index
    // cannot leave the choice empty.
    diagramChoice->setCurrentIndex(kept[at].toInt() == kMohrsCircles ? kMohrsCircles : kPrincipalPlane);
  }
  Guarded([this] { UpdateAll(Refusal::kQuiet); });
}

// Hands over the judged numbers together with the boxes' texts, or nothing while no state is
// shown.
std::optional<Solution> TCriteriaWindow::WorkedSolution() const {
  if (!showsState_) return std::nullopt;
  std::array<std::string, kComponentCount> components;
  for (int i = 0; i < kComponentCount; ++i) components[i] = ComponentBoxes[i]->text().toStdString();
  std::array<std::string, kMaterialCount> material;
  for (int i = 0; i < kMaterialCount; ++i) material[i] = MaterialBoxes[i]->text().toStdString();
  return CriteriaSolution(tensor_, results_, material_, verdict_, components, material, decimalSeparator_);
}

// Empty while no state is shown, even if old factors still stand in their boxes after a refused
// input.
QString TCriteriaWindow::ResultsText() const {
  if (!showsState_) return {};
  return QString::fromStdString(CriteriaTable(tensor_, results_, material_, verdict_, decimalSeparator_));
}

}  // namespace tq::windows
