// The "Strain Rosette" window on its own; Apply to Main Window is in
// tests/windows/main/ToolsTest.cpp.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QClipboard>
#include <QSignalSpy>
#include <cmath>

#include "drawing/qt/DiagramView.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/ToolWindowFixture.h"
#include "windows/rosette/RosetteWindow.h"

using namespace tq::windows;

namespace {

using RosetteWindowTest = ToolWindowTest<TRosetteWindow>;

enum Box { kAngleA, kAngleB, kAngleC, kReadingA, kReadingB, kReadingC, kModulus, kPoisson };
enum Row { kStrainX, kStrainY, kShearStrain, kStrain1, kStrain2, kMaxShearStrain, kAngle, kStressX, kStressY,
           kShearStress };

void Enter(TRosetteWindow& w, int layout, const std::array<const char*, 8>& texts) {
  w.gaugeLayout->setCurrentIndex(layout);
  for (int i = 0; i < 8; ++i)
    if (texts[i] != nullptr) w.InputBoxes[i]->setText(texts[i]);
}

QStringList Shown(const TRosetteWindow& w) {
  QStringList texts;
  for (QLineEdit* box : w.ResultBoxes) texts << box->text();
  return texts;
}

// Each worked by hand from the gauges' equation
// eps(theta) = eps x cos^2 + eps y sin^2 + gamma xy sin cos:
//  rectangular: eps x = a, eps y = c, gamma = 2b - a - c;
//  delta: eps x = a, eps y = (2(b + c) - a) / 3, gamma = 2(b - c) / sqrt 3;
//  custom 0, 30, 90: eps x = a, eps y = c, and b = a 3/4 + c 1/4 + gamma sqrt3/4
//  read off the state (100, 300, 200).
// Then eps 1,2 = centre +- sqrt(((eps x - eps y)/2)^2 + (gamma/2)^2), and
// sigma x = E/(1 - nu^2) (eps x + nu eps y), tau = E/(2(1 + nu)) gamma, in MPa
// from GPa and microstrain.
TEST_F(RosetteWindowTest, WorkedLayouts) {
  struct Case {
    const char* name;
    int layout;
    std::array<const char*, 8> inputs;  // nullptr: as the layout sets it
    std::array<const char*, 10> shown;  // the angle's place left out: nullptr
  };
  const Case cases[] = {
      {"rectangular 500, 300, -100",
       TRosetteWindow::kRectangular,
       {nullptr, nullptr, nullptr, "500", "300", "-100", "200", "0.3"},
       {"500", "-100", "200", "516.228", "-116.228", "632.456", nullptr, "103.297", "10.989", "15.385"}},
      {"delta 400, 100, -200",
       TRosetteWindow::kDelta,
       {nullptr, nullptr, nullptr, "400", "100", "-200", "200", "0.3"},
       {"400", "-200", "346.41", "446.41", "-246.41", "692.82", nullptr, "74.725", "-17.582", "26.647"}},
      {"custom 0, 30, 90",
       TRosetteWindow::kCustom,
       {"0", "30", "90", "100", "236.60254037844385", "300", "200", "0.3"},
       {"100", "300", "200", "341.421", "58.579", "282.843", nullptr, "41.758", "72.527", "15.385"}},
      {"units: 1000 microstrain along x at 200 GPa is 200 MPa",
       TRosetteWindow::kRectangular,
       {nullptr, nullptr, nullptr, "1000", "500", "0", "200", "0"},
       {"1000", "0", "0", "1000", "0", "1000", nullptr, "200", "0", "0"}},
      {"units: equal strain all round at 70 GPa",
       TRosetteWindow::kRectangular,
       {nullptr, nullptr, nullptr, "1000", "1000", "1000", "70", "0"},
       {"1000", "1000", "0", "1000", "1000", "0", "Any Angle", "70", "70", "0"}},
  };
  for (const Case& c : cases) {
    Enter(*window, c.layout, c.inputs);
    const QStringList shown = Shown(*window);
    for (int row = 0; row < 10; ++row)
      if (c.shown[row] != nullptr) {
        EXPECT_EQ(shown[row], c.shown[row]) << c.name << ", " << window->ResultLabels[row]->text().toStdString();
      }
    EXPECT_TRUE(window->lblMessage->text().isEmpty()) << c.name;
  }
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

TEST_F(RosetteWindowTest, TheLayoutSetsItsAnglesAndOnlyCustomLetsThemBeTyped) {
  struct Case { int layout; const char* a; const char* b; const char* c; bool editable; };
  const Case cases[] = {{TRosetteWindow::kDelta, "0", "60", "120", false},
                        {TRosetteWindow::kRectangular, "0", "45", "90", false},
                        {TRosetteWindow::kCustom, "0", "45", "90", true}};  // Custom starts from what stands
  for (const Case& c : cases) {
    window->gaugeLayout->setCurrentIndex(c.layout);
    EXPECT_EQ(window->InputBoxes[kAngleA]->text(), c.a);
    EXPECT_EQ(window->InputBoxes[kAngleB]->text(), c.b);
    EXPECT_EQ(window->InputBoxes[kAngleC]->text(), c.c);
    for (int gauge = 0; gauge < 3; ++gauge) {
      QLineEdit* box = window->InputBoxes[gauge];
      EXPECT_EQ(!box->isReadOnly(), c.editable);
      EXPECT_EQ(box->focusPolicy() != Qt::NoFocus, c.editable) << "Tab stops only where typing does something";
      EXPECT_EQ(box->palette().color(QPalette::Base) == window->palette().color(QPalette::Window), !c.editable)
          << "the read-only look";
    }
  }
  EXPECT_EQ(window->gaugeLayout->itemText(0), QString::fromUtf8("Rectangular (0\u00B0, 45\u00B0, 90\u00B0)"));
  EXPECT_EQ(window->gaugeLayout->itemText(1), QString::fromUtf8("Delta (0\u00B0, 60\u00B0, 120\u00B0)"));
  EXPECT_EQ(window->gaugeLayout->itemText(2), "Custom");
}

// Gauges along fewer than three lines are a state of the three angle boxes
// together, mended in any order: said under the circle, never with a
// warning that would pull the focus back to one box.
TEST_F(RosetteWindowTest, ALayoutThatDeterminesNoStrainIsSaidWithoutATrap) {
  struct Case { const char* name; const char* a; const char* b; const char* c; };
  const Case cases[] = {{"two gauges alike", "0", "0", "90"},
                        {"half a turn apart is the same line", "0", "60", "240"},
                        {"all three alike", "30", "30", "30"}};
  QSignalSpy applied(window.get(), &TRosetteWindow::ApplyRequested);
  for (const Case& c : cases) {
    Enter(*window, TRosetteWindow::kCustom, {c.a, c.b, c.c, "500", "300", "-100", "200", "0.3"});
    EXPECT_FALSE(window->lblMessage->text().isEmpty()) << c.name;
    EXPECT_EQ(Shown(*window), QStringList(10, QString())) << c.name;  // no results rather than a guess
    window->applyToMainWindow->click();
    EXPECT_TRUE(fake.dialogs.warnings.isEmpty()) << c.name << ": Apply says it under the circle too";
  }
  EXPECT_EQ(applied.count(), 0);

  // Custom 0, 45, 90; C typed to 45 and left: B then C mended by the mouse
  // and Tab, as a user would, with the focus going where the user sends it.
  Enter(*window, TRosetteWindow::kCustom, {"0", "45", "90", "500", "300", "-100", "200", "0.3"});
  Type(window->InputBoxes[kAngleC], "45");
  Tab();
  EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[kReadingA]);
  EXPECT_FALSE(window->lblMessage->text().isEmpty());
  Type(window->InputBoxes[kAngleB], "60");
  Tab();
  EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[kAngleC]);
  Type(window->InputBoxes[kAngleC], "120");
  Tab();
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_TRUE(window->lblMessage->text().isEmpty());
  EXPECT_EQ(Shown(*window)[kStrainX], "500");
}

TEST_F(RosetteWindowTest, AnIllegalBoxIsRefusedWithTheMainWindowsWarning) {
  struct Case { const char* name; Box box; const char* text; bool strainsStay; };
  const Case cases[] = {{"letters in a reading", kReadingB, "abc", false},
                        {"the other separator", kModulus, "200,5", true},
                        {"a reading beyond the double range", kReadingA, "1e400", false}};
  for (const Case& c : cases) {
    Type(window->InputBoxes[c.box], c.text);
    const QStringList shown = Shown(*window);
    EXPECT_EQ(shown[kStrainX].isEmpty(), !c.strainsStay) << c.name;
    EXPECT_TRUE(shown[kStressX].isEmpty()) << c.name;
    Tab();
    ASSERT_EQ(fake.dialogs.warnings.size(), 1) << c.name;
    EXPECT_EQ(fake.dialogs.warnings.takeFirst(), QString("\"\u2068%1\u2069\" is an illegal value!").arg(c.text)) << c.name;
    EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[c.box]) << c.name;
    window->InputBoxes[c.box]->setText("100");
  }
}

// Enter applies a box as leaving it does, as in the main window: an illegal
// text is refused with the warning and the focus stays in the box.
TEST_F(RosetteWindowTest, EnterInABoxAppliesItAsLeavingItDoes) {
  window->InputBoxes[kReadingC]->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(window->InputBoxes[kReadingC], Qt::Key_Return);
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[kReadingC]);
  window->InputBoxes[kReadingC]->setText("-1oo");
  QTest::keyClick(window->InputBoxes[kReadingC], Qt::Key_Return);
  ASSERT_EQ(fake.dialogs.warnings.size(), 1);
  EXPECT_EQ(fake.dialogs.warnings.takeFirst(), QString("\"\u2068-1oo\u2069\" is an illegal value!"));
  EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[kReadingC]);
  // A Poisson's ratio of no material is blamed on its own box, E on its.
  window->InputBoxes[kReadingC]->setText("-100");
  for (const auto& [box, text] : {std::pair{kPoisson, "0.7"}, std::pair{kModulus, "-200"}}) {
    window->InputBoxes[box]->setText(text);
    QTest::keyClick(window->InputBoxes[box], Qt::Key_Return);
    ASSERT_EQ(fake.dialogs.warnings.size(), 1) << text;
    fake.dialogs.warnings.clear();
    EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[box]) << text;
  }
}

// The strains do not depend on E and nu: without them only the stresses
// go, with a line that names the box they need; Apply asks for it.
TEST_F(RosetteWindowTest, WithoutEOrNuTheStrainsStayAndTheLineNamesWhatIsNeeded) {
  struct Case { const char* name; const char* modulus; const char* poisson; const char* line; };
  const Case cases[] = {
      {"no E", "", "0.3", "Young's modulus E is needed for the stresses."},
      {"no nu", "200", " ", "Poisson's ratio \u03BD is needed for the stresses."},
      {"neither", "", "", "Young's modulus E and Poisson's ratio \u03BD are needed for the stresses."},
  };
  for (const Case& c : cases) {
    Enter(*window, TRosetteWindow::kRectangular, {nullptr, nullptr, nullptr, "500", "300", "-100", c.modulus, c.poisson});
    window->InputBoxes[kModulus]->setFocus(Qt::OtherFocusReason);
    Tab();  // leaving an empty box is no mistake
    EXPECT_TRUE(fake.dialogs.warnings.isEmpty()) << c.name;
    const QStringList shown = Shown(*window);
    EXPECT_EQ(shown.mid(0, 3), QStringList({"500", "-100", "200"})) << c.name;
    EXPECT_EQ(shown.mid(kStressX), QStringList(3, QString())) << c.name;
    EXPECT_EQ(window->lblMessage->text(), QString::fromUtf8(c.line)) << c.name;
    window->applyToMainWindow->click();
    ASSERT_EQ(fake.dialogs.warnings.size(), 1) << c.name << ": Apply needs the stresses";
    EXPECT_EQ(fake.dialogs.warnings.takeFirst(), QString::fromUtf8(c.line)) << c.name;
  }
}

TEST_F(RosetteWindowTest, ElasticConstantsOutsideAMaterialsRangeAreRefused) {
  for (const char* poisson : {"0.6", "-1"}) {
    window->InputBoxes[kPoisson]->setText(poisson);
    EXPECT_FALSE(window->lblMessage->text().isEmpty()) << poisson;
    EXPECT_TRUE(window->ResultBoxes[kStressX]->text().isEmpty()) << poisson;
  }
  window->InputBoxes[kPoisson]->setText("0.3");
  window->InputBoxes[kModulus]->setText("0");
  EXPECT_FALSE(window->lblMessage->text().isEmpty());
  window->applyToMainWindow->click();
  EXPECT_EQ(fake.dialogs.warnings.size(), 1);
}

TEST_F(RosetteWindowTest, TabGoesLayoutAnglesReadingsModulusRatioThenTheButtons) {
  // A standard layout's angles are fixed: Tab passes them.
  window->gaugeLayout->setFocus(Qt::OtherFocusReason);
  QList<QWidget*> want(window->InputBoxes.begin() + kReadingA, window->InputBoxes.end());
  want << window->applyToMainWindow << window->copyResults << window->exportResults << window->showWork;
  for (QWidget* next : want) {
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  window->gaugeLayout->setCurrentIndex(TRosetteWindow::kCustom);
  window->gaugeLayout->setFocus(Qt::OtherFocusReason);
  for (int box = kAngleA; box <= kReadingA; ++box) {
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), window->InputBoxes[box]) << "Custom: box " << box;
  }
}

// 500, 300, -100: eps x 500, eps y -100, gamma/2 100; centre 200, radius
// sqrt(300^2 + 100^2). gamma/2 counts downward, as the caption beside it
// says, and the labels print the point as drawn: X below the centre line.
TEST_F(RosetteWindowTest, TheStrainCircleIsTheStressCirclesDrawingWithItsCaptions) {
  RecordingImage image(window->diagramView->Diagram().Width(), window->diagramView->Diagram().Height());
  window->DrawFigure(&image);
  QStringList texts;
  for (const DrawCall& c : image.CallsOf(DrawOp::kText)) texts << QString::fromStdString(c.text);
  EXPECT_EQ(texts, QStringList({QString::fromUtf8("\u03B5"), QString::fromUtf8("\u03B3/2"), "[500,100]", "X",
                                "[-100,-100]", "Y"}));
  const auto markers = image.CallsOf(DrawOp::kFillEllipse);
  ASSERT_EQ(markers.size(), 3u);
  const double rho = markers[0].w / 2, cx = markers[0].x + rho, cy = markers[0].y + rho;
  const double radius = std::hypot(300.0, 100.0);
  EXPECT_NEAR(markers[1].x + markers[1].w / 2, cx + rho * 300 / radius, 1e-3);
  EXPECT_NEAR(markers[1].y + markers[1].h / 2, cy + rho * 100 / radius, 1e-3) << "X below the centre line";
  EXPECT_NE(window->diagramView->accessibleDescription().indexOf("strain"), -1);
}

// Equal readings make a circle of radius zero, shown as its one point with
// its name; the readings after them make a circle again, drawn with its
// points and labels.
TEST_F(RosetteWindowTest, TheCircleComesBackAfterEqualReadings) {
  Enter(*window, TRosetteWindow::kRectangular, {nullptr, nullptr, nullptr, "50", "50", "50", "200", "0.3"});
  EXPECT_EQ(Shown(*window)[kAngle], "Any Angle");
  {
    RecordingImage point(window->diagramView->Diagram().Width(), window->diagramView->Diagram().Height());
    window->DrawFigure(&point);
    EXPECT_EQ(point.CallsOf(DrawOp::kFillEllipse).size(), 1u) << "the one point";
    const auto texts = point.CallsOf(DrawOp::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "\u03B51 = \u03B52 = 50 = X = Y");
    EXPECT_NE(window->diagramView->accessibleDescription().indexOf("one point"), -1)
        << window->diagramView->accessibleDescription().toStdString();
  }
  Enter(*window, TRosetteWindow::kRectangular, {nullptr, nullptr, nullptr, "500", "300", "-100", "200", "0.3"});
  EXPECT_EQ(Shown(*window)[kAngle], "9.217");
  RecordingImage image(window->diagramView->Diagram().Width(), window->diagramView->Diagram().Height());
  window->DrawFigure(&image);
  EXPECT_EQ(image.CallsOf(DrawOp::kFillEllipse).size(), 3u) << "the circle, X and Y";
  EXPECT_EQ(image.CallsOf(DrawOp::kText).size(), 6u) << "the axes' captions and the two points' labels";
}

TEST_F(RosetteWindowTest, CopyResultsWithCtrlShiftC) {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window->InputBoxes[kReadingA], Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("Layout\tRectangular (0\u00B0, 45\u00B0, 90\u00B0)\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Normal Stress \u03C3x (MPa)\t103.297\n"))) << text.toStdString();
}

}  // namespace
