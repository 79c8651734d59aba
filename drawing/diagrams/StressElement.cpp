#include "drawing/diagrams/StressElement.h"

#include <algorithm>
#include <cmath>

#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Geometry.h"

namespace tq::drawing {

using namespace analysis;

namespace {

constexpr Argb kElementOutline = 0x78FA00FA;
constexpr Argb kElementFill = 0x1EB4B450;
constexpr Argb kNormalArrow = 0x8C3200FA;
constexpr Argb kShearArrow = 0x96FA0A0A;
constexpr Argb kAxis = 0xDC0064FA;
constexpr Argb kAxisLabel = 0xFA0064FA;

// Single-precision constants, widened so the sums are worked out in double.
constexpr double kArrowGap = 0.2f;     // from the face to the arrow
constexpr double kArrowEnd = 0.7f;     // gap plus the arrow's length
constexpr double kShearOffset = 0.12f; // shear arrows stand off the face

float F(double v) { return static_cast<float>(v); }

}  // namespace

ElementFigure GivenElement(const StressInputs& in) {
  return {in.normalX, in.normalY, in.shearXY, 0.0, "X", "Y"};
}

ElementFigure RotatedElement(const StressInputs& in, const StressResults& r) {
  return {r.rotatedNormalX, r.rotatedNormalY, r.rotatedShear, in.rotationAngle, "X'", "Y'"};
}

void DrawStressElement(const ElementFigure& f, DiagramImage* image) {
  DrawStressElement(f.normalX, f.normalY, f.shear, f.angle, f.xLabel, f.yLabel, image);
}

void DrawStressElement(double normalX, double normalY, double shear, double angle,
                       std::string_view xLabel, std::string_view yLabel, DiagramImage* image) {
  if (image == nullptr) return;
  auto surface = BeginDiagram(*image);
  const int width = image->Width();
  const int height = image->Height();

  const ElementFrame frame = StressElementFrame(width, height);
  const float side = frame.side, half = frame.half;
  const float left = -half, right = half, top = -half, bottom = half;

  Pen pen{kElementOutline, 3.0f};
  const SolidBrush fill{kElementFill};

  surface->TranslateTransform(frame.centreX, frame.centreY);
  // Whole turns off before the angle goes to single precision, which would
  // lose the rest of a large one (or overflow).
  surface->RotateTransform(F(-WithoutWholeTurns(angle)));
  surface->FillRectangle(fill, left, top, side, side);
  surface->DrawRectangle(pen, F(left - 1.0), F(top - 1.0), F(side + 2.0), F(side + 2.0));

  pen.width = 6.0f;
  pen.color = kNormalArrow;
  pen.endCap = LineCap::kArrowAnchor;

  // Tension points away from the square, compression toward it.
  const double across = static_cast<double>(right) - left;
  const double midY = (static_cast<double>(bottom) + top) * 0.5;
  auto horizontal = [&](double from, double to) { surface->DrawLine(pen, F(from), F(midY), F(to), F(midY)); };
  if (normalX > 0) {
    horizontal(right + kArrowGap * across, right + kArrowEnd * across);
    horizontal(left - kArrowGap * across, left - kArrowEnd * across);
  } else if (normalX < 0) {
    horizontal(right + kArrowEnd * across, right + kArrowGap * across);
    horizontal(left - kArrowEnd * across, left - kArrowGap * across);
  }

  const double down = static_cast<double>(bottom) - top;
  const double midX = (static_cast<double>(right) + left) * 0.5;
  auto vertical = [&](double from, double to) { surface->DrawLine(pen, F(midX), F(from), F(midX), F(to)); };
  if (normalY > 0) {
    vertical(top - kArrowGap * down, top - kArrowEnd * down);
    vertical(bottom + kArrowGap * down, bottom + kArrowEnd * down);
  } else if (normalY < 0) {
    vertical(top - kArrowEnd * down, top - kArrowGap * down);
    vertical(bottom + kArrowEnd * down, bottom + kArrowGap * down);
  }

  // Shear arrows run along the faces, over their middle, just outside them.
  pen.color = kShearArrow;
  auto line = [&](double x1, double y1, double x2, double y2) {
    surface->DrawLine(pen, F(x1), F(y1), F(x2), F(y2));
  };
  const double rightOut = right + kShearOffset * across, leftOut = left - kShearOffset * across;
  const double topOut = top - kShearOffset * down, bottomOut = bottom + kShearOffset * down;
  if (shear > 0) {
    line(rightOut, bottom - kArrowGap * down, rightOut, top + kArrowGap * down);     // right face up
    line(left + kArrowGap * across, topOut, right - kArrowGap * across, topOut);     // top face right
    line(leftOut, top + kArrowGap * down, leftOut, bottom - kArrowGap * down);       // left face down
    line(right - kArrowGap * across, bottomOut, left + kArrowGap * across, bottomOut);  // bottom left
  } else if (shear < 0) {
    line(leftOut, bottom - kArrowGap * down, leftOut, top + kArrowGap * down);       // left face up
    line(right - kArrowGap * across, topOut, left + kArrowGap * across, topOut);     // top face left
    line(rightOut, top + kArrowGap * down, rightOut, bottom - kArrowGap * down);     // right face down
    line(left + kArrowGap * across, bottomOut, right - kArrowGap * across, bottomOut);  // bottom right
  }

  const Pen axis{kAxis, 2.0f};
  const Font font{"Arial", 14.0f, kFontStyleBold};
  const SolidBrush label{kAxisLabel};
  surface->DrawLine(axis, -4, 0, 25, 0);
  surface->DrawLine(axis, 20, 5, 25, 0);
  surface->DrawLine(axis, 20, -5, 25, 0);
  surface->DrawString(xLabel, font, label, 25, -8);
  surface->DrawLine(axis, 0, 4, 0, -25);
  surface->DrawLine(axis, -5, -20, 0, -25);
  surface->DrawLine(axis, 5, -20, 0, -25);
  surface->DrawString(yLabel, font, label, -6, -42);
}

}  // namespace tq::drawing
