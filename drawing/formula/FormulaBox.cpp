/*
 * Turns a formula's expression tree into a Box: text runs, bars and filled outlines at fixed
 * positions, with a width and the reach above (height) and below (depth) a baseline at y = 0, y
 * growing downward. The free functions at the end each build a short-lived Setter, whose Set walks
 * the tree recursively and joins the children's boxes. Text is measured through the TextMeasurer
 * as it is set, so sizes are known from the leaves up. Box::Put shifts pieces into a parent but
 * leaves the parent's width, height and depth to the caller.
 */
#include "drawing/formula/FormulaBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/solution/FormulaText.h"

namespace tq::drawing {

using namespace analysis;
using namespace analysis::formula;

namespace {

// How tightly a piece binds, for where parentheses go: the texts' rules,
// with a number in exponent form binding as a product does.
// In ems of the size a piece is set at.
constexpr double kAxis = 0.25;            // the math axis: the middle of a minus sign
constexpr double kRuleEm = 0.06;          // bars, never thinner than a pixel
constexpr double kFractionGap = 0.1;      // between a bar and the parts above and below it
constexpr double kFractionPad = 0.12;     // the bar beyond the wider part, at either end
constexpr double kFractionSide = 0.08;    // clear of the neighbours
constexpr double kRootGap = 0.12;         // between the radicand and its bar
constexpr double kBinarySpace = 0.22;     // either side of + − ± ·
constexpr double kRelationSpace = 0.28;   // either side of =
constexpr double kListSpace = 0.25;       // after a function argument's separator
constexpr double kSuperscriptRise = 0.42; // the least a superscript's baseline rises
constexpr double kSubscriptDrop = 0.22;
constexpr double kScriptKern = 0.06;      // after an italic base, before its superscript
constexpr double kScriptScale = 0.7, kScriptScriptScale = 0.5;
// The floor under SizeAt's result. It also keeps every length in ems above zero, however small the
// font asked for.
constexpr float kLeastSize = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A higher level binds tighter; Operand compares it with the least level a place accepts.
int LevelOf(const Expr& e) { return FormulaLevelOf(e, true); }


// A quadrilateral along p to q, width across.
std::vector<PointF> Stroke(PointF p, PointF q, double width) {
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  // No direction to take a normal from, and the division below would be by zero; Root skips such
  // an empty stroke.
  if (length <= 0) return {};
  // Half the width along the normal. From (0, 0) to (10, 0) with width 2 this gives (0, 1), so the
  // corners lie at y = 1 and y = -1.
  const double nx = -(q.y - p.y) / length * width * 0.5, ny = (q.x - p.x) / length * width * 0.5;
  return {{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}};
}

// Needs at least one point, as the first one seeds the rectangle.
RectF Bounds(const std::vector<PointF>& points) {
  RectF r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PointF& p : points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

RectF Moved(RectF r, double x, double y) { return {r.left + x, r.top + y, r.right + x, r.bottom + y}; }

// Sets one formula. The level passed down is the script depth: 0 is full size, 1 a script, 2 and
// beyond a script's script. It holds references to the fonts and the measurer, so both must
// outlive it.
class Setter {
 public:
  // With a decimal comma the arguments of a function are parted by a semicolon, so that (1,5; 2)
  // cannot be read as three numbers. The separator is used for nothing else here.
  Setter(const MathFonts& fonts, std::string_view sep, TextMeasurer& measurer)
      : fonts_(fonts), listSeparator_(sep == "," ? ";" : ","), measurer_(measurer) {}

  Box Set(const Expr& e, int level) {
    switch (e.kind) {
      case Expr::Kind::kEmpty: return {};
      case Expr::Kind::kNumber: return Number(e.text, level);
      case Expr::Kind::kSymbol: return Symbol(e, level);
      case Expr::Kind::kWords: return Run(e.text, level, kFontStyleRegular, false);
      case Expr::Kind::kSum: {
        // The first term has nothing before it and may bind as loosely as a sum. Later ones must
        // reach kProductLevel, so that a sum after a minus keeps its parentheses: a − (b + c).
        // There must be an operator for each term after the first.
        Box out = Operand(e.parts[0], kSumLevel, level);
        for (std::size_t i = 1; i < e.parts.size(); ++i) {
          Binary(out, OpText(e.ops[i - 1]), level, kBinarySpace);
          Append(out, Operand(e.parts[i], kProductLevel, level));
        }
        return out;
      }
      case Expr::Kind::kProduct: {
        Box out;
        for (std::size_t i = 0; i < e.parts.size(); ++i) {
          // A factor is judged by the operator before it, the first one by the operator after it,
          // so a product with any parts needs at least one operator. Juxtaposed factors must bind
          // tighter, as no sign shows where one ends.
          const Op op = i == 0 ? e.ops[0] : e.ops[i - 1];
          if (i > 0 && op != Op::kJuxtaposed) Binary(out, OpText(op), level, kBinarySpace);
          Append(out, Operand(e.parts[i], op == Op::kJuxtaposed ? kPowerLevel : kProductLevel, level));
        }
        return out;
      }
      case Expr::Kind::kFraction: return Fraction(e, level);
      case Expr::Kind::kPower: {
        // A base looser than an atom is fenced, or the exponent would seem to belong to its last
        // piece alone.
        Box base = Operand(e.parts[0], kAtomLevel, level);
        return Superscripted(std::move(base), Run(PrintNumber(e.text).mantissa, level + 1, kFontStyleRegular),
                             level, e.parts[0].kind == Expr::Kind::kSymbol);
      }
      // The bar already groups the radicand, so it needs no parentheses.
      case Expr::Kind::kRoot: return Root(Set(e.parts[0], level), level);
      case Expr::Kind::kFunction: {
        Box args;
        for (std::size_t i = 0; i < e.parts.size(); ++i) {
          if (i > 0) {
            Append(args, Run(listSeparator_, level, kFontStyleRegular));
            args.width += Em(level, kListSpace);
          }
          Append(args, Set(e.parts[i], level));
        }
        Box out = Run(e.text, level, kFontStyleRegular);
        Append(out, Fenced(args, level));
        return out;
      }
      case Expr::Kind::kNegation: {
        Box out = Run("\u2212", level, kFontStyleRegular);
        Append(out, Operand(e.parts[0], kProductLevel, level));
        return out;
      }
      case Expr::Kind::kDegrees: {
        Box out = Set(e.parts[0], level);
        Append(out, Run("\u00B0", level, kFontStyleRegular));
        return out;
      }
      case Expr::Kind::kEquation: {
        Box out;
        for (std::size_t i = 0; i < e.parts.size(); ++i) {
          if (i > 0) Binary(out, "=", level, kRelationSpace);
          Append(out, Set(e.parts[i], level));
        }
        return out;
      }
      case Expr::Kind::kUnit: return Unit(e.text, level);
      case Expr::Kind::kRow: {
        Box out;
        for (const Expr& part : e.parts) Append(out, Set(part, level));
        return out;
      }
    }
    // Every case above returns; this is for a value outside the listed kinds.
    return {};
  }

  // Fenced as a factor or a later term of a sum would be, so the caller can put a sign before it.
  Box Term(const Expr& e) { return Operand(e, kProductLevel, 0); }

  // A number with an exponent becomes mantissa × 10 with a raised exponent; one without is a
  // single run. The 10 is upright, so it gets no italic kern.
  Box Number(std::string_view text, int level) {
    const PrintedNumber printed = PrintNumber(text);
    Box out = Run(printed.mantissa, level, kFontStyleRegular);
    if (printed.exponent.empty()) return out;
    Binary(out, "\u00D7", level, kBinarySpace);
    Append(out, Superscripted(Run("10", level, kFontStyleRegular), Run(printed.exponent, level + 1, kFontStyleRegular),
                              level, false));
    return out;
  }

  Box Run(std::string_view text, int level, int style, bool math = true) {
    GlyphRun run;
    run.text = std::string(text);
    run.font = FontAt(level, style);
    run.advance = measurer_.Advance(text, run.font);
    // The reach depends on the font, not on the text, so all runs of one font and size share a
    // height and depth, and bars and scripts do not shift with the letters used.
    const FontReach reach = measurer_.Reach(run.font);
    run.ascent = reach.ascent;
    run.descent = reach.descent;
    run.math = math;
    Box box;
    box.width = run.advance;
    box.height = run.ascent;
    box.depth = run.descent;
    box.runs.push_back(std::move(run));
    return box;
  }

  // Works from the rounded size of the level, so spacing matches the glyphs actually drawn.
  double Em(int level, double ems) const { return SizeAt(level) * ems; }

 private:
  float SizeAt(int level) const {
    const double scale = level <= 0 ? 1.0 : level == 1 ? kScriptScale : kScriptScriptScale;
    // Whole sizes, never below kLeastSize: 20 gives 20, 14 and 10; 9 gives 9, then 7 and 7, as 6
    // and 5 are raised.
    return std::max(kLeastSize, std::round(fonts_.size * static_cast<float>(scale)));
  }

  Font FontAt(int level, int style) const { return {fonts_.family, SizeAt(level), style}; }

  double Rule(int level) const { return std::max(1.0, Em(level, kRuleEm)); }

  static const char* OpText(Op op) {
    // Indexed by the value of Op, so the order must follow the enum. Juxtaposed factors do not get
    // here from a product.
    static const char* const kText[] = {"+", "\u2212", "\u00B1", "\u00B7", "", "="};
    return kText[static_cast<int>(op)];
  }

  // b after out, on one baseline.
  static void Append(Box& out, Box b, double rise = 0) {
    // Read before b is given away. A positive rise lifts b, hence the minus sign in Put; with
    // height 10 and rise 6 it reaches 16 above the baseline and 6 less below it.
    const double width = b.width, height = b.height, depth = b.depth;
    out.Put(std::move(b), out.width, -rise);
    out.width += width;
    out.height = std::max(out.height, height + rise);
    out.depth = std::max(out.depth, depth - rise);
  }

  void Binary(Box& out, std::string_view op, int level, double space) {
    out.width += Em(level, space);
    Append(out, Run(op, level, kFontStyleRegular));
    out.width += Em(level, space);
  }

  // Parentheses appear only where e binds looser than its place allows, and are set at the same
  // level as e.
  Box Operand(const Expr& e, int least, int level) {
    Box inner = Set(e, level);
    return LevelOf(e) >= least ? inner : Fenced(inner, level);
  }

  Box Symbol(const Expr& e, int level) {
    Box out = Run(LetterGlyph(e.letter), level, kFontStyleItalic);
    if (e.text.empty()) return out;
    const std::string_view sub = e.text;
    // A word such as "max" is upright throughout, while "xy" is set as italic letters. A prime
    // rules the word out, so that the letters of x'y' stay italic despite its length.
    const bool word = (sub.size() >= 3 || sub.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos) &&
                      sub.find('\'') == std::string_view::npos;
    Box script;
    std::string pending;
    int pendingStyle = kFontStyleRegular;
    // Neighbouring characters of one style go into one run and are measured together; "x1" gives
    // two. With nothing pending it adds no run, as when the first character is italic.
    const auto flush = [&] {
      if (!pending.empty()) Append(script, Run(pending, level + 1, pendingStyle));
      pending.clear();
    };
    for (std::size_t i = 0; i < sub.size();) {
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(sub[i]);
      // The lead byte tells the length of a UTF-8 sequence, so that no character is split between
      // runs. substr stops at the end of the text if the sequence is cut short.
      if (lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      const std::string_view c = sub.substr(i, length);
      i += length;
      const bool prime = c == "'";
      const int style = word || prime || IsDigit(c[0]) ? kFontStyleRegular : kFontStyleItalic;
      if (style != pendingStyle) flush();
      pendingStyle = style;
      pending += prime ? std::string_view("\u2032") : c;
    }
    flush();
    // Lowered further when the script is tall, so that its top stays within 0.55 em above the
    // baseline.
    const double drop = std::max(Em(level, kSubscriptDrop), script.height - Em(level, 0.55));
    Append(out, std::move(script), -drop);
    return out;
  }

  Box Superscripted(Box base, const Box& script, int level, bool italicBase) {
    // Widened before Append, which places the script at the base's current width; the slanted top
    // of an italic letter would otherwise crowd it.
    if (italicBase) base.width += Em(level, kScriptKern);
    // Over a tall base the script's baseline follows the top, half an em below it. At size 20 a
    // base 30 high gives 20, not the least rise of 8.4.
    const double rise = std::max(Em(level, kSuperscriptRise), base.height - Em(level, 0.5));
    Append(base, script, rise);
    return base;
  }

  Box Unit(std::string_view unit, int level) {
    // No unit, no gap either. The degree sign below is set tight against its number, other units a
    // quarter em off.
    if (unit.empty()) return {};
    if (unit == "\u00B0") return Run(unit, level, kFontStyleRegular);
    Box out;
    out.width = Em(level, 0.25);
    Append(out, Run(unit, level, kFontStyleRegular));
    return out;
  }

  Box Fraction(const Expr& e, int level) {
    const Box top = Set(e.parts[0], level), bottom = Set(e.parts[1], level);
    const double t = Rule(level), gap = Em(level, kFractionGap), side = Em(level, kFractionSide);
    const double barWidth = std::max(top.width, bottom.width) + 2 * Em(level, kFractionPad);
    // The bar is centred on the math axis, level with a minus sign beside it. At size 20 the axis
    // is 5 up and the bar 1.2 thick, so it runs from -5.6 to -4.4; a numerator of depth 4 then has
    // its baseline at -5.6 - 2 - 4 = -11.6.
    const double barTop = -Em(level, kAxis) - t * 0.5, barBottom = barTop + t;
    const double topBaseline = barTop - gap - top.depth, bottomBaseline = barBottom + gap + bottom.height;
    Box out;
    const double topX = side + (barWidth - top.width) * 0.5, bottomX = side + (barWidth - bottom.width) * 0.5;
    out.Put(top, topX, topBaseline);
    out.Put(bottom, bottomX, bottomBaseline);
    const RectF bar{side, barTop, side + barWidth, barBottom};
    out.rules.push_back(bar);
    out.width = barWidth + 2 * side;
    out.height = top.height - topBaseline;
    out.depth = bottomBaseline + bottom.depth;
    // Put copied the const parts, so their extents can still be read here.
    out.fractions.push_back({bar, Moved(top.Extent(), topX, topBaseline), Moved(bottom.Extent(), bottomX, bottomBaseline)});
    return out;
  }

  Box Root(const Box& radicand, int level) {
    const double t = Rule(level);
    const double barTop = -(radicand.height + Em(level, kRootGap) + t), bottom = radicand.depth + Em(level, 0.04);
    const double tall = bottom - barTop;
    // The sign widens slowly with height, up to a cap. At size 20 it is 11 wide for a height of 24
    // and 15 for 74, and never over 18.
    const double signWidth = std::min(Em(level, 0.9), Em(level, 0.55) + 0.08 * std::max(0.0, tall - Em(level, 1.2)));
    // The tick keeps its size at the foot of a tall root; only the long stroke grows.
    const double hook = std::min(tall, Em(level, 1.2));
    const PointF tickStart{Em(level, 0.02), bottom - 0.42 * hook}, tickTop{0.3 * signWidth, bottom - 0.52 * hook},
        vertex{0.55 * signWidth, bottom}, end{signWidth, barTop + t * 0.5};
    Box out;
    for (auto stroke : {Stroke(tickStart, tickTop, Em(level, 0.05)), Stroke(tickTop, vertex, Em(level, 0.1)),
                        Stroke(vertex, end, t)})
      if (!stroke.empty()) out.outlines.push_back(std::move(stroke));
    // The first stroke is never empty: its ends are at least 0.145 em apart across, as signWidth
    // is at least 0.55 em.
    RectF sign = Bounds(out.outlines[0]);
    for (const auto& outline : out.outlines) {
      const RectF b = Bounds(outline);
      sign = {std::min(sign.left, b.left), std::min(sign.top, b.top), std::max(sign.right, b.right),
              std::max(sign.bottom, b.bottom)};
    }
    const double inset = Em(level, 0.1);
    out.Put(radicand, signWidth + inset, 0);
    // Starts slightly left of the long stroke's end, so that the two overlap and leave no notch at
    // the corner.
    const RectF bar{signWidth - t * 0.3, barTop, signWidth + inset + radicand.width + inset, barTop + t};
    out.rules.push_back(bar);
    out.width = bar.right + Em(level, 0.06);
    // y grows downward, so the smaller value is the higher one. Strokes have width and can reach
    // past the points they join.
    out.height = -std::min(barTop, sign.top);
    out.depth = std::max(radicand.depth, sign.bottom);
    out.roots.push_back({bar, sign, Moved(radicand.Extent(), signWidth + inset, 0)});
    return out;
  }

  // Parentheses round inner, symmetric about the axis and tall enough for
  // it, drawn as crescents: thin at the ends, thickest at the middle.
  Box Fenced(const Box& inner, int level) {
    const double axis = Em(level, kAxis);
    // The larger reach from the axis counts for both sides. At size 20, an inner box 15 high and 4
    // deep reaches 10 up and 9 down; the least of 11 wins, and with 1.2 to spare half is 12.2.
    const double half = std::max({inner.height - axis, inner.depth + axis, Em(level, 0.55)}) + Em(level, 0.06);
    const double width = std::min(Em(level, 0.55), Em(level, 0.33) + 0.04 * std::max(0.0, 2 * half - Em(level, 1.2)));
    const double top = -axis - half, bottom = -axis + half;
    const double thick = Em(level, 0.09) + 0.015 * half, thin = Em(level, 0.025);
    const double bearing = Em(level, 0.06);
    const auto crescent = [&](double x, bool open) {
      std::vector<PointF> outer, inside;
      constexpr int kSteps = 16;
      const double reach = width - 2 * bearing - thick;
      for (int i = 0; i <= kSteps; ++i) {
        const double u = static_cast<double>(i) / kSteps, s = std::sin(std::numbers::pi * u);
        const double y = top + u * (bottom - top);
        // The sine is 0 at the ends and 1 in the middle, so the gap between the edges grows from
        // thin to thick.
        const double o = reach * s, in = o - thin - (thick - thin) * s;
        // Measured from the paren's far edge: an opening one bulges left.
        outer.push_back({open ? x + width - bearing - thin - o : x + bearing + thin + o, y});
        inside.push_back({open ? x + width - bearing - thin - in : x + bearing + thin + in, y});
      }
      std::vector<PointF> shape(outer.begin(), outer.end());
      // The inner edge is added from bottom to top, so that the two edges form one closed outline
      // that does not cross itself.
      shape.insert(shape.end(), inside.rbegin(), inside.rend());
      return shape;
    };
    Box out;
    out.outlines.push_back(crescent(0, true));
    out.delimiters.push_back({0, top, width, bottom});
    const double pad = Em(level, 0.03);
    out.Put(inner, width + pad, 0);
    const double close = width + pad + inner.width + pad;
    out.outlines.push_back(crescent(close, false));
    out.delimiters.push_back({close, top, close + width, bottom});
    out.width = close + width;
    out.height = std::max(inner.height, -top);
    out.depth = std::max(inner.depth, bottom);
    return out;
  }

  const MathFonts& fonts_;
  std::string listSeparator_;
  TextMeasurer& measurer_;
};

}  // namespace

// Adds other's pieces, shifted by x and y, after those already here. It does not touch this box's
// width, height or depth; Append, Fraction, Root and Fenced set those themselves.
void Box::Put(Box&& other, double x, double y) {
  runs.reserve(runs.size() + other.runs.size());
  for (GlyphRun& run : other.runs) {
    run.x += x;
    run.baseline += y;
    runs.push_back(std::move(run));
  }
  for (const RectF& r : other.rules) rules.push_back(Moved(r, x, y));
  for (std::vector<PointF>& outline : other.outlines) {
    for (PointF& p : outline) {
      p.x += x;
      p.y += y;
    }
    outlines.push_back(std::move(outline));
  }
  for (const RectF& r : other.delimiters) delimiters.push_back(Moved(r, x, y));
  for (const FractionParts& f : other.fractions)
    fractions.push_back({Moved(f.bar, x, y), Moved(f.numerator, x, y), Moved(f.denominator, x, y)});
  for (const RootParts& r : other.roots) roots.push_back({Moved(r.bar, x, y), Moved(r.sign, x, y), Moved(r.radicand, x, y)});
}

// Works on a copy, for callers that still need the box's size or extent afterwards.
void Box::Put(const Box& other, double x, double y) { Put(Box(other), x, y); }

Box SetFormula(const Expr& formula, const MathFonts& fonts, std::string_view sep, TextMeasurer& measurer) {
  return Setter(fonts, sep, measurer).Set(formula, 0);
}

Box SetTerm(const Expr& term, const MathFonts& fonts, std::string_view sep, TextMeasurer& measurer) {
  return Setter(fonts, sep, measurer).Term(term);
}

// The "." is a placeholder: the separator matters only between function arguments, which a number,
// sign or words never have.
Box SetNumber(std::string_view text, const MathFonts& fonts, TextMeasurer& measurer) {
  return Setter(fonts, ".", measurer).Number(text, 0);
}

// The bare sign, without the space Binary puts on either side.
Box SetSign(std::string_view sign, const MathFonts& fonts, TextMeasurer& measurer) {
  return Setter(fonts, ".", measurer).Run(sign, 0, kFontStyleRegular);
}

// Marked as not math, like the words inside a formula.
Box SetWords(std::string_view text, const MathFonts& fonts, int style, TextMeasurer& measurer) {
  return Setter(fonts, ".", measurer).Run(text, 0, style, false);
}

// Takes the font size as given, without the rounding and the floor that Setter applies.
double Em(const MathFonts& fonts, double em) { return fonts.size * em; }

}  // namespace tq::drawing
