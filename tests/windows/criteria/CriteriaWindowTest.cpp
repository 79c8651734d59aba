// The "Failure Criteria" window on its own; opening it from the Tools menu
// and following the main window are in tests/windows/main/ToolsTest.cpp.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "analysis/text/CriteriaTexts.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/ToolWindowFixture.h"
#include "windows/criteria/CriteriaWindow.h"

using namespace tq::analysis;
using namespace tq::windows;

namespace {

using CriteriaWindowTest = ToolWindowTest<TCriteriaWindow>;

enum Component { kSigmaX, kSigmaY, kSigmaZ, kTauXY, kTauYZ, kTauZX };
enum Check { kVonMises, kTresca, kDuctileCM, kMaxNormal, kBrittleCM, kModifiedMohr, kMohrCoulomb };

QString Factor(const TCriteriaWindow& w, int criterion) { return w.FactorBoxes[criterion]->text(); }

void SetState(TCriteriaWindow& w, std::array<const char*, 6> components) {
  for (int i = 0; i < 6; ++i) w.ComponentBoxes[i]->setText(components[i]);
}

// It opens on the main window's start state with a yield strength of 250:
// von Mises sqrt(100^2 - 100 x 60 + 60^2 + 3 x 48^2) = sqrt(14512) = 120.466,
// Tresca sigma1 - sigma3 = 132 - 0.
TEST_F(CriteriaWindowTest, OpensJudgingTheStartStateByBothDuctileCriteria) {
  EXPECT_EQ(window->windowTitle(), "Failure Criteria");
  EXPECT_EQ(Factor(*window, kVonMises), "2.075");
  EXPECT_EQ(Factor(*window, kTresca), "1.894");
  EXPECT_EQ(window->governingBox->text(), "Tresca");
  EXPECT_EQ(window->verdictBox->text(), "Safe: Tresca governs, factor 1.894.");
  EXPECT_FALSE(window->FactorBoxes[kMaxNormal]->isEnabled());  // not chosen
  EXPECT_EQ(Factor(*window, kMaxNormal), "");
}

// A brittle material: each chosen criterion gives its factor, one whose
// strengths are missing says why and shows no number; the verdict names
// the least.
TEST_F(CriteriaWindowTest, ChosenCriteriaJudgeAndThoseWithoutStrengthsSayWhy) {
  SetState(*window, {"40", "-120", "0", "0", "0", "0"});
  window->MaterialBoxes[kYieldField]->clear();
  window->MaterialBoxes[kUltimateTensionField]->setText("150");
  window->MaterialBoxes[kUltimateCompressionField]->setText("500");
  for (int c : {kVonMises, kTresca}) window->CriterionChecks[c]->setChecked(false);
  for (int c : {kMaxNormal, kBrittleCM, kModifiedMohr, kDuctileCM}) window->CriterionChecks[c]->setChecked(true);
  window->UpdateAll();
  // Worked by hand: max normal min(150/40, 500/120) = 3.75; Coulomb–Mohr
  // 1 / (40/150 + 120/500) = 1.974; modified Mohr 120 > 40: 1 / ((350/500)(40/150) + 120/500) = 2.344.
  EXPECT_EQ(Factor(*window, kMaxNormal), "3.75");
  EXPECT_EQ(Factor(*window, kBrittleCM), "1.974");
  EXPECT_EQ(Factor(*window, kModifiedMohr), "2.344");
  EXPECT_EQ(Factor(*window, kDuctileCM), "ductile Coulomb–Mohr needs Syt and Syc, each a positive number");
  EXPECT_EQ(window->verdictBox->text(), "Safe: brittle Coulomb–Mohr governs, factor 1.974.");
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  // A yield strength of 0 is no strength: said in its criteria's boxes,
  // without a warning; the other figures stand.
  window->MaterialBoxes[kYieldField]->setText("0");
  window->CriterionChecks[kVonMises]->setChecked(true);
  EXPECT_EQ(Factor(*window, kVonMises), "von Mises needs a yield strength Sy, a positive number");
  EXPECT_EQ(Factor(*window, kMaxNormal), "3.75");
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

TEST_F(CriteriaWindowTest, AnIllegalBoxIsRefusedAndTheResultsStay) {
  window->MaterialBoxes[kYieldField]->setText("25O");
  window->UpdateAll();
  ASSERT_EQ(fake.dialogs.warnings.size(), 1);
  EXPECT_TRUE(fake.dialogs.warnings[0].contains("25O"));
  EXPECT_EQ(Factor(*window, kTresca), "1.894");
  EXPECT_FALSE(window->lblMessage->text().isEmpty());
}

TEST_F(CriteriaWindowTest, CopyResultsHandsOnTheCriteriasTable) {
  window->CopyResults();
  Material steel;
  steel.yieldStrength = 250;
  const StressTensor start{100, 60, 0, -48, 0, 0};
  const WholeStressResults r = AnalyseWholeStress(start);
  const std::vector<Criterion> ductile = {Criterion::kVonMises, Criterion::kTresca};
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            CriteriaTable(start, r, steel, JudgeAll(ductile, r, steel), "."));
}

// The plane diagram draws plane states; a whole state is said to belong to
// Mohr's circles, which draw it.
TEST_F(CriteriaWindowTest, EachDiagramDrawsTheStatesItHolds) {
  RecordingImage image(400, 300);
  window->DrawFigure(&image);
  EXPECT_FALSE(image.CallsOf(DrawOp::kLine).empty());
  EXPECT_TRUE(window->lblMessage->text().isEmpty());
  window->ComponentBoxes[kSigmaZ]->setText("30");
  window->UpdateAll();
  EXPECT_TRUE(window->lblMessage->text().contains("Mohr's circles"));
  window->diagramChoice->setCurrentIndex(TCriteriaWindow::kMohrsCircles);
  EXPECT_TRUE(window->lblMessage->text().isEmpty());
  image.Reset();
  window->DrawFigure(&image);
  EXPECT_FALSE(image.CallsOf(DrawOp::kEllipse).empty());
}

TEST_F(CriteriaWindowTest, FollowsKeepingTypedTextsAndTakesTheWholeState) {
  window->FollowPlaneState(1e6, 0, 0, {"1e6", "0", "0"});
  EXPECT_EQ(window->ComponentBoxes[kSigmaX]->text(), "1e6");
  EXPECT_EQ(Factor(*window, kTresca), "0");  // 250 / 1e6 shows so at three decimals
  window->TakeWholeState(std::nullopt);
  EXPECT_TRUE(window->lblMessage->text().contains("not open"));
  window->TakeWholeState(std::array<QString, 6>{"10", "20", "30", "0", "0", "5"});
  EXPECT_FALSE(window->followMainWindow->isChecked());
  EXPECT_EQ(window->Tensor().normalZ, 30);
  EXPECT_EQ(window->Tensor().shearZX, 5);
  window->FollowPlaneState(7, 7, 7);  // Follow is off now
  EXPECT_EQ(window->Tensor().normalX, 10);
}

TEST_F(CriteriaWindowTest, KeepsWhatWasTypedAndChosen) {
  window->MaterialBoxes[kCohesionField]->setText("20");
  window->MaterialBoxes[kFrictionAngleField]->setText("30");
  window->CriterionChecks[kMohrCoulomb]->setChecked(true);
  window->diagramChoice->setCurrentIndex(TCriteriaWindow::kMohrsCircles);
  const QStringList kept = window->Kept();
  Open();
  window->Restore(kept);
  EXPECT_EQ(window->MaterialBoxes[kCohesionField]->text(), "20");
  EXPECT_TRUE(window->CriterionChecks[kMohrCoulomb]->isChecked());
  EXPECT_EQ(window->diagramChoice->currentIndex(), TCriteriaWindow::kMohrsCircles);
  EXPECT_FALSE(Factor(*window, kMohrCoulomb).isEmpty());
  EXPECT_EQ(window->criticalPlaneBox->text(), QString::fromUtf8("60\u00B0"));
}

}  // namespace
