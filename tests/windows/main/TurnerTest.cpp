// Turning the element by hand: each gesture puts an angle into the box and
// runs the same update as the Update button.
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramView.h"
#include "tests/support/MainWindowFixture.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

class TurnerTest : public MainWindowTest {
 protected:
  // A mouse event as the window gets it; moves carry the left button while
  // it is held.
  void Mouse(QWidget* on, QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (type == QEvent::MouseButtonPress) held_ = true;
    if (type == QEvent::MouseButtonRelease) held_ = false;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, on->mapToGlobal(at), button, held_ ? Qt::LeftButton : Qt::NoButton, modifiers);
    QApplication::sendEvent(on, &event);
  }

  // The direction of X' on Mohr's circle from its centre, in degrees
  // counter-clockwise on screen, as the diagram stands now.
  double XPrimeDirection() const {
    const StressResults& r = form->Results();
    return std::atan2(-r.rotatedShear, r.rotatedNormalX - r.average) * 180 / M_PI;
  }

  // The image point on the circle in that direction, through the circle's
  // own map from stresses to pixels.
  QPointF OnCircle(double degrees, double ofRadius = 1.0) const {
    const StressResults& r = form->Results();
    const double b = degrees * M_PI / 180;
    const PointF p = MohrPixel(MohrCircleFrame(kMohrImageWidth, kDiagramImageHeight), r,
                               {r.average + ofRadius * r.radius * std::cos(b), ofRadius * r.radius * std::sin(b)});
    return {p.x, p.y};
  }

  // The image point at distance from the rotated element's centre, in the
  // direction degrees.
  static QPointF AroundElement(double degrees, double distance = 30) {
    const double t = degrees * M_PI / 180;
    return QPointF(kElementImageWidth / 2.0, kDiagramImageHeight / 2.0) +
           QPointF(distance * std::cos(t), -distance * std::sin(t));
  }

  // Presses on the rotated element, turns the pointer about its centre by
  // `degrees` in steps of at most 25, releases.
  void DragElement(double degrees) {
    const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 25));
    Mouse(form->img2, QEvent::MouseButtonPress, AroundElement(10));
    for (int step = 1; step <= steps; ++step)
      Mouse(form->img2, QEvent::MouseMove, AroundElement(10 + degrees * step / steps));
    Mouse(form->img2, QEvent::MouseButtonRelease, AroundElement(10 + degrees));
  }

  void SetAngle(const QString& text) {
    form->edt4->setText(text);
    form->btn1Click();
    ASSERT_EQ(form->edt4->text(), text);
    ASSERT_TRUE(fake.dialogs.warnings.isEmpty());
  }

  // Presses on X', moves round the circle by `degrees` in steps, releases.
  void DragRoundCircle(double degrees, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool release = true) {
    const double start = XPrimeDirection();
    Mouse(form->img3, QEvent::MouseButtonPress, OnCircle(start));
    for (int step = 1; step <= 12; ++step)
      Mouse(form->img3, QEvent::MouseMove, OnCircle(start + degrees * step / 12), modifiers);
    if (release) Mouse(form->img3, QEvent::MouseButtonRelease, OnCircle(start + degrees));
  }

  bool held_ = false;

  void Wheel(int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(5, 5), form->edt4->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->edt4, &event);
  }
};

// Half way round the circle X' stands where Y' stood: the element turned a
// quarter turn, with the normal stresses swapped and the shear negated.
TEST_F(TurnerTest, DraggingXPrimeToTheOppositeSideTurnsTheElementAQuarterTurn) {
  DragRoundCircle(180);
  EXPECT_EQ(form->edt4->text(), "120");
  EXPECT_EQ(form->edt13->text(), "111.569") << "normal stress along X'";
  EXPECT_EQ(form->edt12->text(), "48.431") << "normal stress along Y'";
  EXPECT_EQ(form->edt11->text(), "41.321") << "shear stress on the rotated element";
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  DragRoundCircle(-90);  // and back the other way, by an eighth
  EXPECT_EQ(form->edt4->text(), "75");
}

TEST_F(TurnerTest, DraggingRoundsToATenthAndWithCtrlToWholeDegrees) {
  DragRoundCircle(13.37);
  EXPECT_EQ(form->edt4->text(), "36.7");  // 30 + 13.37 / 2
  EXPECT_EQ(form->Inputs().rotationAngle, 36.7);
  Open();
  DragRoundCircle(13.37, Qt::ControlModifier);
  EXPECT_EQ(form->edt4->text(), "37");
}

TEST_F(TurnerTest, EscapeDuringADragRestoresTheStartingAngle) {
  DragRoundCircle(100, Qt::NoModifier, false);
  ASSERT_EQ(form->edt4->text(), "80");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(form->edt4->text(), "30");
  EXPECT_EQ(PanelTexts(), QStringList({"132", "28", "52", "80", "-33.69", "11.31", "48.431", "111.569", "-41.321"}));
  Mouse(form->img3, QEvent::MouseMove, OnCircle(XPrimeDirection() + 70));  // the drag has ended
  Mouse(form->img3, QEvent::MouseButtonRelease, OnCircle(XPrimeDirection() + 70));
  EXPECT_EQ(form->edt4->text(), "30");
}

TEST_F(TurnerTest, TheCursorShowsWhereTheCircleAndTheElementCanBeGrabbed) {
  Mouse(form->img3, QEvent::MouseMove, OnCircle(40));
  EXPECT_EQ(form->img3->cursor().shape(), Qt::OpenHandCursor);
  Mouse(form->img3, QEvent::MouseButtonPress, OnCircle(40));
  EXPECT_EQ(form->img3->cursor().shape(), Qt::ClosedHandCursor);
  Mouse(form->img3, QEvent::MouseButtonRelease, OnCircle(40));
  Mouse(form->img3, QEvent::MouseMove, QPointF(3, 3));  // a corner, off the circle
  EXPECT_EQ(form->img3->cursor().shape(), Qt::ArrowCursor);
  Mouse(form->img2, QEvent::MouseMove, AroundElement(0, 0));
  EXPECT_EQ(form->img2->cursor().shape(), Qt::OpenHandCursor);
  Mouse(form->img1, QEvent::MouseMove, AroundElement(0, 0));
  EXPECT_EQ(form->img1->cursor().shape(), Qt::ArrowCursor) << "the element as entered is not turned";
}

TEST_F(TurnerTest, NoDragWithoutACircleOrWhileABoxIsIllegal) {
  form->edt1->setText("50");
  form->edt2->setText("50");
  form->edt3->setText("0");
  form->btn1Click();
  ASSERT_TRUE(form->Results().anyAngle);
  const QPointF centre(kMohrImageWidth / 2.0, kDiagramImageHeight / 2.0);
  Mouse(form->img3, QEvent::MouseButtonPress, centre + QPointF(40, 0));
  Mouse(form->img3, QEvent::MouseMove, centre + QPointF(0, -40));
  Mouse(form->img3, QEvent::MouseButtonRelease, centre + QPointF(0, -40));
  EXPECT_EQ(form->edt4->text(), "30");

  Open();
  form->edt1->setText("1x");  // typed, not yet taken
  DragRoundCircle(90);
  EXPECT_EQ(form->edt4->text(), "30");
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty()) << "no update ran";
}

// The element turns as far as the pointer turns about its centre.
TEST_F(TurnerTest, DraggingTheRotatedElementTurnsItWithThePointer) {
  Mouse(form->img2, QEvent::MouseButtonPress, AroundElement(10));
  for (int step = 1; step <= 10; ++step) Mouse(form->img2, QEvent::MouseMove, AroundElement(10 + 25 * step));
  Mouse(form->img2, QEvent::MouseButtonRelease, AroundElement(260));
  EXPECT_EQ(form->edt4->text(), "280");  // 30 + 250, past the half turn without a jump
  EXPECT_EQ(form->Inputs().rotationAngle, 280);
}

TEST_F(TurnerTest, KeysAndTheWheelStepTheAngleByOneATenthOrFifteen) {
  form->edt4->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->edt4, Qt::Key_Up);
  EXPECT_EQ(form->edt4->text(), "31");
  QTest::keyClick(form->edt4, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(form->edt4->text(), "31.1");
  QTest::keyClick(form->edt4, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(form->edt4->text(), "16.1");
  Wheel(1, Qt::NoModifier);
  EXPECT_EQ(form->edt4->text(), "17.1");
  Wheel(-1, Qt::ShiftModifier);
  EXPECT_EQ(form->edt4->text(), "17");
  Wheel(2, Qt::ControlModifier);
  EXPECT_EQ(form->edt4->text(), "47");
  EXPECT_EQ(form->Inputs().rotationAngle, 47) << "the update ran at once";
  // The other input boxes do nothing new.
  form->edt1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->edt1, Qt::Key_Up);
  EXPECT_EQ(form->edt1->text(), "100");
  EXPECT_EQ(form->edt4->text(), "47");
}

TEST_F(TurnerTest, DoubleClickOrEnterOnAPlaneAngleTurnsOntoThatPlane) {
  QTest::mouseDClick(form->edt9, Qt::LeftButton);
  EXPECT_EQ(form->Inputs().rotationAngle, form->Results().principalAngle);
  EXPECT_EQ(form->edt11->text(), "0") << "the rotated shear: none on a principal plane";
  EXPECT_EQ(form->edt13->text(), "132") << "the larger principal stress along X'";
  form->edt10->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->edt10, Qt::Key_Return);
  EXPECT_EQ(form->edt11->text(), "-52") << "the rotated shear: the maximum on its plane";
  EXPECT_EQ(form->edt13->text(), "80") << "normal stress along X': the average on a max-shear plane";

  form->edt1->setText("50");
  form->edt2->setText("50");
  form->edt3->setText("0");
  form->btn1Click();
  const QString before = form->edt4->text();
  QTest::mouseDClick(form->edt9, Qt::LeftButton);  // "Any Angle"
  EXPECT_EQ(form->edt4->text(), before);
}

// An angle so large that its doubles are whole degrees apart, or many turns
// apart: a gesture starts from it with its whole turns taken off, as the
// rotated element shows it, so the pointer and X' agree and a step turns it
// by the step.
struct HugeAngle {
  const char* name;
  const char* angle;
  const char* afterElementDrag;  // of +250 degrees
  const char* afterUp;
  const char* afterShiftUp;
};

// 10^16, 10^17 and 10^20 leave 280 after whole turns (each is a multiple of
// 40 and leaves 1 divided by 9); 123456789 leaves 189.
const HugeAngle kHugeAngles[] = {
    {"TenToThe16", "1e16", "530", "281", "280.1"},
    {"TenToThe17", "1e17", "530", "281", "280.1"},
    {"TenToThe20", "1E20", "530", "281", "280.1"},
    {"NineDigitsAndNineDecimals", "123456789.123456789", "439.1", "190.123457", "189.223457"},
};

class TurningHugeAngles : public TurnerTest, public ::testing::WithParamInterface<HugeAngle> {};

TEST_P(TurningHugeAngles, DraggingXPrimePutsItUnderThePointer) {
  SetAngle(GetParam().angle);
  const double start = XPrimeDirection();
  DragRoundCircle(60);
  EXPECT_NE(form->edt4->text(), GetParam().angle) << "the drag changed the angle";
  EXPECT_LT(std::fabs(form->Inputs().rotationAngle), 720) << form->edt4->text().toStdString();
  // Rounded to a tenth of a degree, X' is within two tenths of the pointer.
  EXPECT_NEAR(NearestTurn(XPrimeDirection(), start + 60, 360), start + 60, 0.2);
}

TEST_P(TurningHugeAngles, DraggingTheElementTurnsItByThePointersTurn) {
  SetAngle(GetParam().angle);
  DragElement(250);
  EXPECT_EQ(form->edt4->text(), GetParam().afterElementDrag);
}

TEST_P(TurningHugeAngles, StepsTurnByTheStepWithoutBinaryNoise) {
  SetAngle(GetParam().angle);
  form->edt4->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->edt4, Qt::Key_Up);
  EXPECT_EQ(form->edt4->text(), GetParam().afterUp);
  SetAngle(GetParam().angle);
  form->edt4->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->edt4, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(form->edt4->text(), GetParam().afterShiftUp);
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Angles, TurningHugeAngles, ::testing::ValuesIn(kHugeAngles),
                         [](const auto& info) { return std::string(info.param.name); });

// An angle typed but not applied is taken first, as leaving its box would
// take it, and the gesture starts from it.
TEST_F(TurnerTest, AGestureFirstTakesTheAngleTypedIntoTheBox) {
  Type(form->edt4, "45");
  DragElement(20);
  EXPECT_EQ(form->edt4->text(), "65");
  EXPECT_EQ(form->Inputs().rotationAngle, 65);

  Type(form->edt4, "45");
  Mouse(form->img2, QEvent::MouseButtonPress, AroundElement(10));
  Mouse(form->img2, QEvent::MouseMove, AroundElement(30));
  ASSERT_EQ(form->edt4->text(), "65");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(form->edt4->text(), "45") << "back to where the drag started";
  EXPECT_EQ(form->Inputs().rotationAngle, 45);

  Type(form->edt4, "100");
  QTest::keyClick(form->edt4, Qt::Key_Down);
  EXPECT_EQ(form->edt4->text(), "99");
  Type(form->edt4, "-10");
  Wheel(1, Qt::NoModifier);
  EXPECT_EQ(form->edt4->text(), "-9");
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

// A box typed into during a drag is read with the next angle; refused, the
// drag learns it and ends.
TEST_F(TurnerTest, ADragEndsWhenTheUpdateItRunsIsRefused) {
  DragRoundCircle(20, Qt::NoModifier, false);
  ASSERT_EQ(form->edt4->text(), "40");
  form->edt2->setText("7q");
  Mouse(form->img3, QEvent::MouseMove, OnCircle(XPrimeDirection() + 30));
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u20687q\u2069\" is an illegal value!"});
  const QString refused = form->edt4->text();
  form->edt2->setText("60");
  Mouse(form->img3, QEvent::MouseMove, OnCircle(XPrimeDirection() + 80));
  EXPECT_EQ(form->edt4->text(), refused) << "the drag has ended";
  EXPECT_EQ(form->img3->cursor().shape(), Qt::OpenHandCursor);
}

// Near the centre a pixel swings X' by tens of degrees: the inner half of the
// disc takes no hold; its outer half, the rim and the points X' and Y' do.
TEST_F(TurnerTest, OnlyTheOuterHalfOfTheCircleAndItsPointsTakeHold) {
  struct Press {
    const char* what;
    double ofRadius;
    bool holds;
  };
  const Press presses[] = {{"centre", 0.0, false}, {"inside half the radius", 0.45, false},
                           {"outside half the radius", 0.55, true}, {"rim", 1.0, true},
                           {"X' marker's edge", 1.09, true}, {"beyond the rim", 1.2, false}};
  for (const Press& press : presses) {
    Open();
    const QPointF at = OnCircle(XPrimeDirection(), press.ofRadius);
    Mouse(form->img3, QEvent::MouseMove, at);
    EXPECT_EQ(form->img3->cursor().shape(), press.holds ? Qt::OpenHandCursor : Qt::ArrowCursor) << press.what;
    Mouse(form->img3, QEvent::MouseButtonPress, at);
    Mouse(form->img3, QEvent::MouseMove, at + QPointF(1, 1));
    Mouse(form->img3, QEvent::MouseMove, OnCircle(XPrimeDirection() + 90));
    Mouse(form->img3, QEvent::MouseButtonRelease, OnCircle(XPrimeDirection() + 90));
    EXPECT_EQ(form->edt4->text() != "30", press.holds) << press.what;
  }
}

}  // namespace
