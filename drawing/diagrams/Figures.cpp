/*
 * Turns a diagram number into a drawing: 0 and 1 derive an element figure first, 2 hands the state
 * straight to Mohr's circle.
 */
#include "drawing/diagrams/Figures.h"

#include "drawing/diagrams/MohrCircle.h"
#include "drawing/diagrams/StressElement.h"

namespace tq::drawing {

using namespace analysis;

void FigureOn(int diagram, const StressInputs& in, const StressResults& r, DiagramImage* image,
              std::string_view sep) {
  // Any other number matches no test and leaves the image untouched.
  if (diagram == 0) DrawStressElement(GivenElement(in), image);
  if (diagram == 1) DrawStressElement(RotatedElement(in, r), image);
  if (diagram == 2) DrawMohrCircle(in, r, image, sep);
}

}  // namespace tq::drawing
