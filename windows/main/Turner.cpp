#include "windows/main/Turner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "analysis/text/NumberText.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramView.h"
#include "windows/main/UpdateCycle.h"

namespace tq::windows {

using namespace analysis;
using namespace drawing;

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

}  // namespace

Turner::Turner(UpdateCycle& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls) {
  for (QObject* watched : std::initializer_list<QObject*>{controls.rotated, controls.mohr, controls.angleBox,
                                                          controls.principalBox, controls.maxShearBox})
    watched->installEventFilter(this);
  // The cursor shows where the element can be grabbed.
  controls.rotated->setMouseTracking(true);
  controls.mohr->setMouseTracking(true);
}

Turner::~Turner() {
  if (drag_) qApp->removeEventFilter(this);
}

bool Turner::eventFilter(QObject* watched, QEvent* event) {
  // Escape while the element is being turned by hand, wherever the focus is.
  if (drag_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    EndTurn(true);
    return true;
  }
  if (watched == controls_.rotated || watched == controls_.mohr)
    return DiagramEvent(static_cast<DiagramView*>(watched), event);
  if (watched == controls_.angleBox) return AngleBoxEvent(event);
  if (watched == controls_.principalBox || watched == controls_.maxShearBox)
    return PlaneBoxEvent(static_cast<QLineEdit*>(watched), event);
  return false;
}

bool Turner::CanTurn(DiagramView* view, QPointF at) const {
  // Only what the diagrams show can be grabbed: not a blank diagram, not a
  // state a box no longer holds, not a circle of radius zero.
  if (!window_.ShowsState() || !window_.BoxesLegal()) return false;
  const DiagramBitmap& image = view->Diagram();
  if (view == controls_.mohr)
    return GrabsMohrCircle(MohrCircleFrame(image.Width(), image.Height()), window_.Results(), at.x(), at.y());
  return OnStressElement(StressElementFrame(image.Width(), image.Height()), window_.Inputs().rotationAngle, at.x(),
                         at.y());
}

bool Turner::DiagramEvent(DiagramView* view, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || drag_ || !CanTurn(view, mouse->position())) return false;
      window_.Guarded([&] { StartTurn(view, mouse->position()); });
      return true;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (drag_ && drag_->view == view) {
        window_.Guarded([&] { Turn(mouse->position(), mouse->modifiers()); });
        return true;
      }
      if (mouse->buttons() == Qt::NoButton) {
        if (CanTurn(view, mouse->position()))
          view->setCursor(Qt::OpenHandCursor);
        else
          view->unsetCursor();
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
      if (!drag_ || drag_->view != view || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
      EndTurn(false);
      return true;
    default:
      return false;
  }
}

void Turner::StartTurn(DiagramView* view, QPointF at) {
  // An angle typed but not yet taken is taken first: the drag starts from
  // what the update made of it.
  if (!window_.TakeTypedText()) return;
  const DiagramBitmap& image = view->Diagram();
  // From the angle as the element shows it, whole turns off: at any stored
  // angle the pointer and the element then agree to the last step.
  drag_ = Drag{view, controls_.angleBox->text(), WithoutWholeTurns(window_.Inputs().rotationAngle),
               DirectionFromCentre(StressElementFrame(image.Width(), image.Height()), at.x(), at.y())};
  view->setCursor(Qt::ClosedHandCursor);
  qApp->installEventFilter(this);  // for Escape, wherever the focus is
}

void Turner::Turn(QPointF at, Qt::KeyboardModifiers modifiers) {
  const DiagramBitmap& image = drag_->view->Diagram();
  if (drag_->view == controls_.mohr) {
    // X' follows the pointer round the circle.
    drag_->angle = RotationPuttingXPrimeAt(window_.Inputs(), window_.Results(),
                                           MohrCircleFrame(image.Width(), image.Height()), at.x(), at.y(),
                                           drag_->angle);
  } else {
    // The element turns as far as the pointer turns about its centre.
    const double direction = DirectionFromCentre(StressElementFrame(image.Width(), image.Height()), at.x(), at.y());
    drag_->angle += NearestTurn(direction - drag_->lastDirection, 0.0, 360.0);
    drag_->lastDirection = direction;
  }
  const auto pattern = (modifiers & Qt::ControlModifier) ? kWholePattern : kDragPattern;
  const QString text = QString::fromStdString(FormatFloat(pattern, drag_->angle, window_.DecimalSeparator()));
  if (text == controls_.angleBox->text()) return;
  // Refused (a box typed into meanwhile, results beyond the range): nothing
  // left to turn.
  if (!window_.ApplyAngle(text)) EndTurn(false);
}

void Turner::EndTurn(bool restore) {
  if (!drag_) return;
  const Drag ended = *drag_;
  drag_.reset();
  qApp->removeEventFilter(this);
  ended.view->setCursor(Qt::OpenHandCursor);
  if (restore && controls_.angleBox->text() != ended.startText)
    window_.Guarded([&] { window_.ApplyAngle(ended.startText); });
}

bool Turner::AngleBoxEvent(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || (key->modifiers() & Qt::AltModifier))
      return false;
    const double step = StepFor(key->modifiers());
    window_.Guarded([&] { StepAngle(key->key() == Qt::Key_Up ? step : -step); });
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
      window_.Guarded([&] { StepAngle(notch * step); });
    }
    return true;
  }
  return false;
}

void Turner::StepAngle(double degrees) {
  // Text not yet taken (an illegal one included) goes through the update
  // first, which says what is wrong with it; the step starts from its result.
  if (!window_.TakeTypedText()) return;
  window_.ApplyAngle(QString::fromStdString(
      SteppedRotation(window_.Inputs().rotationAngle, degrees, window_.DecimalSeparator())));
}

bool Turner::PlaneBoxEvent(const QLineEdit* box, QEvent* event) {
  const bool enter = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
  if (!enter && event->type() != QEvent::MouseButtonDblClick) return false;
  window_.Guarded([&] { ShowPlane(box); });
  return true;
}

void Turner::ShowPlane(const QLineEdit* planeBox) {
  const StressResults& r = window_.Results();
  if (r.anyAngle) return;  // the box reads "Any Angle"
  const double angle = planeBox == controls_.principalBox ? r.principalAngle : r.maxShearAngle;
  // To the last bit, so the turned element's shear is exactly what the
  // plane's is.
  window_.ApplyAngle(QString::fromStdString(ExactText(angle, window_.DecimalSeparator())));
}

}  // namespace tq::windows
