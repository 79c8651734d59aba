// The "3D Stress State" window on its own; following the main window is in
// tests/windows/main/ToolsTest.cpp.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "drawing/qt/DiagramView.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/ToolWindowFixture.h"
#include "windows/stress3d/Stress3DWindow.h"

using namespace tq::windows;

namespace {

using Stress3DWindowTest = ToolWindowTest<TStress3DWindow>;

enum Box { kSigmaX, kSigmaY, kSigmaZ, kTauXY, kTauYZ, kTauZX, kYield };
enum Row { kSigma1, kSigma2, kSigma3, kDirection1, kDirection2, kDirection3, kAbsMaxShear, kVonMises, kTresca,
           kOctahedral, kI1, kI2, kI3, kSafetyVonMises, kSafetyTresca };

QString Shown(const TStress3DWindow& w, int row) { return w.ResultBoxes[row]->text(); }

// The main window's start state with sigma z = 0: the in-plane pair
// 80 +- 52, so 132, 28 and 0. Worked by hand: von Mises
// sqrt((104^2 + 28^2 + 132^2) / 2) = sqrt(14512), octahedral shear a third
// of sqrt(29024), I2 = 100 * 60 - 48^2.
TEST_F(Stress3DWindowTest, OpensOnAStateItShowsWholly) {
  const struct { Row row; const char* text; } want[] = {
      {kSigma1, "132"},         {kSigma2, "28"}, {kSigma3, "0"},       {kAbsMaxShear, "66"}, {kVonMises, "120.466"},
      {kTresca, "132"},         {kOctahedral, "56.788"}, {kI1, "160"}, {kI2, "3696"},        {kI3, "0"},
      {kSafetyVonMises, ""},    {kSafetyTresca, ""},  // no yield strength, no factors
  };
  for (const auto& w : want) EXPECT_EQ(Shown(*window, w.row), w.text) << window->ResultLabels[w.row]->text().toStdString();
  // sigma3 = sigma z acts along z.
  const QString direction = Shown(*window, kDirection3);
  EXPECT_TRUE(direction == "0; 0; 1" || direction == "0; 0; -1") << direction.toStdString();
  EXPECT_TRUE(window->followMainWindow->isChecked());
  EXPECT_EQ(window->windowTitle(), "3D Stress State");
  EXPECT_FALSE(window->isModal());
}

TEST_F(Stress3DWindowTest, YieldStrengthGivesTheFactorsOfSafety) {
  struct Case { const char* name; const char* sigmaX; const char* sigmaY; const char* tauXY; const char* yield;
                const char* vonMises; const char* tresca; };
  const Case cases[] = {
      {"240 over 120.466 and 132", "100", "60", "-48", "240", "1.992", "1.818"},
      {"uniaxial 100, yield 250", "100", "0", "0", "250", "2.5", "2.5"},
      {"no stress: safe by any factor", "0", "0", "0", "250", "\u221E", "\u221E"},
      {"blank yield box: none", "100", "0", "0", "  ", "", ""},
  };
  for (const Case& c : cases) {
    window->InputBoxes[kSigmaX]->setText(c.sigmaX);
    window->InputBoxes[kSigmaY]->setText(c.sigmaY);
    window->InputBoxes[kTauXY]->setText(c.tauXY);
    window->InputBoxes[kYield]->setText(c.yield);
    window->updateButton->click();
    EXPECT_EQ(Shown(*window, kSafetyVonMises), QString::fromUtf8(c.vonMises)) << c.name;
    EXPECT_EQ(Shown(*window, kSafetyTresca), QString::fromUtf8(c.tresca)) << c.name;
  }
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

TEST_F(Stress3DWindowTest, AnIllegalBoxIsRefusedWithTheMainWindowsWarning) {
  struct Case { const char* name; Box box; const char* text; };
  const Case cases[] = {
      {"the other separator", kSigmaZ, "1,5"},
      {"letters", kTauYZ, "abc"},
      {"beyond the double range", kTauZX, "1e999"},
      {"grouping", kSigmaX, "1 000"},
      {"illegal yield strength", kYield, "strong"},
  };
  for (const Case& c : cases) {
    fake.dialogs.warnings.clear();
    const QString before = Shown(*window, kSigma1), was = window->InputBoxes[c.box]->text();
    Type(window->InputBoxes[c.box], c.text);
    Tab();  // leaving the box runs the update
    ASSERT_EQ(fake.dialogs.warnings.size(), 1) << c.name;
    EXPECT_EQ(fake.dialogs.warnings[0], QString("\"\u2068%1\u2069\" is an illegal value!").arg(c.text)) << c.name;
    EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[c.box]) << c.name;
    EXPECT_EQ(Shown(*window, kSigma1), before) << c.name;  // nothing stored changes
    EXPECT_NE(window->diagramView->accessibleDescription().indexOf("invalid"), -1) << c.name;
    window->InputBoxes[c.box]->setText(was);
  }
  // Put right, the update goes through again: the start state.
  window->updateButton->click();
  EXPECT_EQ(Shown(*window, kSigma1), "132");
}

// Legal numbers are never called illegal: a state whose circles cannot be
// drawn is said to be out of range under them, with no warning and the
// focus left alone; a figure alone beyond a double says so in its box.
TEST_F(Stress3DWindowTest, ResultsBeyondADoubleAreSaidToBeOutOfRange) {
  // sigma1 of the first is about 1.8e308; the second's circles are those of
  // about 1.6e200, but I2 = -tau yz^2 = -1e400 and I3 are not doubles.
  window->InputBoxes[kSigmaX]->setText("1e308");
  window->InputBoxes[kSigmaY]->setText("-1e308");
  window->InputBoxes[kTauYZ]->setText("1.7e308");
  window->InputBoxes[kSigmaZ]->setFocus(Qt::OtherFocusReason);
  window->updateButton->click();
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_EQ(window->lblMessage->text(), "The stresses are out of range.");
  for (QLineEdit* box : window->ResultBoxes) EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
  EXPECT_NE(window->diagramView->accessibleDescription().indexOf("invalid"), -1);

  window->InputBoxes[kSigmaX]->setText("1e200");
  window->InputBoxes[kSigmaY]->setText("0");
  window->InputBoxes[kTauXY]->setText("0");
  window->InputBoxes[kTauYZ]->setText("1e200");
  window->updateButton->click();
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_TRUE(window->lblMessage->text().isEmpty());
  EXPECT_EQ(Shown(*window, kSigma1), "1E200") << "x and the yz pair: 1e200 twice and -1e200";
  EXPECT_EQ(Shown(*window, kI1), "1E200");
  EXPECT_EQ(Shown(*window, kI2), "out of range");
  EXPECT_EQ(Shown(*window, kI3), "out of range");
}

// Yield strength: a positive number or nothing.
TEST_F(Stress3DWindowTest, AYieldStrengthOfZeroOrBelowIsRefused) {
  for (const char* yield : {"0", "-250"}) {
    fake.dialogs.warnings.clear();
    Type(window->InputBoxes[kYield], yield);
    Tab();
    ASSERT_EQ(fake.dialogs.warnings.size(), 1) << yield;
    EXPECT_EQ(fake.dialogs.warnings[0], "The yield strength must be positive.") << yield;
    EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[kYield]) << yield;
    EXPECT_TRUE(Shown(*window, kSafetyVonMises).isEmpty()) << yield;
  }
}

// A yield strength of zero is no strength, but the stresses are valid: the
// circles and every result but the factors of safety stand, the refusal is
// said once and stays said under the circles, and no later focus change
// brings the warning back or holds the focus in the box.
TEST_F(Stress3DWindowTest, AYieldStrengthOfZeroIsSaidOnceAndTheStressesStand) {
  QLineEdit* yield = window->InputBoxes[kYield];
  Type(yield, "0");
  Tab();
  ASSERT_EQ(fake.dialogs.warnings.size(), 1);
  EXPECT_EQ(window->lblMessage->text(), "The yield strength must be positive.");
  EXPECT_EQ(Shown(*window, kVonMises), "120.466");
  EXPECT_TRUE(Shown(*window, kSafetyVonMises).isEmpty());
  const QString description = window->diagramView->accessibleDescription();
  EXPECT_TRUE(description.startsWith("Three Mohr's circles")) << description.toStdString();

  for (int i = 0; i < 3; ++i) Tab();
  EXPECT_EQ(fake.dialogs.warnings.size(), 1) << "said once";
  EXPECT_NE(QApplication::focusWidget(), yield);
  // A new stress is taken while the yield strength stays refused: sigma z
  // of -50 is the least principal stress beside the plane's 132 and 28.
  Type(window->InputBoxes[kSigmaZ], "-50");
  Tab();
  EXPECT_EQ(Shown(*window, kSigma3), "-50");
  EXPECT_EQ(fake.dialogs.warnings.size(), 1);
  EXPECT_EQ(window->lblMessage->text(), "The yield strength must be positive.");

  // Put right, the factors come back and the line clears; refused again,
  // it is said again.
  Type(yield, "364");
  Tab();
  EXPECT_FALSE(Shown(*window, kSafetyTresca).isEmpty());
  EXPECT_TRUE(window->lblMessage->text().isEmpty());
  Type(yield, "0");
  Tab();
  EXPECT_EQ(fake.dialogs.warnings.size(), 2);
}

TEST_F(Stress3DWindowTest, EnterInABoxRunsTheUpdate) {
  Type(window->InputBoxes[kSigmaZ], "200");
  QTest::keyClick(window->InputBoxes[kSigmaZ], Qt::Key_Return);
  EXPECT_EQ(Shown(*window, kSigma1), "200");
  EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[kSigmaZ]);
}

// sigma z = 200 over the start state: principal 200, 132, 28, the big
// circle (centre 114, radius 86 stress units) filling the image with room
// for its labels. Wherever it stands, the small circles and X (100, tau 48
// up) stand where the stresses put them on it: sigma2 at 18/86 of its
// radius right of its centre, X at 14/86 left and 48/86 up.
TEST_F(Stress3DWindowTest, TheDiagramsCirclesStandWhereTheStressesPutThem) {
  Type(window->InputBoxes[kSigmaZ], "200");
  window->updateButton->click();
  RecordingImage image(360, 280);
  window->DrawFigure(&image);
  std::vector<DrawCall> rims;
  for (const DrawCall& c : image.CallsOf(DrawOp::kEllipse))
    if (c.w > 10) rims.push_back(c);
  ASSERT_EQ(rims.size(), 3u);
  const double rho = rims[0].w / 2, cx = rims[0].x + rho, cy = rims[0].y + rho;
  EXPECT_GT(rho, 90) << "it fills the image";
  const double sigma2 = cx + rho * 18 / 86, sigma3 = cx - rho, sigma1 = cx + rho;
  const struct { const char* circle; double left, width; } want[] = {
      {"sigma2..sigma1", sigma2, sigma1 - sigma2}, {"sigma3..sigma2", sigma3, sigma2 - sigma3}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(rims[i + 1].x, want[i].left, 1e-3) << want[i].circle;
    EXPECT_NEAR(rims[i + 1].w, want[i].width, 1e-3) << want[i].circle;
    EXPECT_NEAR(rims[i + 1].y + rims[i + 1].h / 2, cy, 1e-3) << want[i].circle;
  }
  const double xAt = cx - rho * 14 / 86, yAt = cy - rho * 48 / 86;
  const auto markers = image.CallsOf(DrawOp::kFillEllipse);
  const bool xShown = std::any_of(markers.begin(), markers.end(), [&](const DrawCall& c) {
    return std::fabs(c.x + c.w / 2 - xAt) < 1e-3 && std::fabs(c.y + c.h / 2 - yAt) < 1e-3;
  });
  EXPECT_TRUE(xShown) << "a plane state shows X's marker";
  const auto texts = image.CallsOf(DrawOp::kText);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawCall& c) { return c.text == "X"; }));

  // Shear out of the plane: no plane points.
  Type(window->InputBoxes[kTauYZ], "10");
  window->updateButton->click();
  image.Reset();
  window->DrawFigure(&image);
  for (const DrawCall& c : image.CallsOf(DrawOp::kText)) EXPECT_NE(c.text, "X");
  EXPECT_NE(window->diagramView->accessibleDescription().indexOf("Three Mohr's circles"), -1);
}

TEST_F(Stress3DWindowTest, TheDiagramIsDrawnForTheScreensDensity) {
  window->diagramView->SetPixelRatio(2);
  window->updateButton->click();
  EXPECT_EQ(window->diagramView->Bitmap().size(), window->diagramView->size() * 2);
  EXPECT_EQ(window->diagramView->Bitmap().devicePixelRatio(), 2.0);
}

TEST_F(Stress3DWindowTest, CopyResultsFromAnywhereWithCtrlShiftC) {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window->InputBoxes[kTauXY], Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("Normal Stress \u03C3x\t100\nNormal Stress \u03C3y\t60\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Principal Stress \u03C31\t132\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Von Mises Stress \u03C3vM\t120.466\n"))) << text.toStdString();
  EXPECT_FALSE(text.contains("Factor of Safety")) << "no yield strength, no factor lines";
}

TEST_F(Stress3DWindowTest, TheDiagramsMenuCopiesAndSavesIt) {
  QGuiApplication::clipboard()->clear();
  window->CopyImage->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window->diagramView->Bitmap().size());

  fake.dialogs.saveAnswers = {Path("circles"), Path("circles")};
  fake.dialogs.saveFilterAnswers = {1, 0};
  window->SaveImageAs->trigger();
  window->SaveImageAs->trigger();
  EXPECT_EQ(fake.dialogs.saveFilters[0], "PNG image (*.png);;SVG image (*.svg)");
  EXPECT_EQ(fake.dialogs.saveProposals[0], "Mohr's Circles.png");
  const QByteArray svg = Read(Path("circles.svg"));
  EXPECT_TRUE(QSvgRenderer(svg).isValid());
  EXPECT_TRUE(svg.contains("132")) << "the labels as text";
  QImage png;
  EXPECT_TRUE(png.loadFromData(Read(Path("circles.png")), "PNG"));
  EXPECT_EQ(png.size(), window->diagramView->Bitmap().size());
}

TEST_F(Stress3DWindowTest, KeyboardReachesEverythingInOrder) {
  window->InputBoxes[kSigmaX]->setFocus(Qt::OtherFocusReason);
  QList<QWidget*> want(window->InputBoxes.begin() + 1, window->InputBoxes.end());
  want << window->followMainWindow << window->updateButton << window->copyResults << window->exportResults
       << window->showWork << window->diagramView << window->ResultBoxes[0];
  for (QWidget* next : want) {
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  // The diagram's menu from the keyboard, and its name and description.
  EXPECT_EQ(window->diagramView->accessibleName(), "Mohr's Circles");
  EXPECT_FALSE(window->diagramView->accessibleDescription().isEmpty());
  for (QLineEdit* box : window->InputBoxes) EXPECT_FALSE(box->accessibleName().isEmpty());
}

}  // namespace
