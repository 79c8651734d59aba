#pragma once

// The three diagrams of the window and the blank diagram shown while an input
// is illegal. Each call redraws its image from scratch; a null image draws
// nothing.

#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "drawing/diagrams/DrawingSurface.h"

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
ElementFigure GivenElement(const StressInputs& inputs);
ElementFigure RotatedElement(const StressInputs& inputs, const StressResults& results);

// The faint 15 px grid running outward from the centre, in the surface's
// current transform (callers draw it before setting any).
void DrawBackgroundGrid(DrawingSurface& surface, int width, int height);

// How every diagram begins: the image cleared to white, a surface opened on
// it and the grid drawn before any transform (DiagramImage::ClearWithGrid).
std::unique_ptr<DrawingSurface> BeginDiagram(DiagramImage& image);

// White and the grid only.
void DrawBlankDiagram(DiagramImage* image);

void DrawStressElement(double normalX, double normalY, double shear, double angle,
                       std::string_view xLabel, std::string_view yLabel, DiagramImage* image);
void DrawStressElement(const ElementFigure& figure, DiagramImage* image);

// The window's three diagrams, in the order of their images img1, img2 and
// img3: the element as entered, the element turned, Mohr's circle.
inline constexpr int kDiagramCount = 3;

// Draws what diagram 0, 1 or 2 shows of the state on image: the one choice
// of which figure goes on which image, for the screen, the exports and the
// tests alike.
void FigureOn(int diagram, const StressInputs& inputs, const StressResults& results, DiagramImage* image,
              std::string_view decimalSeparator);

// Mohr's circle with the points X, Y of the given element and X', Y' of the
// rotated one; the grid only in the degenerate state. Coordinate pairs use
// the label texts with decimalSeparator.
void DrawMohrCircle(const StressInputs& inputs, const StressResults& results, DiagramImage* image,
                    std::string_view decimalSeparator);

// Mohr's circle fitted to its image, for the Tools windows, where the one
// above keeps a fixed frame; for stress or another quantity that turns as
// stress does: the strain rosette's takes (normal strain X, Y, half the
// shear strain) as its inputs. The circle fills the image but for the margins its
// labels need, and the labels are placed clear of each other, of the
// markers and of the image's edge. Captions name the axes where the centre
// lines leave the circle: across right of it, down below it; an empty
// caption draws nothing. The vertical axis
// counts downward, so each label prints its point's coordinates as drawn: X
// (first input, third input), below the centre for a positive third input,
// and Y (second input, the third negated). Without the rotated points only X
// and Y show.
struct FittedMohrCircleStyle {
  std::string_view acrossCaption, downCaption;
  bool rotatedPoints = true;
};
void DrawFittedMohrCircle(const StressInputs& inputs, const StressResults& results, DiagramImage* image,
                          std::string_view decimalSeparator, const FittedMohrCircleStyle& style);
