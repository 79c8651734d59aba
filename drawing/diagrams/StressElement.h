#pragma once

// The stress element, as entered (img1) and turned (img2). Each call redraws
// its image from scratch; a null image draws nothing.

#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// What one stress element diagram shows: the stresses on the element, how far
// it is turned (degrees, counter-clockwise) and its axis labels. Only the
// signs of the stresses decide what is drawn.
struct ElementFigure {
  double normalX = 0.0;
  double normalY = 0.0;
  double shear = 0.0;
  double angle = 0.0;
  std::string_view xLabel, yLabel;
};

// The element as entered (img1), and turned by the rotation angle with the
// stresses on the turned element (img2).
ElementFigure GivenElement(const analysis::StressInputs& inputs);
ElementFigure RotatedElement(const analysis::StressInputs& inputs, const analysis::StressResults& results);

void DrawStressElement(double normalX, double normalY, double shear, double angle,
                       std::string_view xLabel, std::string_view yLabel, DiagramImage* image);
void DrawStressElement(const ElementFigure& figure, DiagramImage* image);

}  // namespace tq::drawing
