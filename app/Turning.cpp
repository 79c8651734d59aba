// Turning the element by hand. Every gesture puts an angle into the
// rotating-angle box and runs the update, as the Update button does.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "DiagramView.h"
#include "Geometry.h"
#include "NumberText.h"
#include "Unit1.h"

namespace {

// Degrees a key or a wheel notch turns by: 1, with Shift a tenth, with Ctrl 15.
double StepFor(Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::ControlModifier) return 15.0;
  if (modifiers & Qt::ShiftModifier) return 0.1;
  return 1.0;
}

// Dragging rounds the angle to a tenth of a degree, with Ctrl to whole ones.
constexpr std::string_view kDragPattern = "0.#";
constexpr std::string_view kWholePattern = "0";
// Stepped angles keep what was typed, without the noise of binary tenths.
constexpr std::string_view kSteppedPattern = "0.#########";

}  // namespace

void TForm1::BuildTurning() {
  for (DiagramView* view : Views()) view->installEventFilter(this);
  img2->setMouseTracking(true);  // the cursor shows where the element can be grabbed
  img3->setMouseTracking(true);
  for (QLineEdit* box : ResultBoxes()) box->installEventFilter(this);

  NextDiagram1 = new QAction("Next Diagram", this);
  NextDiagram1->setObjectName("NextDiagram1");
  NextDiagram1->setShortcut(Qt::Key_F6);
  addAction(NextDiagram1);
  connect(NextDiagram1, &QAction::triggered, this, [this] { Guarded([this] { FocusNextDiagram(); }); });
}

bool TForm1::InputsLegal() const {
  double value = 0;
  for (QLineEdit* box : InputBoxes())
    if (!TryStrToFloat(box->text().toStdString(), decimalSeparator_, value)) return false;
  return true;
}

bool TForm1::CanTurn(int diagram, QPointF at) const {
  // Only what the diagrams show can be grabbed: not a blank diagram, not a
  // state a box no longer holds, not a circle of radius zero.
  if (diagram == 0 || !showsState_ || !InputsLegal()) return false;
  const DiagramBitmap& image = Views()[diagram]->Diagram();
  if (diagram == 2)
    return !stressResults_.anyAngle && OnMohrCircle(MohrCircleFrame(image.Width(), image.Height()), at.x(), at.y());
  const double angle = stressInputs_.rotationAngle;
  return OnStressElement(StressElementFrame(image.Width(), image.Height()),
                         RotationBeyondTrigRange(angle) ? std::fmod(angle, 360.0) : angle, at.x(), at.y());
}

bool TForm1::DiagramEvent(int diagram, QEvent* event) {
  DiagramView* view = Views()[diagram];
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || turning_ || !CanTurn(diagram, mouse->position())) return false;
      const ElementFrame frame = StressElementFrame(view->Diagram().Width(), view->Diagram().Height());
      turning_ = Turning{diagram, edt4->text(), stressInputs_.rotationAngle,
                         DirectionFromCentre(frame, mouse->position().x(), mouse->position().y())};
      view->setCursor(Qt::ClosedHandCursor);
      qApp->installEventFilter(this);  // for Escape, wherever the focus is
      return true;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (turning_ && turning_->diagram == diagram) {
        Guarded([&] { Turn(mouse->position(), mouse->modifiers()); });
        return true;
      }
      if (diagram != 0 && mouse->buttons() == Qt::NoButton) {
        if (CanTurn(diagram, mouse->position()))
          view->setCursor(Qt::OpenHandCursor);
        else
          view->unsetCursor();
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
      if (!turning_ || turning_->diagram != diagram || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
      EndTurn(false);
      return true;
    case QEvent::ContextMenu:
      PopUpMenu(ImageMenu[diagram], view, static_cast<QContextMenuEvent*>(event));
      return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      view->update();  // its focus frame
      return false;
    default:
      return false;
  }
}

void TForm1::Turn(QPointF at, Qt::KeyboardModifiers modifiers) {
  const DiagramBitmap& image = Views()[turning_->diagram]->Diagram();
  if (turning_->diagram == 2) {
    // X' follows the pointer round the circle.
    turning_->angle = RotationPuttingXPrimeAt(stressInputs_, stressResults_,
                                              MohrCircleFrame(image.Width(), image.Height()), at.x(), at.y(),
                                              turning_->angle);
  } else {
    // The element turns as far as the pointer turns about its centre.
    const double direction =
        DirectionFromCentre(StressElementFrame(image.Width(), image.Height()), at.x(), at.y());
    turning_->angle += NearestTurn(direction - turning_->lastDirection, 0.0, 360.0);
    turning_->lastDirection = direction;
  }
  const auto pattern = (modifiers & Qt::ControlModifier) ? kWholePattern : kDragPattern;
  const QString text = QString::fromStdString(FormatFloat(pattern, turning_->angle, decimalSeparator_));
  if (text == edt4->text()) return;
  SetAngle(text);
  // A box typed into meanwhile was refused: nothing left to turn.
  if (!showsState_) EndTurn(false);
}

void TForm1::EndTurn(bool restore) {
  if (!turning_) return;
  const Turning ended = *turning_;
  turning_.reset();
  qApp->removeEventFilter(this);
  Views()[ended.diagram]->setCursor(Qt::OpenHandCursor);
  if (restore && edt4->text() != ended.startText) Guarded([&] { SetAngle(ended.startText); });
}

void TForm1::SetAngle(const QString& text) {
  edt4->setText(text);
  UpdateAll(edt4);
}

bool TForm1::AngleBoxEvent(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || (key->modifiers() & Qt::AltModifier))
      return false;
    const double step = StepFor(key->modifiers());
    Guarded([&] { StepAngle(key->key() == Qt::Key_Up ? step : -step); });
    return true;
  }
  if (event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Shift may turn a vertical wheel into a horizontal one.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
    wheelSteps_ += delta / 120.0;  // one notch
    const double step = StepFor(wheel->modifiers());
    while (std::fabs(wheelSteps_) >= 1.0) {
      const double notch = wheelSteps_ > 0 ? 1.0 : -1.0;
      wheelSteps_ -= notch;
      Guarded([&] { StepAngle(notch * step); });
    }
    return true;
  }
  return false;
}

void TForm1::StepAngle(double degrees) {
  double angle = 0;
  // An illegal text is stepped from nowhere: the update says what is wrong.
  if (!TryStrToFloat(edt4->text().toStdString(), decimalSeparator_, angle)) return UpdateAll(edt4);
  SetAngle(QString::fromStdString(FormatFloat(kSteppedPattern, angle + degrees, decimalSeparator_)));
}

bool TForm1::ResultBoxEvent(QLineEdit* box, QEvent* event) {
  const bool angleBox = box == edt9 || box == edt10;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) && !box->hasSelectedText()) {
      Guarded([this] { CopyResults(); });
      return true;
    }
    if (angleBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      Guarded([&] { ShowPlane(box); });
      return true;
    }
  }
  if (angleBox && event->type() == QEvent::MouseButtonDblClick) {
    Guarded([&] { ShowPlane(box); });
    return true;
  }
  return false;
}

void TForm1::ShowPlane(QLineEdit* angleBox) {
  if (stressResults_.anyAngle) return;  // the box reads "Any Angle"
  const double angle = angleBox == edt9 ? stressResults_.principalAngle : stressResults_.maxShearAngle;
  // To the last bit, so the turned element's shear is exactly what the
  // plane's is.
  SetAngle(QString::fromStdString(ExactText(angle, decimalSeparator_)));
}

void TForm1::FocusNextDiagram() {
  const auto views = Views();
  int next = 0;
  for (int i = 0; i < 3; ++i)
    if (QApplication::focusWidget() == views[i]) next = (i + 1) % 3;
  views[next]->setFocus(Qt::ShortcutFocusReason);
}
