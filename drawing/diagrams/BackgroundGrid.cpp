/*
 * Draws the grid as lines stepping outward from the image's centre, and opens diagrams through the
 * image's own ClearWithGrid.
 */
#include "drawing/diagrams/BackgroundGrid.h"

namespace tq::drawing {

namespace {

constexpr Argb kGridColor = 0x32646464;
constexpr double kGridSpacing = 15.0;

}  // namespace

void DrawBackgroundGrid(DrawingSurface& surface, int width, int height) {
  const Pen pen{kGridColor, 1.0f};
  const double cx = width * 0.5;
  // Truncation keeps the lines inside the image: width 100 gives 3, so lines stand at 50, 65, 80
  // and 95, then at 35, 20 and 5.
  const int nx = static_cast<int>(width * 0.5 / kGridSpacing);
  const auto h = static_cast<float>(height);
  for (int i = 0; i <= nx; ++i) {
    const auto x = static_cast<float>(cx + kGridSpacing * i);
    surface.DrawLine(pen, x, 0.0f, x, h);
  }
  // Starts at 1 because the centre line is already drawn; a second pass would darken its
  // translucent colour.
  for (int i = 1; i <= nx; ++i) {
    const auto x = static_cast<float>(cx - kGridSpacing * i);
    surface.DrawLine(pen, x, 0.0f, x, h);
  }

  const double cy = height * 0.5;
  const int ny = static_cast<int>(height * 0.5 / kGridSpacing);
  const auto w = static_cast<float>(width);
  for (int i = 0; i <= ny; ++i) {
    const auto y = static_cast<float>(cy + kGridSpacing * i);
    surface.DrawLine(pen, 0.0f, y, w, y);
  }
  for (int i = 1; i <= ny; ++i) {
    const auto y = static_cast<float>(cy - kGridSpacing * i);
    surface.DrawLine(pen, 0.0f, y, w, y);
  }
}

std::unique_ptr<DrawingSurface> BeginDiagram(DiagramImage& image) { return image.ClearWithGrid(); }

void DrawBlankDiagram(DiagramImage* image) {
  if (image == nullptr) return;
  // The returned surface is dropped at once, which closes it with only the ground drawn.
  BeginDiagram(*image);
}

}  // namespace tq::drawing
