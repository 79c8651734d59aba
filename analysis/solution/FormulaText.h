#pragma once

// A formula (Formula.h) in the four forms the worked solution is handed out
// in. Parentheses are the renderer's business: a sum inside a product, a
// negative number after an operator and a compound denominator on one line
// get them, so a formula is built as mathematics, not as text.

#include <string>
#include <string_view>

#include "analysis/solution/Formula.h"

namespace tq::analysis {

enum class FormulaForm {
  kPlain,     // Unicode on one line: σavg = (σx + σy) / 2
  kLatex,     // math-mode LaTeX, without the $ around it
  kRichText,  // the HTML subset Qt's rich text renders: <sub>, <sup>, entities
  kSpoken,    // words a screen reader says sensibly: "sigma x plus sigma y"
};

// decimalSeparator picks the list separator of function arguments: "; "
// where the separator is a comma, ", " otherwise.
std::string FormulaText(const formula::Expr& formula, FormulaForm form, std::string_view decimalSeparator);

// A number's text ("-1,5", "1E18", "∞") in math-mode LaTeX: the comma of
// a decimal in braces, so it spaces as a digit; the exponent letter upright.
std::string LatexNumber(std::string_view text);

// A number's text as a textbook prints it: U+2212 for each minus, and an
// exponent as the power of ten it stands for ("-1.5e-06": mantissa "−1.5",
// exponent "−6"; "80": exponent empty). Every typeset form takes it from here.
struct PrintedNumber {
  std::string mantissa;
  std::string exponent;  // of 10; empty for a number without one
};
PrintedNumber PrintNumber(std::string_view text);

// A number's text in rich text: PrintNumber's, the power of ten as
// "1.5 × 10<sup>−6</sup>".
std::string RichNumber(std::string_view text);

// The character a letter is printed with (σ, τ, R, n, ...).
std::string_view LetterGlyph(formula::Letter letter);

// How tightly a formula binds, for where parentheses go: a part of a sum,
// product or power is bracketed when its level is below the place's.
enum FormulaLevel { kSumLevel = 1, kSignedLevel = 2, kProductLevel = 3, kPowerLevel = 5, kAtomLevel = 6 };
// powersOfTen: a number in exponent form printed as a power of ten binds as
// a product does (1.5 × 10⁻⁶ squared needs parentheses).
int FormulaLevelOf(const formula::Expr& e, bool powersOfTen);

// A number's text as words: "-1.5e-3" reads "minus 1.5 times ten to the
// power minus 3".
std::string SpokenNumber(std::string_view text);

// A unit after a number: "°" tight, others after a space; in LaTeX ^{\circ},
// \,\mu\varepsilon or \,\mathrm{MPa}; spoken as words.
std::string UnitText(std::string_view unit, FormulaForm form);

// Text with &, < and > as entities, for rich text.
std::string EscapedHtml(std::string_view text);

}  // namespace tq::analysis
