/*
 * Lays out the steps of worked solutions as typeset formulas and checks the resulting geometry.
 * Plane, Whole and Rosette turn typed texts into solutions, and Tables gathers them under both
 * decimal marks. The first test lays out every step at four widths and passes its lines to
 * ExpectTypeset or ExpectRowsFit. Later tests build a line by hand, mostly laying it out through
 * Laid and finding its parts with RunOf; the last one also paints. Measuring needs an open
 * surface, so a recording image is opened before any layout. Y grows downward: a smaller top or
 * baseline is higher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/rosette/StrainRosette.h"
#include "analysis/solution/PlaneSolution.h"
#include "analysis/solution/RosetteSolution.h"
#include "analysis/solution/WholeStateSolution.h"
#include "analysis/text/NumberText.h"
#include "analysis/wholestate/WholeStress.h"
#include "drawing/formula/StepLayout.h"
#include "tests/support/RecordingSurface.h"

using namespace tq::analysis;
using namespace tq::analysis::formula;
using namespace tq::drawing;

namespace {

// Tolerance for comparing coordinates, so that rounding in boxes that merely touch does not count
// as an overlap or as leaving a row.
constexpr double kSlack = 1e-6;

// Only the first character of sep is used, so a separator has to be a single character. "1.5e100"
// under a comma becomes "1,5e100".
std::string Separated(std::string text, const std::string& sep) {
  std::replace(text.begin(), text.end(), '.', sep[0]);
  return text;
}

// The expectation is not fatal: a text that cannot be read marks the test as failed, and the
// caller goes on with whatever v holds.
double Read(const std::string& text, const std::string& sep) {
  double v = 0;
  EXPECT_TRUE(TryStrToFloat(text, sep, v)) << text;
  return v;
}

// Both the texts and the numbers read from them go into the solution, so each text is converted to
// the separator first and then read back under that same separator.
Solution Plane(std::array<const char*, 4> typed, const std::string& sep) {
  std::array<std::string, kStressInputFieldCount> texts;
  StressInputs inputs;
  for (int f = 0; f < kStressInputFieldCount; ++f) {
    texts[f] = Separated(typed[f], sep);
    Field(inputs, static_cast<StressInputField>(f)) = Read(texts[f], sep);
  }
  // The results are built on those of another state, 1, 2, 3, 4, instead of on empty ones, so
  // anything wrongly carried over from the earlier state would reach the solution.
  return PlaneSolution(inputs, NextStressResults(inputs, NextStressResults({1, 2, 3, 4}, {})), texts, sep);
}

Solution Whole(std::array<const char*, 7> typed, const std::string& sep) {
  std::array<std::string, 7> texts;
  double v[7] = {};
  for (int i = 0; i < 7; ++i) {
    texts[i] = Separated(typed[i], sep);
    // An empty text is not read, because that would count as a failure; its number stays 0.
    if (!texts[i].empty()) v[i] = Read(texts[i], sep);
  }
  const StressTensor tensor{v[0], v[1], v[2], v[3], v[4], v[5]};
  // An empty seventh text means that no yield stress was given. It has to become nullopt, since
  // the 0 left in v[6] would pass for a yield stress of zero.
  const std::optional<double> yield = texts[6].empty() ? std::nullopt : std::optional(v[6]);
  return WholeStateSolution(tensor, AnalyseWholeStress(tensor), yield, texts, sep);
}

// The first three texts and the next three form the two triples of the readings; then come the
// modulus in GPa and Poisson's ratio.
Solution Rosette(std::array<const char*, 8> typed, const std::string& sep) {
  RosetteSolutionInputs in;
  double v[8] = {};
  for (int i = 0; i < 8; ++i) {
    in.typed[i] = Separated(typed[i], sep);
    v[i] = Read(in.typed[i], sep);
  }
  in.readings = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
  in.modulusGPa = v[6];
  in.poissonsRatio = v[7];
  // Here and for the stresses below, value() takes for granted that there is a result, so a case
  // added to Tables must be one that can be solved.
  const StrainResults strains = AnalyseRosette(in.readings).value();
  const auto stresses = StressesFromStrains(strains.state, v[6], v[7], kMicrostrainGigapascal);
  return RosetteSolution(in, strains, stresses.value(), sep);
}

struct Named {
  std::string name;
  Solution solution;
};

// The solution tables: the plane state, the whole state and the rosette,
// each under a decimal point and a decimal comma.
std::vector<Named> Tables() {
  std::vector<Named> out;
  // The cases are written once with a point and converted by the builders. Each separator gives 7
  // plane, 5 whole and 4 rosette solutions, 32 in all, and the comma ones are marked in their
  // names so that a failure shows which it was.
  for (const std::string sep : {".", ","}) {
    const std::string under = sep == "," ? " (comma)" : "";
    for (const auto& [name, typed] : std::initializer_list<std::pair<const char*, std::array<const char*, 4>>>{
             {"default state", {"100", "60", "-48", "30"}},
             {"hydrostatic", {"50", "50", "0", "30"}},
             {"pure shear", {"0", "0", "50", "0"}},
             {"tiny", {"1e-4", "2e-4", "3e-4", "0"}},
             {"huge", {"1e15", "-2e15", "5e14", "275"}},
             {"beyond 1e100", {"1.5e100", "2e99", "-7e99", "100"}},
             {"compression", {"-80", "-20", "35", "200"}}})
      out.push_back({std::string("plane, ") + name + under, Plane(typed, sep)});
    for (const auto& [name, typed] : std::initializer_list<std::pair<const char*, std::array<const char*, 7>>>{
             {"plane state", {"100", "60", "0", "-48", "0", "0", "250"}},
             {"general", {"50", "-20", "30", "10", "-15", "25", "300"}},
             {"hydrostatic", {"80", "80", "80", "0", "0", "0", "250"}},
             {"tiny", {"1e-4", "2e-4", "0", "3e-4", "0", "0", ""}},
             {"huge", {"1e15", "2e17", "-3e17", "1e17", "0", "5e16", "2e18"}}})
      out.push_back({std::string("whole, ") + name + under, Whole(typed, sep)});
    for (const auto& [name, typed] : std::initializer_list<std::pair<const char*, std::array<const char*, 8>>>{
             {"rectangular", {"0", "45", "90", "500", "300", "-100", "200", "0.3"}},
             {"delta", {"0", "60", "120", "400", "-200", "100", "70", "0.33"}},
             {"equal readings", {"0", "45", "90", "200", "200", "200", "200", "0.3"}},
             {"huge", {"0", "45", "90", "5e18", "3e18", "-1e18", "200", "0.3"}}})
      out.push_back({std::string("rosette, ") + name + under, Rosette(typed, sep)});
  }
  return out;
}

// The boxes must share more than kSlack in both directions. Boxes from 0 to 10 and from 10 to 20
// share an edge, 10 - 10 = 0, and so do not overlap.
bool Overlap(const RectF& a, const RectF& b) {
  return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
         std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kSlack;
}

bool Within(const RectF& inner, const RectF& outer) {
  return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
         inner.top >= outer.top - kSlack && inner.bottom <= outer.bottom + kSlack;
}

// Joins the texts of the runs to name a line in failure messages; delimiters, bars and root signs
// are not runs and do not appear.
std::string Describe(const LaidLine& line) {
  std::string out;
  for (const GlyphRun& run : line.box.runs) out += run.text + " ";
  return out;
}

// What every laid-out formula line must hold, whatever the step and width.
// Every row fits, but for the one exception: a row of a single piece no
// line may break, too wide even at the least size, and the line says so.
void ExpectRowsFit(const LaidLine& line) {
  // Rows and pieces run in parallel: pieces[r] counts the unbreakable pieces set in row r. The
  // loop indexes both by r, so a difference in length has to stop the function here.
  ASSERT_EQ(line.rows.size(), line.pieces.size());
  bool over = false;
  for (std::size_t r = 0; r < line.rows.size(); ++r) {
    // The left edge holds for every row; the exception is for the right edge alone.
    EXPECT_GE(line.rows[r].left, line.left - kSlack);
    if (line.rows[r].right <= line.right + kSlack) continue;
    over = true;
    EXPECT_EQ(line.pieces[r], 1) << "row " << r;
    // The least size is rounded down to a whole font size before it is turned back into a scale,
    // so the scale expected here can lie slightly below kLeastScale.
    EXPECT_NEAR(line.scale, std::floor(MathFonts{}.size * kLeastScale) / MathFonts{}.size, 1e-6);
  }
  // Checked both ways: a row that sticks out must be reported, and a line whose rows all fit must
  // not claim to overflow.
  EXPECT_EQ(line.overflows, over);
}

void ExpectTypeset(const LaidLine& line) {
  SCOPED_TRACE(Describe(line));
  ExpectRowsFit(line);
  for (const FractionParts& f : line.box.fractions) {
    // The bar has to reach as far as the wider of numerator and denominator on both sides, with
    // one wholly above it and the other wholly below.
    EXPECT_LE(f.bar.left, std::min(f.numerator.left, f.denominator.left) + kSlack);
    EXPECT_GE(f.bar.right, std::max(f.numerator.right, f.denominator.right) - kSlack);
    EXPECT_LE(f.numerator.bottom, f.bar.top + kSlack);
    EXPECT_GE(f.denominator.top, f.bar.bottom - kSlack);
    // A line never breaks inside a fraction: all of it in one row.
    EXPECT_TRUE(std::any_of(line.rows.begin(), line.rows.end(), [&](const RectF& row) {
      return Within(f.numerator, row) && Within(f.denominator, row);
    }));
  }
  for (const RootParts& r : line.box.roots) {
    EXPECT_LE(r.bar.left, r.radicand.left + kSlack);
    EXPECT_GE(r.bar.right, r.radicand.right - kSlack);
    EXPECT_LE(r.bar.bottom, r.radicand.top + kSlack);
    EXPECT_LE(r.sign.right, r.radicand.left + kSlack);  // the sign before the radicand, not over it
    EXPECT_GE(r.sign.bottom, r.radicand.bottom - 1.0);  // and as tall as it
    EXPECT_TRUE(std::any_of(line.rows.begin(), line.rows.end(), [&](const RectF& row) {
      return Within(r.radicand, row) && Within(r.sign, row);
    }));
  }
  std::vector<RectF> glyphs;
  for (const GlyphRun& run : line.box.runs) glyphs.push_back(run.Box());
  // Delimiters join the runs in the pairwise check, so a parenthesis over a digit is caught as
  // well as a digit over a digit.
  glyphs.insert(glyphs.end(), line.box.delimiters.begin(), line.box.delimiters.end());
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    for (std::size_t j = i + 1; j < glyphs.size(); ++j)
      EXPECT_FALSE(Overlap(glyphs[i], glyphs[j])) << "glyph boxes " << i << " and " << j;
  // Static, so that the expression is built once and not for each of the many lines. It finds a
  // digit or decimal mark followed by e, as in "1.5e6", and leaves an e standing alone.
  static const std::regex kExponent("[0-9.,][eE]");
  for (const GlyphRun& run : line.box.runs) {
    // Mathematical runs must use the true minus sign U+2212 and powers of ten; other runs may hold
    // a hyphen.
    if (!run.math) continue;
    EXPECT_EQ(run.text.find('-'), std::string::npos) << run.text;
    EXPECT_FALSE(std::regex_search(run.text, kExponent)) << run.text;
  }
  // A broken line's rows end at "=" or at an operator of a sum.
  for (std::size_t r = 0; r + 1 < line.rows.size(); ++r) {
    const GlyphRun* last = nullptr;
    // The rightmost run inside the row is the one with the greatest x, whatever order the runs are
    // stored in. The last row is left out of the loop, as it ends with the formula and not at a
    // break.
    for (const GlyphRun& run : line.box.runs)
      if (Within(run.Box(), line.rows[r]) && (last == nullptr || run.x > last->x)) last = &run;
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->text == "=" || last->text == "+" || last->text == "\u2212" || last->text == "\u00B1")
        << "row " << r << " ends at " << last->text;
  }
}

TEST(StepLayout, EveryStepOfTheSolutionTablesIsTypesetAtEveryWidth) {
  // One pixel is enough: the surface is only measured on, and the width to lay out in is passed to
  // LayOutStep separately.
  RecordingImage image(1, 1);
  const auto surface = image.OpenSurface();
  SurfaceMeasurer measurer(*surface);
  for (const Named& table : Tables()) {
    SCOPED_TRACE(table.name);
    int number = 0;
    for (const SolutionStep& step : table.solution.steps) {
      SCOPED_TRACE(step.title);
      ++number;
      // From narrow widths, which force breaks and smaller type, up to one with ample room.
      for (const double width : {260.0, 420.0, 640.0, 1200.0}) {
        SCOPED_TRACE(width);
        const StepLayout layout =
            LayOutStep(step, number, table.solution.decimalSeparator, width, MathFonts{}, measurer);
        EXPECT_GT(layout.height, 0);
        for (const LaidLine& line : layout.lines) {
          if (line.formula) {
            ExpectTypeset(line);
          } else {
            ExpectRowsFit(line);
          }
          // At the window's usual widths nothing needs the exception.
          if (width >= 640) {
            EXPECT_FALSE(line.overflows);
          }
        }
        // Lines one under another, never on each other.
        for (std::size_t i = 1; i < layout.lines.size(); ++i)
          EXPECT_GE(layout.lines[i].rows.front().top, layout.lines[i - 1].rows.back().bottom);
      }
    }
  }
}

// One formula line with the given sides, laid out at width.
LaidLine Laid(SolutionLine line, double width, std::string_view sep = ".") {
  // The three are built once and shared by all calls. Their order matters: the surface comes from
  // the image and the measurer uses the surface, and statics are destroyed in reverse order.
  static RecordingImage image(1, 1);
  static const auto surface = image.OpenSurface();
  static SurfaceMeasurer measurer(*surface);
  SolutionStep step;
  step.title = "Step";
  step.lines.push_back(std::move(line));
  return LayOutStep(step, 1, sep, width, MathFonts{}, measurer).lines.at(1);
}

// Finds the first run whose whole text matches, so "2" does not match "20". The reference points
// into line, so the caller must keep the line in a variable. A missing run is reported as a
// failure and the first run stands in for it, which lets the test finish.
const GlyphRun& RunOf(const LaidLine& line, std::string_view text) {
  for (const GlyphRun& run : line.box.runs)
    if (run.text == text) return run;
  ADD_FAILURE() << "no run " << text << " in " << Describe(line);
  return line.box.runs.front();
}

TEST(StepLayout, NumbersInExponentFormAreWrittenAsPowersOfTen) {
  // Signs and zeros of the exponent are tidied: "-06" becomes −6 and "+18" becomes 18. The
  // mantissa keeps its digits and its decimal mark, even a comma in a line laid out under a point.
  for (const auto& [shown, mantissa, exponent] :
       {std::tuple{"1.5e6", "1.5", "6"}, {"-2.5E-06", "\u22122.5", "\u22126"}, {"1e+18", "1", "18"},
        {"3,25e-4", "3,25", "\u22124"}}) {
    SCOPED_TRACE(shown);
    SolutionLine line;
    line.lhs = *SymbolNamed("R");
    line.value = shown;
    line.unit = "MPa";
    const LaidLine laid = Laid(line, 600);
    const GlyphRun& m = RunOf(laid, mantissa);
    const GlyphRun& times = RunOf(laid, "\u00D7");
    const GlyphRun& ten = RunOf(laid, "10");
    const GlyphRun& e = RunOf(laid, exponent);
    EXPECT_LT(m.x, times.x);
    EXPECT_LT(times.x, ten.x);
    EXPECT_LT(ten.x, e.x);
    EXPECT_LT(e.baseline, ten.baseline);            // raised
    EXPECT_LT(e.font.emSize, ten.font.emSize);      // and smaller
    EXPECT_GT(RunOf(laid, "MPa").x, e.x);
  }
}

TEST(StepLayout, ANegativeBaseOfAPowerAndANegativeTermStandInParentheses) {
  SolutionLine line;
  line.lhs = *SymbolNamed("R");
  // The root holds (−48)² + (−3): the first number needs parentheses as the base of a power, the
  // second as a negative term after a plus.
  line.substituted = Root(Plus(Squared(Number("-48", -48)), Number("-3", -3)));
  const LaidLine laid = Laid(line, 600);
  // Round −48 and round −3; the square's 2 after the first's closing one.
  ASSERT_EQ(laid.box.delimiters.size(), 4u);
  const GlyphRun& two = RunOf(laid, "2");
  // Delimiters are stored from left to right: 0 and 1 enclose −48, 2 and 3 enclose −3. The square
  // must follow number 1, otherwise it would seem to belong to the 48 alone.
  EXPECT_GE(two.x, laid.box.delimiters[1].right - kSlack);
  EXPECT_LT(two.baseline, RunOf(laid, "\u221248").baseline);
  EXPECT_GT(RunOf(laid, "\u22123").x, laid.box.delimiters[2].right - kSlack);
  // The parentheses reach above and below what they hold.
  EXPECT_LE(laid.box.delimiters[0].top, RunOf(laid, "\u221248").Box().top + 1);
  ASSERT_EQ(laid.box.roots.size(), 1u);
  // The bar must cover the last closing parenthesis too, or the term −3 would seem to stand partly
  // outside the root.
  EXPECT_GE(laid.box.roots[0].bar.right, laid.box.delimiters[3].right);
}

TEST(StepLayout, ALongLineBreaksAfterItsOperatorsOnlyWithItsContinuationIndented) {
  // σ1 = σx + σy + … : twelve terms over a narrow width.
  std::vector<Expr> terms;
  std::vector<Op> ops;
  for (int i = 0; i < 12; ++i) {
    // Each term has a plus of its own in the numerator. That one is no place to break, which
    // ExpectTypeset checks by wanting each fraction within one row.
    terms.push_back(Over(Plus(Number("123.456", 123.456), *SymbolNamed("sx")), Number("2", 2)));
    // Twelve terms take eleven operators, so the first term adds none; plus and minus alternate to
    // try a break after either.
    if (i > 0) ops.push_back(i % 2 ? Op::kPlus : Op::kMinus);
  }
  SolutionLine line;
  line.lhs = *SymbolNamed("s1");
  line.symbolic = Sum(terms, ops);
  line.value = "1";
  const LaidLine laid = Laid(line, 300);
  // At least three rows, so that there is a middle row that both continues the line and is broken
  // itself.
  ASSERT_GT(laid.rows.size(), 2u);
  ExpectTypeset(laid);
  for (std::size_t r = 1; r < laid.rows.size(); ++r) EXPECT_GT(laid.rows[r].left, laid.rows[0].left);
  // No term may be lost or set twice at a break.
  EXPECT_EQ(laid.box.fractions.size(), 12u);
}

TEST(StepLayout, APieceWiderThanTheWidthIsSetSmallerOrSaidToOverflow) {
  // One root no line may break: too wide for 200 pixels at full size.
  std::vector<Expr> terms(8, Squared(Number("123456.789", 123456.789)));
  SolutionLine line;
  line.lhs = *SymbolNamed("R");
  line.substituted = Root(Sum(terms, std::vector<Op>(7, Op::kPlus)));
  const LaidLine full = Laid(line, 2000);
  // Room to spare must leave the type at full size and not enlarge it.
  EXPECT_EQ(full.scale, 1.0);
  const double wide = full.rows.front().Width();
  // A little narrower: set smaller, and it fits.
  const LaidLine smaller = Laid(line, full.left + wide * 0.8);
  EXPECT_LT(smaller.scale, 1.0);
  EXPECT_GE(smaller.scale, kLeastScale);
  EXPECT_FALSE(smaller.overflows);
  ExpectTypeset(smaller);
  // Far narrower: at the least size, and said to overflow.
  const LaidLine over = Laid(line, full.left + wide * 0.3);
  EXPECT_TRUE(over.overflows);
  EXPECT_NEAR(over.scale, std::floor(14 * kLeastScale) / 14, 1e-6);
  ExpectRowsFit(over);
}

TEST(StepLayout, LettersAreItalicNumbersAndNamesUpright) {
  SolutionLine line;
  line.lhs = *SymbolNamed("tp");
  // One formula with every kind of text: a symbol with a subscript, a function's name, and plain
  // numbers.
  line.symbolic = Over(Function("atan2", {*SymbolNamed("txy"), Number("20", 20)}), Number("2", 2));
  const LaidLine laid = Laid(line, 600);
  EXPECT_TRUE(RunOf(laid, "\u03B8").font.style & kFontStyleItalic);
  EXPECT_TRUE(RunOf(laid, "p").font.style & kFontStyleItalic);
  EXPECT_LT(RunOf(laid, "p").font.emSize, RunOf(laid, "\u03B8").font.emSize);
  EXPECT_FALSE(RunOf(laid, "atan2").font.style & kFontStyleItalic);
  EXPECT_FALSE(RunOf(laid, "20").font.style & kFontStyleItalic);
  SolutionLine shear;
  shear.lhs = *SymbolNamed("tx'y'");
  const LaidLine primed = Laid(shear, 600);
  EXPECT_EQ(RunOf(primed, "\u2032").font.style & kFontStyleItalic, 0);
}

TEST(StepLayout, PaintingDrawsEachRunRuleAndOutlineWhereItWasLaid) {
  SolutionLine line;
  line.lhs = *SymbolNamed("R");
  line.substituted = Root(Plus(Squared(Over(Number("40", 40), Number("2", 2))), Squared(Number("-48", -48))));
  line.value = "52";
  SolutionStep step;
  step.title = "Radius";
  step.lines.push_back(line);
  RecordingImage image(600, 200);
  {
    const auto surface = image.OpenSurface();
    SurfaceMeasurer measurer(*surface);
    const StepLayout layout = LayOutStep(step, 2, ".", 500, MathFonts{}, measurer);
    PaintStep(*surface, layout, 0xFF112233, 10, 20);
    const Box& box = layout.lines[1].box;
    const auto texts = image.CallsOf(DrawOp::kText);
    // The title's runs are painted first, so the formula's first text comes right after them.
    ASSERT_EQ(texts.size(), layout.lines[0].box.runs.size() + box.runs.size());
    const DrawCall& first = texts[layout.lines[0].box.runs.size()];
    // Text is drawn a sixth of its font size to the left of where its run was laid, so that much
    // is added back before comparing with the offset of 10 plus the run's x. For a size of 14 that
    // is about 2.33 pixels.
    EXPECT_NEAR(first.x + first.font.emSize / 6.0, 10 + box.runs[0].x, 1e-3);
    EXPECT_EQ(first.brush.color, 0xFF112233u);
    // Counted over the whole image but compared with the formula line alone, so the title must add
    // neither rectangles nor polygons.
    EXPECT_EQ(image.CallsOf(DrawOp::kFillRectangle).size(), box.rules.size());
    EXPECT_EQ(image.CallsOf(DrawOp::kPolygon).size(), box.outlines.size());
  }
}

}  // namespace
