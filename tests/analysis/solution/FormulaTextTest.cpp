/*
 * Builds small formula trees by hand and compares the text FormulaText writes for them with exact
 * strings, so a changed space, bracket or minus character fails a test. The leaves come from the
 * helpers N and S, the combinators such as Over, Root and Function join them, and the form and
 * decimal separator are chosen at the call. Number texts also go straight to LatexNumber and
 * SpokenNumber, and Sentence is checked for words mixed with symbols. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "analysis/solution/FormulaText.h"

using namespace tq::analysis;
using namespace tq::analysis::formula;

namespace {

// The text and the value are passed separately, and the expected strings follow the text:
// "1.5e-06" keeps its padded exponent in the plain form. Keep the two in agreement when adding a
// row.
Expr N(const char* text, double value) { return Number(text, value); }
// The lookup result is dereferenced without a test, so the name must be one that SymbolNamed
// knows.
Expr S(const char* name) { return *SymbolNamed(name); }

// One formula a row, in the four forms, each written out by hand.
struct FormsRow {
  const char* name;
  Expr formula;
  // The rows fill these fields by position, so the order plain, LaTeX, rich, spoken must match the
  // literals below.
  const char* plain;
  const char* latex;
  const char* rich;
  const char* spoken;
};

TEST(FormulaText, EachFormWritesTheSameMathematics) {
  // Two minus characters occur in the plain strings: the hyphen of a number's own text, as in
  // (-48), and U+2212 for an operator. Rich text has U+2212 for both.
  const FormsRow rows[] = {
      {"a negative number after an operator is bracketed", Minus(N("100", 100), N("-48", -48)),
       "100 \u2212 (-48)", "100 - \\left(-48\\right)", "100 \u2212 (\u221248)", "100 minus open bracket minus 48 close bracket"},
      {"a sum over a number: bracketed on one line, laid out in LaTeX", Over(Plus(S("sx"), S("sy")), N("2", 2)),
       "(\u03C3x + \u03C3y) / 2", "\\frac{\\sigma_{x} + \\sigma_{y}}{2}",
       "<sup>(\u03C3<sub>x</sub> + \u03C3<sub>y</sub>)</sup>&#8260;<sub>2</sub>",
       "open bracket sigma x plus sigma y close bracket over 2"},
      {"the square of a negative number", Squared(N("-48", -48)), "(-48)\u00B2", "\\left(-48\\right)^{2}",
       "(\u221248)<sup>2</sup>", "open bracket minus 48 close bracket squared"},
      {"a number in exponent form as a power of ten", Plus(N("1.5e-06", 1.5e-6), N("2E+18", 2e18)), "1.5e-06 + 2E+18",
       "1.5\\mathrm{e}{-06} + 2\\mathrm{E}{+18}", "1.5 \u00D7 10<sup>\u22126</sup> + 2 \u00D7 10<sup>18</sup>",
       "1.5 times ten to the power minus 06 plus 2 times ten to the power plus 18"},
      {"a root of a sum", Root(Plus(Squared(S("txy")), N("1", 1))), "\u221A(\u03C4xy\u00B2 + 1)",
       "\\sqrt{\\tau_{xy}^{2} + 1}", "\u221A<span style=\"text-decoration: overline\">\u03C4<sub>xy</sub><sup>2</sup> + 1</span>",
       "square root of open bracket tau x y squared plus 1 close bracket"},
      {"a function of degrees, and a juxtaposed product", Function("cos", {Juxtaposed(N("2", 2), S("t"))}),
       "cos(2\u03B8)", "\\cos\\left(2 \\theta\\right)", "cos(2\u03B8)", "cosine of open bracket 2 theta close bracket"},
      {"a negated product keeps its sum bracketed", Negated(Times(Minus(S("sx"), S("sy")), Degrees(N("30", 30)))),
       "\u2212(\u03C3x \u2212 \u03C3y) \u00B7 30\u00B0", "-\\left(\\sigma_{x} - \\sigma_{y}\\right) \\cdot 30^{\\circ}",
       "\u2212(\u03C3<sub>x</sub> \u2212 \u03C3<sub>y</sub>) \u00B7 30\u00B0",
       "minus open bracket sigma x minus sigma y close bracket times 30 degrees"},
      {"a word subscript and a prime", Equation({S("savg"), S("tx'y'")}), "\u03C3avg = \u03C4x'y'",
       "\\sigma_{\\mathrm{avg}} = \\tau_{x'y'}", "\u03C3<sub>avg</sub> = \u03C4<sub>x'y'</sub>",
       "sigma average, equals tau x prime y prime"},
  };
  for (const FormsRow& row : rows) {
    // Names the row in a failure message; EXPECT_EQ lets the remaining forms and rows still run.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FormulaText(row.formula, FormulaForm::kPlain, "."), row.plain);
    EXPECT_EQ(FormulaText(row.formula, FormulaForm::kLatex, "."), row.latex);
    EXPECT_EQ(FormulaText(row.formula, FormulaForm::kRichText, "."), row.rich);
    EXPECT_EQ(FormulaText(row.formula, FormulaForm::kSpoken, "."), row.spoken);
  }
}

TEST(FormulaText, NumbersInLatexAndInWords) {
  struct Row {
    const char* text;
    const char* latex;
    const char* spoken;
  };
  // The braces in -1{,}5 stop LaTeX from spacing the comma as punctuation. An exponent without a
  // sign gains none: 1E18 ends in {18}.
  for (const Row& row : {Row{"-1,5", "-1{,}5", "minus 1,5"}, Row{"1E18", "1\\mathrm{E}{18}", "1 times ten to the power 18"},
                         Row{"-1.5e-3", "-1.5\\mathrm{e}{-3}", "minus 1.5 times ten to the power minus 3"},
                         Row{"\u221E", "\\infty", "infinity"}}) {
    EXPECT_EQ(LatexNumber(row.text), row.latex);
    EXPECT_EQ(SpokenNumber(row.text), row.spoken);
  }
}

// Where the decimal separator is a comma, arguments are parted by a
// semicolon, so atan2(-50,25; 0,5) is two numbers, not three.
TEST(FormulaText, ArgumentsArePartedBySemicolonsBesideADecimalComma) {
  const Expr f = Function("atan2", {N("-50,25", -50.25), N("0,5", 0.5)});
  EXPECT_EQ(FormulaText(f, FormulaForm::kPlain, ","), "atan2(-50,25; 0,5)");
  EXPECT_EQ(FormulaText(f, FormulaForm::kLatex, ","), "\\operatorname{atan2}\\left(-50{,}25;\\ 0{,}5\\right)");
  // With a point as separator the same tree is parted by a comma, while the numbers keep their own
  // commas: the separator argument does not rewrite number texts.
  EXPECT_EQ(FormulaText(f, FormulaForm::kPlain, "."), "atan2(-50,25, 0,5)");
}

// Sentences name their symbols in braces; an unknown name stays as written.
TEST(FormulaText, SentencesMixWordsAndSymbols) {
  EXPECT_EQ(FormulaText(Sentence("{sx} is above {sy}, {nope} stays."), FormulaForm::kPlain, "."),
            "\u03C3x is above \u03C3y, {nope} stays.");
  EXPECT_EQ(FormulaText(Sentence("{sx} is above {sy}."), FormulaForm::kSpoken, "."), "sigma x is above sigma y.");
}

}  // namespace
