// The Tools menu and its windows as seen from the main window: opening,
// following its updates, and the rosette's stresses taken into its boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <functional>

#include "analysis/text/NumberText.h"
#include "tests/support/MainWindowFixture.h"
#include "windows/main/ToolsMenu.h"
#include "windows/main/Turner.h"
#include "windows/rosette/RosetteWindow.h"
#include "windows/stress3d/Stress3DWindow.h"

using namespace tq::analysis;
using namespace tq::windows;

namespace {

using ToolsTest = MainWindowTest;

enum { kSigmaX, kSigmaY, kSigmaZ, kTauXY };

TEST_F(ToolsTest, ToolsMenuStandsBeforeAboutWithBothWindows) {
  QStringList menus;
  for (QAction* action : form->menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, QStringList({"Export", "&Tools", "About"}));
  QStringList items;
  for (QAction* action : form->tools->Tools1->actions()) items << action->text();
  EXPECT_EQ(items, QStringList({"&3D Stress State...", "Strain &Rosette...", "&Worked Solution...", "&Failure Criteria..."}));
}

TEST_F(ToolsTest, EachWindowOpensOnceAndGoesWhenClosed) {
  EXPECT_EQ(form->tools->Stress3DWindow(), nullptr);
  form->tools->N3DStressState1->trigger();
  TStress3DWindow* opened = form->tools->Stress3DWindow();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->isVisible());
  EXPECT_TRUE(opened->isWindow());
  EXPECT_FALSE(opened->isModal());
  form->tools->N3DStressState1->trigger();  // raised, not a second one
  EXPECT_EQ(form->tools->Stress3DWindow(), opened);

  form->tools->StrainRosette1->trigger();
  ASSERT_NE(form->tools->RosetteWindow(), nullptr);
  EXPECT_TRUE(form->tools->RosetteWindow()->isVisible());

  opened->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form->tools->Stress3DWindow(), nullptr);
  EXPECT_TRUE(form->isVisible());
}

// A minimised window comes back from its menu item: shown normal, raised
// and active, not left on the task bar.
TEST_F(ToolsTest, TheMenuBringsAMinimisedWindowBack) {
  struct Case { const char* name; QAction* item; std::function<QWidget*()> window; };
  const Case cases[] = {
      {"3D Stress State", form->tools->N3DStressState1, [this] { return form->tools->Stress3DWindow(); }},
      {"Strain Rosette", form->tools->StrainRosette1, [this] { return form->tools->RosetteWindow(); }},
      {"Worked Solution", form->tools->WorkedSolution1, [this] { return form->tools->SolutionWindow(); }},
      {"Failure Criteria", form->tools->FailureCriteria1, [this] { return form->tools->CriteriaWindow(); }},
  };
  for (const Case& c : cases) {
    c.item->trigger();
    QWidget* opened = c.window();
    ASSERT_NE(opened, nullptr) << c.name;
    opened->showMinimized();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(opened->isMinimized()) << c.name;
    c.item->trigger();
    EXPECT_EQ(c.window(), opened) << c.name << ": the same window";
    EXPECT_FALSE(opened->isMinimized()) << c.name;
    EXPECT_TRUE(opened->isVisible()) << c.name;
    EXPECT_TRUE(QTest::qWaitForWindowActive(opened)) << c.name;
  }
}

TEST_F(ToolsTest, TheWholeStateFollowsEverySuccessfulUpdate) {
  form->tools->N3DStressState1->trigger();
  TStress3DWindow& w = *form->tools->Stress3DWindow();
  // It opens on the main window's state, 132 and 28 in the plane.
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "100");
  EXPECT_EQ(w.ResultBoxes[0]->text(), "132");
  w.InputBoxes[kSigmaZ]->setText("10");

  // The Update button.
  form->edt1->setText("150");
  form->btn1->click();
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "150");
  EXPECT_EQ(w.InputBoxes[kSigmaZ]->text(), "10") << "Z stays as typed";
  EXPECT_EQ(w.Tensor().normalX, 150.0);
  EXPECT_EQ(w.Tensor().normalZ, 10.0);

  // A step of the angle runs the same update: what was typed over X goes.
  w.InputBoxes[kSigmaX]->setText("999");
  form->turner->StepAngle(1);
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "150");

  // A refused update of the main window is not followed.
  form->edt2->setText("sixty");
  form->btn1->click();
  ASSERT_EQ(fake.dialogs.warnings.size(), 1);
  EXPECT_EQ(w.InputBoxes[kSigmaY]->text(), "60");
  form->edt2->setText("60");

  // Off, it keeps what it has.
  w.followMainWindow->setChecked(false);
  form->edt1->setText("70");
  form->btn1->click();
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "150");
  EXPECT_EQ(w.Tensor().normalX, 150.0);
}

TEST_F(ToolsTest, AnIllegalBoxOfTheFollowerNeitherWarnsNorTakesTheFocus) {
  form->tools->N3DStressState1->trigger();
  TStress3DWindow& w = *form->tools->Stress3DWindow();
  w.InputBoxes[kSigmaZ]->setText("abc");  // typed, not yet left
  QApplication::setActiveWindow(form.get());
  form->edt4->setFocus(Qt::OtherFocusReason);
  form->turner->StepAngle(1);  // as a drag step would: the plane stresses stay
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form->edt4);
  EXPECT_NE(w.diagramView->accessibleDescription().indexOf("Three Mohr's circles"), -1)
      << "a turn changes nothing here";
  form->edt1->setText("90");
  form->btn1->click();
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "90");
  EXPECT_NE(w.diagramView->accessibleDescription().indexOf("invalid"), -1) << "the circles blank meanwhile";
  // Put right, the next update of the main window shows the state again.
  w.InputBoxes[kSigmaZ]->setText("0");
  form->turner->StepAngle(1);
  EXPECT_NE(w.diagramView->accessibleDescription().indexOf("Three Mohr's circles"), -1);
}

TEST_F(ToolsTest, FollowingCarriesTheExactDoubles) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open();
  form->tools->N3DStressState1->trigger();
  TStress3DWindow& w = *form->tools->Stress3DWindow();
  form->edt3->setText("-0,1");
  form->edt1->setText("1e-7");
  form->btn1->click();
  EXPECT_EQ(w.Tensor().shearXY, form->Inputs().shearXY);
  EXPECT_EQ(w.Tensor().normalX, form->Inputs().normalX);
  EXPECT_TRUE(w.InputBoxes[kTauXY]->text().contains(',')) << w.InputBoxes[kTauXY]->text().toStdString();
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

// The main window's texts come as typed, where they read as the values it
// stored; a text typed there and not yet taken is not the stored value, and
// a text that reads back as that value takes its place.
TEST_F(ToolsTest, FollowingKeepsTheMainWindowsTextsAsTyped) {
  form->tools->N3DStressState1->trigger();
  TStress3DWindow& w = *form->tools->Stress3DWindow();
  form->edt1->setText("1e6");
  form->edt2->setText("2.50");
  form->edt3->setText(" -3E-2 ");
  form->btn1->click();
  ASSERT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "1e6");
  EXPECT_EQ(w.InputBoxes[kSigmaY]->text(), "2.50");
  EXPECT_EQ(w.InputBoxes[kTauXY]->text(), "-3E-2") << "as typed, but for the blanks round it";
  EXPECT_EQ(w.Tensor().normalX, 1e6);
  EXPECT_EQ(w.Tensor().shearXY, -0.03);

  form->edt1->setText("7");  // typed, not taken
  w.followMainWindow->setChecked(false);
  w.InputBoxes[kSigmaX]->setText("0");
  w.followMainWindow->setChecked(true);
  EXPECT_NE(w.InputBoxes[kSigmaX]->text(), "7");
  EXPECT_EQ(w.Tensor().normalX, 1e6) << w.InputBoxes[kSigmaX]->text().toStdString();
}

// The rosette's default 500, 300, -100 microstrain at 200 GPa and 0.3 give
// sigma x = 103.297, sigma y = 10.989, tau xy = 15.385 MPa; by hand the main
// panel's max normal stress is then 57.143 + sqrt(46.154^2 + 15.385^2).
TEST_F(ToolsTest, ApplyFillsTheMainWindowAndItsPanelFollows) {
  for (const auto& [locale, separator] : {std::pair{QLocale::c(), '.'},
                                          std::pair{QLocale(QLocale::German, QLocale::Germany), ','}}) {
    QLocale::setDefault(locale);
    Open();
    form->tools->StrainRosette1->trigger();
    TRosetteWindow& rosette = *form->tools->RosetteWindow();
    rosette.applyToMainWindow->click();

    ASSERT_TRUE(rosette.Stresses());
    const PlaneStress& applied = *rosette.Stresses();
    const double fields[] = {applied.normalX, applied.normalY, applied.shearXY};
    for (int field = 0; field < 3; ++field) {
      double read = 0;
      ASSERT_TRUE(TryStrToFloat(form->InputBoxes()[field]->text().toStdString(), std::string(1, separator), read))
          << form->InputBoxes()[field]->text().toStdString();
      EXPECT_EQ(read, fields[field]) << "reads back as the same double";
    }
    EXPECT_EQ(form->Inputs().normalX, applied.normalX);
    EXPECT_EQ(form->Inputs().shearXY, applied.shearXY);
    EXPECT_EQ(form->edt4->text(), "30") << "the angle stays";
    EXPECT_EQ(form->edt5->text(), separator == '.' ? "105.793" : "105,793");
    EXPECT_EQ(form->edt6->text(), separator == '.' ? "8.492" : "8,492");
    // An isotropic material's principal stress and strain directions agree.
    EXPECT_EQ(form->edt9->text(), rosette.ResultBoxes[6]->text());
    EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  }
}

TEST_F(ToolsTest, ApplyFollowsOnIntoTheWholeStateWindow) {
  form->tools->N3DStressState1->trigger();
  form->tools->StrainRosette1->trigger();
  form->tools->RosetteWindow()->applyToMainWindow->click();
  EXPECT_EQ(form->tools->Stress3DWindow()->Tensor().normalY, form->tools->RosetteWindow()->Stresses()->normalY);
}

// Ticking Follow again takes the main window's stored state at once, not
// at its next update.
TEST_F(ToolsTest, TickingFollowAgainCatchesUpAtOnce) {
  form->tools->N3DStressState1->trigger();
  TStress3DWindow& w = *form->tools->Stress3DWindow();
  w.followMainWindow->setChecked(false);
  form->edt1->setText("150");
  form->btn1->click();
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "100") << "not following";
  w.followMainWindow->setChecked(true);
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "150");
  EXPECT_EQ(w.Tensor().normalX, 150.0);
}

// What was typed in a Tools window is there again when it is opened again
// in the same run.
// The failure criteria follow the main window as the 3D window does, take
// the 3D window's whole state when asked, and keep what was typed when
// closed and opened again.
TEST_F(ToolsTest, TheFailureCriteriaFollowTakeTheWholeStateAndKeepTheirInputs) {
  form->tools->FailureCriteria1->trigger();
  TCriteriaWindow* criteria = form->tools->CriteriaWindow();
  ASSERT_NE(criteria, nullptr);
  EXPECT_TRUE(criteria->isVisible());
  form->edt1->setText("150");
  form->btn1->click();
  EXPECT_EQ(criteria->ComponentBoxes[kSigmaX]->text(), "150");
  EXPECT_EQ(criteria->Tensor().normalX, 150.0);

  criteria->takeWholeState->click();  // no 3D window yet
  EXPECT_TRUE(criteria->lblMessage->text().contains("not open"));
  form->tools->N3DStressState1->trigger();
  form->tools->Stress3DWindow()->InputBoxes[kSigmaZ]->setText("-40");
  criteria->takeWholeState->click();
  EXPECT_EQ(criteria->ComponentBoxes[kSigmaZ]->text(), "-40");
  EXPECT_EQ(criteria->Tensor().normalZ, -40.0);
  EXPECT_FALSE(criteria->followMainWindow->isChecked());

  // Show Work puts its steps into the worked solution's tab of their own,
  // a step for each criterion chosen between the principal stresses and
  // the verdict, and the tab follows its updates.
  criteria->showWork->click();
  TSolutionWindow* solution = form->tools->SolutionWindow();
  ASSERT_NE(solution, nullptr);
  EXPECT_EQ(solution->Current(), TSolutionWindow::kCriteria);
  EXPECT_EQ(solution->StepLists[TSolutionWindow::kCriteria]->count(), 4);
  criteria->CriterionChecks[2]->setChecked(true);  // ductile Coulomb–Mohr, which says what it lacks
  EXPECT_EQ(solution->StepLists[TSolutionWindow::kCriteria]->count(), 5);

  criteria->MaterialBoxes[kCohesionField]->setText("35");
  criteria->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(form->tools->CriteriaWindow(), nullptr);
  form->tools->FailureCriteria1->trigger();
  EXPECT_EQ(form->tools->CriteriaWindow()->MaterialBoxes[kCohesionField]->text(), "35");
  EXPECT_EQ(form->tools->CriteriaWindow()->ComponentBoxes[kSigmaZ]->text(), "-40");
}

TEST_F(ToolsTest, ClosedAndOpenedAgainTheWindowsKeepWhatWasTyped) {
  form->tools->N3DStressState1->trigger();
  form->tools->Stress3DWindow()->InputBoxes[kSigmaZ]->setText("25");
  form->tools->Stress3DWindow()->InputBoxes[6]->setText("250");  // the yield strength
  form->tools->StrainRosette1->trigger();
  TRosetteWindow* rosette = form->tools->RosetteWindow();
  rosette->gaugeLayout->setCurrentIndex(TRosetteWindow::kCustom);
  rosette->InputBoxes[1]->setText("30");
  rosette->InputBoxes[3]->setText("420");
  rosette->InputBoxes[6]->setText("70");
  const QString strain = rosette->ResultBoxes[0]->text();
  form->tools->Stress3DWindow()->close();
  rosette->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(form->tools->RosetteWindow(), nullptr);

  form->tools->N3DStressState1->trigger();
  form->tools->StrainRosette1->trigger();
  TStress3DWindow& w = *form->tools->Stress3DWindow();
  EXPECT_EQ(w.InputBoxes[kSigmaZ]->text(), "25");
  EXPECT_EQ(w.InputBoxes[6]->text(), "250");
  EXPECT_EQ(w.ResultBoxes[0]->text(), "132") << "shown, not only typed";
  EXPECT_EQ(w.InputBoxes[kSigmaX]->text(), "100") << "and still following";
  rosette = form->tools->RosetteWindow();
  EXPECT_EQ(rosette->gaugeLayout->currentIndex(), TRosetteWindow::kCustom);
  EXPECT_EQ(rosette->InputBoxes[1]->text(), "30");
  EXPECT_EQ(rosette->InputBoxes[3]->text(), "420");
  EXPECT_EQ(rosette->InputBoxes[6]->text(), "70");
  EXPECT_EQ(rosette->ResultBoxes[0]->text(), strain);
}

// Apply keeps every digit, which the narrow boxes cannot show: the tool
// tip has the whole text.
TEST_F(ToolsTest, ApplysLongValuesAreWholeInTheBoxesToolTips) {
  form->tools->StrainRosette1->trigger();
  form->tools->RosetteWindow()->applyToMainWindow->click();
  const QString text = form->edt1->text();
  ASSERT_GT(text.size(), 12) << text.toStdString();
  EXPECT_EQ(form->edt1->toolTip(), text);
  form->edt1->setText("100");
  EXPECT_TRUE(form->edt1->toolTip().isEmpty());
}

TEST_F(ToolsTest, CtrlShiftCCopiesTheResultsInTheMainWindow) {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form->edt2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith("Normal Stress in X Axis\t100\nNormal Stress in Y Axis\t60\n")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("Shear Stress (Taox'y')\t-41.321\n")) << text.toStdString();
}

}  // namespace
