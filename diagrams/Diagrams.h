#pragma once

// The three diagrams of the window and the blank diagram shown while an input
// is illegal. Each call redraws its image from scratch; a null image draws
// nothing.

#include <string>
#include <string_view>

#include "DrawingSurface.h"
#include "StressAnalysis.h"

// The faint 15 px grid running outward from the centre, in the surface's
// current transform (callers draw it before setting any).
void DrawBackgroundGrid(DrawingSurface& surface, int width, int height);

// White and the grid only.
void DrawBlankDiagram(DiagramImage* image);

// The stress element, turned counter-clockwise by angle degrees. Only the
// signs of the stresses decide what is drawn.
void DrawStressElement(double normalX, double normalY, double shear, double angle,
                       std::string_view xLabel, std::string_view yLabel, DiagramImage* image);

// Mohr's circle with the points X, Y of the given element and X', Y' of the
// rotated one; the grid only in the degenerate state. Coordinate pairs use
// the "0.##" texts with decimalSeparator.
void DrawMohrCircle(const StressInputs& inputs, const StressResults& results, DiagramImage* image,
                    std::string_view decimalSeparator);

// "[a,b]" with both numbers as "0.##" texts.
std::string CoordinatePair(double first, double second, std::string_view decimalSeparator);
