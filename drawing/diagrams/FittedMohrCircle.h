#pragma once

// Mohr's circle fitted to its image, for the Tools windows: the circle
// grows with the image and its labels are placed clear of each other, where
// the main window's circle (MohrCircle.h) keeps a fixed frame. The call
// redraws its image from scratch; a null image draws nothing.

#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "drawing/diagrams/DrawingSurface.h"
#include "drawing/diagrams/Geometry.h"

namespace tq::drawing {

// The circle of the inputs, stress or another quantity that turns as stress
// does: the strain rosette's takes (normal strain X, Y, half the shear
// strain) as its inputs. The circle fills the image but for the margins its
// labels need, and the labels are placed clear of each other, of the
// markers and of the image's edge. Captions name the axes where the centre
// lines leave the circle: across right of it, down below it; an empty
// caption draws nothing. The vertical axis counts downward, so each label
// prints its point's coordinates as drawn: X (first input, third input),
// below the centre for a positive third input, and Y (second input, the
// third negated). Without the rotated points only X and Y show. A circle
// of radius zero is its one point, labelled with what stands there.
struct FittedMohrCircleStyle {
  std::string_view acrossCaption, downCaption;
  bool rotatedPoints = true;
};
// Returns the frame the circle stands in (MohrPixel puts a point of it on
// the image), for what is drawn over it; its radii are zero where the
// circle is one point, at the frame's centre.
MohrFrame DrawFittedMohrCircle(const analysis::StressInputs& inputs, const analysis::StressResults& results,
                          DiagramImage* image,
                          std::string_view decimalSeparator, const FittedMohrCircleStyle& style);

}  // namespace tq::drawing
