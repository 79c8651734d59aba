#pragma once

// The main window's Mohr's circle (img3), in its fixed frame
// (MohrCircleFrame). The call redraws its image from scratch; a null image
// draws nothing.

#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// Mohr's circle with the points X, Y of the given element and X', Y' of the
// rotated one; the grid only in the degenerate state. Coordinate pairs use
// the label texts with decimalSeparator.
void DrawMohrCircle(const analysis::StressInputs& inputs, const analysis::StressResults& results, DiagramImage* image,
                    std::string_view decimalSeparator);

}  // namespace tq::drawing
