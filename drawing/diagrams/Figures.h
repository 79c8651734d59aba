#pragma once

// Which figure goes on which of the window's three diagrams.

#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// The window's three diagrams, in the order of their images img1, img2 and
// img3: the element as entered, the element turned, Mohr's circle.
inline constexpr int kDiagramCount = 3;

// Draws what diagram 0, 1 or 2 shows of the state on image: the one choice
// of which figure goes on which image, for the screen, the exports and the
// tests alike.
void FigureOn(int diagram, const analysis::StressInputs& inputs, const analysis::StressResults& results,
              DiagramImage* image,
              std::string_view decimalSeparator);

}  // namespace tq::drawing
