#pragma once

// A formula set as TeX sets it: each part a box with a width, a height
// above its baseline and a depth below, holding runs of glyphs, rules
// (fraction and radical bars) and filled outlines (parentheses and radical
// signs that grow with what they hold). Coordinates are pixels from the
// box's origin on its baseline at its left, y down.
//
// The rules of the setting:
// - letters of symbols in italic, numbers, function names, words and
//   operators upright; subscripts, superscripts and exponents at 0.7 of
//   the size (0.5 a level deeper), on their base;
// - a fraction stacked over a bar as wide as the wider of its parts, the
//   bar on the math axis; a radical's one bar over its whole radicand, its
//   sign as tall as radicand and bar;
// - parentheses as tall as what they hold, symmetric about the axis;
// - U+2212 for every minus, numbers included; "1.5e6" written 1.5 × 10⁶;
//   a negative number, a sum or a number in exponent form as the base of a
//   power in parentheses, as is a negative number or a sum after an operator.

#include <string>
#include <vector>

#include "analysis/solution/Formula.h"
#include "drawing/diagrams/DrawingSurface.h"
#include "drawing/formula/TextMeasurer.h"

namespace tq::drawing {

struct RectF {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// A run of glyphs in one font, its pen starting at (x, baseline).
struct GlyphRun {
  std::string text;
  Font font;
  double x = 0, baseline = 0;
  double advance = 0, ascent = 0, descent = 0;
  bool math = true;  // part of a formula (not a sentence's words)
  RectF Box() const { return {x, baseline - ascent, x + advance, baseline + descent}; }
};

// Where a fraction's and a radical's parts went, for checking the setting.
struct FractionParts {
  RectF bar, numerator, denominator;
};
struct RootParts {
  RectF bar, sign, radicand;
};

struct Box {
  double width = 0, height = 0, depth = 0;
  std::vector<GlyphRun> runs;
  std::vector<RectF> rules;                   // filled
  std::vector<std::vector<PointF>> outlines;  // filled polygons
  std::vector<RectF> delimiters;              // the parentheses' boxes
  std::vector<FractionParts> fractions;
  std::vector<RootParts> roots;

  // other's contents, its origin put at (x, y) of this box; the extent is
  // the caller's to set.
  void Put(const Box& other, double x, double y);
  void Put(Box&& other, double x, double y);
  RectF Extent() const { return {0, -height, width, depth}; }
};

// The size and faces a formula is set in.
struct MathFonts {
  std::string family = "Liberation Serif";
  float size = 14;  // pixels
};

// Sets a formula; decimalSeparator picks the separator of a function's
// arguments ("; " under a decimal comma, ", " otherwise), as the texts do.
Box SetFormula(const analysis::formula::Expr& formula, const MathFonts& fonts, std::string_view decimalSeparator,
               TextMeasurer& measurer);

// A term after + or − of a sum, in parentheses where it is itself a sum
// or signed: what a line broken after the operator starts with.
Box SetTerm(const analysis::formula::Expr& term, const MathFonts& fonts, std::string_view decimalSeparator,
            TextMeasurer& measurer);

// A shown number's text as set: the minus U+2212, an exponent as "× 10"
// with the exponent raised ("1.5e-06" → 1.5 × 10⁻⁶), "∞" as it is.
Box SetNumber(std::string_view text, const MathFonts& fonts, TextMeasurer& measurer);

// An operator or relation sign, upright.
Box SetSign(std::string_view sign, const MathFonts& fonts, TextMeasurer& measurer);

// Upright words in the formulas' family; style adds bold.
Box SetWords(std::string_view text, const MathFonts& fonts, int style, TextMeasurer& measurer);

// A horizontal space of em ems at the fonts' size.
double Em(const MathFonts& fonts, double em);

}  // namespace tq::drawing
