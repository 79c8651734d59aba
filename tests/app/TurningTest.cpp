// Turning the element by hand: each gesture puts an angle into the box and
// runs the same update as the Update button.
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "DiagramView.h"
#include "Geometry.h"
#include "MainWindowFixture.h"

namespace {

class TurningTest : public MainWindowTest {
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

  // The image point on the circle in that direction.
  static QPointF OnCircle(double degrees) {
    const MohrFrame frame = MohrCircleFrame(258, 211);
    const double b = degrees * M_PI / 180;
    return {frame.centreX + frame.rhoX * std::cos(b), frame.centreY - frame.rhoY * std::sin(b)};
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
TEST_F(TurningTest, DraggingXPrimeToTheOppositeSideTurnsTheElementAQuarterTurn) {
  DragRoundCircle(180);
  EXPECT_EQ(form->edt4->text(), "120");
  EXPECT_EQ(form->edt13->text(), "111.569");
  EXPECT_EQ(form->edt12->text(), "48.431");
  EXPECT_EQ(form->edt11->text(), "41.321");
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  DragRoundCircle(-90);  // and back the other way, by an eighth
  EXPECT_EQ(form->edt4->text(), "75");
}

TEST_F(TurningTest, DraggingRoundsToATenthAndWithCtrlToWholeDegrees) {
  DragRoundCircle(13.37);
  EXPECT_EQ(form->edt4->text(), "36.7");  // 30 + 13.37 / 2
  EXPECT_EQ(form->Inputs().rotationAngle, 36.7);
  Open();
  DragRoundCircle(13.37, Qt::ControlModifier);
  EXPECT_EQ(form->edt4->text(), "37");
}

TEST_F(TurningTest, EscapeDuringADragRestoresTheStartingAngle) {
  DragRoundCircle(100, Qt::NoModifier, false);
  ASSERT_EQ(form->edt4->text(), "80");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(form->edt4->text(), "30");
  EXPECT_EQ(PanelTexts(), QStringList({"132", "28", "52", "80", "-33.69", "11.31", "48.431", "111.569", "-41.321"}));
  Mouse(form->img3, QEvent::MouseMove, OnCircle(XPrimeDirection() + 70));  // the drag has ended
  Mouse(form->img3, QEvent::MouseButtonRelease, OnCircle(XPrimeDirection() + 70));
  EXPECT_EQ(form->edt4->text(), "30");
}

TEST_F(TurningTest, TheCursorShowsWhereTheCircleAndTheElementCanBeGrabbed) {
  Mouse(form->img3, QEvent::MouseMove, OnCircle(40));
  EXPECT_EQ(form->img3->cursor().shape(), Qt::OpenHandCursor);
  Mouse(form->img3, QEvent::MouseButtonPress, OnCircle(40));
  EXPECT_EQ(form->img3->cursor().shape(), Qt::ClosedHandCursor);
  Mouse(form->img3, QEvent::MouseButtonRelease, OnCircle(40));
  Mouse(form->img3, QEvent::MouseMove, QPointF(3, 3));  // a corner, off the circle
  EXPECT_EQ(form->img3->cursor().shape(), Qt::ArrowCursor);
  Mouse(form->img2, QEvent::MouseMove, QPointF(108.5, 105.5));
  EXPECT_EQ(form->img2->cursor().shape(), Qt::OpenHandCursor);
  Mouse(form->img1, QEvent::MouseMove, QPointF(108.5, 105.5));
  EXPECT_EQ(form->img1->cursor().shape(), Qt::ArrowCursor) << "the element as entered is not turned";
}

TEST_F(TurningTest, NoDragWithoutACircleOrWhileABoxIsIllegal) {
  form->edt1->setText("50");
  form->edt2->setText("50");
  form->edt3->setText("0");
  form->btn1Click();
  ASSERT_TRUE(form->Results().anyAngle);
  const MohrFrame frame = MohrCircleFrame(258, 211);
  Mouse(form->img3, QEvent::MouseButtonPress, QPointF(frame.centreX + 40, frame.centreY));
  Mouse(form->img3, QEvent::MouseMove, QPointF(frame.centreX, frame.centreY - 40));
  Mouse(form->img3, QEvent::MouseButtonRelease, QPointF(frame.centreX, frame.centreY - 40));
  EXPECT_EQ(form->edt4->text(), "30");

  Open();
  form->edt1->setText("1x");  // typed, not yet taken
  DragRoundCircle(90);
  EXPECT_EQ(form->edt4->text(), "30");
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty()) << "no update ran";
}

// The element turns as far as the pointer turns about its centre.
TEST_F(TurningTest, DraggingTheRotatedElementTurnsItWithThePointer) {
  const QPointF centre(108.5, 105.5);
  auto at = [&](double degrees) {
    const double t = degrees * M_PI / 180;
    return centre + QPointF(30 * std::cos(t), -30 * std::sin(t));
  };
  Mouse(form->img2, QEvent::MouseButtonPress, at(10));
  for (int step = 1; step <= 10; ++step) Mouse(form->img2, QEvent::MouseMove, at(10 + 25 * step));
  Mouse(form->img2, QEvent::MouseButtonRelease, at(260));
  EXPECT_EQ(form->edt4->text(), "280");  // 30 + 250, past the half turn without a jump
  EXPECT_EQ(form->Inputs().rotationAngle, 280);
}

TEST_F(TurningTest, KeysAndTheWheelStepTheAngleByOneATenthOrFifteen) {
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

TEST_F(TurningTest, DoubleClickOrEnterOnAPlaneAngleTurnsOntoThatPlane) {
  QTest::mouseDClick(form->edt9, Qt::LeftButton);
  EXPECT_EQ(form->Inputs().rotationAngle, form->Results().principalAngle);
  EXPECT_EQ(form->edt11->text(), "0") << "no shear on a principal plane";
  EXPECT_EQ(form->edt13->text(), "132") << "the larger principal stress along X'";
  form->edt10->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->edt10, Qt::Key_Return);
  EXPECT_EQ(form->edt11->text(), "-52") << "the maximum shear";
  EXPECT_EQ(form->edt13->text(), "80");

  form->edt1->setText("50");
  form->edt2->setText("50");
  form->edt3->setText("0");
  form->btn1Click();
  const QString before = form->edt4->text();
  QTest::mouseDClick(form->edt9, Qt::LeftButton);  // "Any Angle"
  EXPECT_EQ(form->edt4->text(), before);
}

}  // namespace
