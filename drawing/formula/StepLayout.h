#pragma once

// A worked step set for the step list: its heading in bold, each formula
// line "lhs = symbols = numbers = value unit" as a display, then its notes
// as sentences, all within a given width.
//
// A formula line breaks only after "=" or after a "+" or "−" of a sum at
// its top level, never inside a fraction, a root or parentheses; the
// continuation is indented. A side of a line (lhs, symbols, numbers) with a
// piece that cannot break and is wider than the width is set smaller on its
// own, down to kLeastScale of the size, and past that left to overflow (the
// line says so). Sentences break between
// words, their rows under the first.

#include <string_view>
#include <vector>

#include "analysis/solution/SolutionStep.h"
#include "drawing/formula/FormulaBox.h"

namespace tq::drawing {

inline constexpr double kLeastScale = 0.6;

struct LaidLine {
  Box box;                  // placed: x from the step's left, y from its top
  std::vector<RectF> rows;  // each row's extent, top to bottom
  std::vector<int> pieces;  // how many unbreakable pieces each row holds
  double left = 0, right = 0;  // the room it was given
  bool formula = false;        // a formula line, not the heading or a sentence
  double scale = 1;            // below 1: a side of it set smaller to fit, at this scale
  bool overflows = false;      // a piece too wide even at kLeastScale
};

struct StepLayout {
  double width = 0, height = 0;
  std::vector<LaidLine> lines;
};

// number counts from 1; width in pixels.
StepLayout LayOutStep(const analysis::SolutionStep& step, int number, std::string_view decimalSeparator, double width,
                      const MathFonts& fonts, TextMeasurer& measurer);

// The step's runs, rules and outlines in color, its top-left at (x, y).
void PaintStep(DrawingSurface& surface, const StepLayout& layout, Argb color, double x, double y);

}  // namespace tq::drawing
