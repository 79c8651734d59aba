#pragma once

// Mohr's circle as the Worked Solution window shows it: the main window's
// circle in the same frame (MohrCircleFrame, so the pointer finds its
// points where MarkedPoints says), the selected step's part lit over it,
// and every label placed as the Tools windows place theirs, clear of each
// other, of the markers, of the lit lines and arcs and of the image's edge.
// The main window's own circle keeps its fixed label places (MohrCircle.h).
// The call redraws its image from scratch; a null image draws nothing.

#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/SolutionStep.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// X, Y, X' and Y' labelled with their pairs (SignificantPair, so a pair
// reads as two numbers under a decimal comma), mark's part lit; a mark of
// no part lights nothing. The degenerate state draws the one point.
void DrawSolutionCircle(const analysis::StressInputs& inputs, const analysis::StressResults& results,
                        DiagramImage* image, std::string_view decimalSeparator, const analysis::CircleMark& mark);

}  // namespace tq::drawing
