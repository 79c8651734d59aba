/*
 * Turns a surface's layout boxes into the advances and reaches that typesetting works with.
 */
#include "drawing/formula/TextMeasurer.h"

namespace tq::drawing {

TextMeasurer::~TextMeasurer() = default;

double SurfaceMeasurer::Advance(std::string_view text, const Font& font) {
  // PaintStep shifts each run left by emSize / 6, half of this third, so the two must change
  // together.
  return surface_.MeasureString(text, font).width - font.emSize / 3.0;
}

FontReach SurfaceMeasurer::Reach(const Font& font) {
  const double height = surface_.MeasureString({}, font).height;
  return {height * 0.75, height * 0.25};
}

}  // namespace tq::drawing
