#pragma once

// What typesetting a formula asks of a font: how far a run of text
// advances and how far the font reaches above and below its baseline. The
// window measures with its real fonts; without a font engine a surface's
// own measuring (EstimatedTextExtent for the recording surface of the
// tests) stands in.

#include <string_view>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

struct FontReach {
  double ascent = 0;   // above the baseline
  double descent = 0;  // below it
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer();
  // The pen's advance over text, without DrawString's margins.
  virtual double Advance(std::string_view text, const Font& font) = 0;
  virtual FontReach Reach(const Font& font) = 0;
};

// Through a surface's MeasureString: the advance is the layout box less its
// margins; the box's height is split three to one about the baseline, as
// a Latin font's ascent and descent are.
class SurfaceMeasurer final : public TextMeasurer {
 public:
  explicit SurfaceMeasurer(DrawingSurface& surface) : surface_(surface) {}
  double Advance(std::string_view text, const Font& font) override;
  FontReach Reach(const Font& font) override;

 private:
  DrawingSurface& surface_;
};

}  // namespace tq::drawing
