#pragma once

// Turning the element by hand: dragging X' round Mohr's circle or the rotated
// element about its centre, stepping the angle from its box by keys and
// wheel, and turning onto the principal or max-shear plane from its result
// box; Escape during a drag puts the angle back. Every gesture puts an angle
// into the rotating-angle box and runs the window's update with it, and
// learns from that update whether it was refused.

#include <QObject>
#include <QPointF>
#include <optional>

class QLineEdit;

namespace tq::drawing { class DiagramView; }

namespace tq::windows {

class UpdateCycle;

class Turner final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    drawing::DiagramView* rotated;      // img2, the element turned
    drawing::DiagramView* mohr;         // img3, Mohr's circle
    QLineEdit* angleBox;       // edt4
    QLineEdit* principalBox;   // edt9, the principal plane's angle
    QLineEdit* maxShearBox;    // edt10, the max-shear plane's
  };
  Turner(UpdateCycle& window, const Controls& controls, QObject* parent);
  ~Turner() override;

  // Steps the angle by degrees, from the angle the element shows.
  void StepAngle(double degrees);
  // Turns the element onto the plane whose angle box (edt9 or edt10) it is.
  void ShowPlane(const QLineEdit* planeBox);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool DiagramEvent(drawing::DiagramView* view, QEvent* event);
  bool AngleBoxEvent(QEvent* event);
  bool PlaneBoxEvent(const QLineEdit* box, QEvent* event);
  bool CanTurn(drawing::DiagramView* view, QPointF at) const;
  void StartTurn(drawing::DiagramView* view, QPointF at);
  void Turn(QPointF at, Qt::KeyboardModifiers modifiers);
  void EndTurn(bool restore);

  UpdateCycle& window_;
  Controls controls_;

  struct Drag {
    drawing::DiagramView* view;
    QString startText;     // the angle box's, for Escape
    double angle;          // where the pointer has turned it to, unrounded
    double lastDirection;  // of the pointer from the element's centre
  };
  std::optional<Drag> drag_;
  double wheelSteps_ = 0;  // of a wheel that turns by less than a notch at a time
};

}  // namespace tq::windows
