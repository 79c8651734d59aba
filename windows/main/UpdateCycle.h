#pragma once

// The main window's update cycle as its parts see it: what the last
// successful update stored, and the ways a gesture runs the update. TForm1
// implements it and hands it to its parts, so a part never includes the
// window's header and nothing in windows/main/ includes or calls round in a circle.

#include <QString>
#include <functional>
#include <string>

#include "analysis/plane/StressAnalysis.h"

namespace tq::drawing { class DiagramImage; }

namespace tq::windows {

class UpdateCycle {
 public:
  virtual const analysis::StressInputs& Inputs() const = 0;
  virtual const analysis::StressResults& Results() const = 0;
  // The diagrams show the stored state, not the blanks of a refused update.
  virtual bool ShowsState() const = 0;
  virtual const std::string& DecimalSeparator() const = 0;
  // Draws what diagram 0, 1 or 2 shows now (the state, or a blank) on image.
  virtual void DrawFigure(int diagram, drawing::DiagramImage* image) const = 0;

  // Whether the four input boxes hold legal numbers; the boxes are read
  // again only after their text changed.
  virtual bool BoxesLegal() const = 0;
  // Runs the update for text in the input boxes that no update has taken
  // yet, as leaving the box would. False when that update was refused; true
  // when it stored, and when there was nothing to take.
  virtual bool TakeTypedText() = 0;
  // Puts text into the rotating-angle box and runs the update with it, the
  // other inputs as stored (all four boxes are read only when one was typed
  // into since). True when it stored the new state, false when refused.
  virtual bool ApplyAngle(const QString& text) = 0;

  // Runs an event's handler; an error that escapes goes to the error box.
  virtual void Guarded(const std::function<void()>& handler) = 0;

 protected:
  ~UpdateCycle() = default;
};

}  // namespace tq::windows
