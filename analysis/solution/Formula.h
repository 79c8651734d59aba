#pragma once

// A formula as a small tree, so that one formula reads the same in every
// form it is handed out in: plain Unicode, LaTeX, Qt rich text and words for
// a screen reader (FormulaText.h). Numbers keep the text they are shown with
// and the value that text reads back as, so a formula with the user's
// numbers in it can be worked out again from what it shows.
//
// Angles are degrees throughout: atan2 gives degrees, sin and cos take them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::analysis::formula {

// The letters of the symbols, each with its Unicode, LaTeX and spoken form.
enum class Letter { kSigma, kTau, kTheta, kEpsilon, kGamma, kNu, kR, kE, kG, kI, kS, kN, kC, kPhi, kU };

enum class Op { kPlus, kMinus, kPlusMinus, kTimes, kJuxtaposed, kEquals };

struct Expr {
  enum class Kind {
    kEmpty,
    kNumber,    // text as shown, value it reads back as
    kSymbol,    // letter with a subscript ("x", "xy", "avg", "x'", "1")
    kWords,     // text of a sentence
    kSum,       // parts joined by ops (plus, minus, plus-minus)
    kProduct,   // parts joined by ops (times, juxtaposed)
    kFraction,  // parts[0] over parts[1]
    kPower,     // parts[0] to the integer power in text
    kRoot,      // square root of parts[0]
    kFunction,  // text (atan2, cos, sin) of parts
    kNegation,  // minus parts[0]
    kDegrees,   // parts[0] followed by the degree sign
    kEquation,  // parts joined by equals signs
    kRow,       // words and formulas in a sentence, one after another
    kUnit,      // a unit after a number: text "°", "µε", "MPa", "GPa"
  };
  Kind kind = Kind::kEmpty;
  std::string text;
  double value = 0;
  Letter letter = Letter::kSigma;
  std::vector<Expr> parts;
  std::vector<Op> ops;

  bool Empty() const { return kind == Kind::kEmpty; }
};

Expr Number(std::string text, double value);
Expr Symbol(Letter letter, std::string subscript = {});
Expr Words(std::string text);
Expr Sum(std::vector<Expr> parts, std::vector<Op> ops);
Expr Plus(Expr a, Expr b);
Expr Minus(Expr a, Expr b);
Expr Times(Expr a, Expr b);
Expr Juxtaposed(Expr a, Expr b);  // 2θ, I1σ²
Expr Over(Expr numerator, Expr denominator);
Expr Power(Expr base, int exponent);
Expr Squared(Expr base);
Expr Root(Expr radicand);
Expr Function(std::string name, std::vector<Expr> arguments);
Expr Negated(Expr operand);
Expr Degrees(Expr angle);
Expr Equation(std::vector<Expr> sides);
Expr Row(std::vector<Expr> parts);
Expr WithUnit(Expr number, std::string unit);  // 200 GPa; the unit does not change the value

// A sentence with symbols in braces: "{sx} equals {sy}". The names are those
// of SymbolNamed; an unknown name is a fault of the caller's text and stays
// as written, braces and all.
Expr Sentence(std::string_view markup);
// sx sy sz txy tyz tzx t (theta) tp ts savg R s1 s2 s3 sx' sy' tx'y' tmax
// ex ey gxy e1 e2 gmax eavg nu E G I1 I2 I3 s (sigma alone) Sy Syt Syc Sut Suc
// c phi u n tau (tau alone)
std::optional<Expr> SymbolNamed(std::string_view name);

// The value worked out from the numbers alone; empty where a symbol, a word
// or a plus-minus leaves it open. Products, quotients and powers as written,
// left to right; atan2 in degrees with the analysis's pi.
std::optional<double> Evaluate(const Expr& e);

}  // namespace tq::analysis::formula
