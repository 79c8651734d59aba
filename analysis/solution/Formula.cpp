/*
 * Builds formula trees, reads sentences with symbols in braces, and works a tree out to a number.
 * The builder functions take their operands by value and move them into a new node, so a tree owns
 * its parts and shares nothing. Sentence looks names up through SymbolNamed, and Evaluate walks
 * the finished tree from the leaves up. Nothing here checks a node's shape, so the builders are
 * what keeps parts and operators in step.
 */
#include "analysis/solution/Formula.h"

#include <cmath>
#include <utility>

#include "analysis/plane/StressAnalysis.h"

namespace tq::analysis::formula {

// Text and value are stored as given and never compared. Evaluate reads only the value and the
// renderer only the text, so the caller must keep them in agreement.
Expr Number(std::string text, double value) {
  Expr e;
  e.kind = Expr::Kind::kNumber;
  e.text = std::move(text);
  e.value = value;
  return e;
}

Expr Symbol(Letter letter, std::string subscript) {
  Expr e;
  e.kind = Expr::Kind::kSymbol;
  e.letter = letter;
  e.text = std::move(subscript);
  return e;
}

Expr Words(std::string text) {
  Expr e;
  e.kind = Expr::Kind::kWords;
  e.text = std::move(text);
  return e;
}

namespace {

// A sum or product needs one operator fewer than it has parts, because readers take ops[i - 1] for
// part i. Kinds with a fixed layout leave the operators empty.
Expr Node(Expr::Kind kind, std::vector<Expr> parts, std::vector<Op> ops = {}) {
  Expr e;
  e.kind = kind;
  e.parts = std::move(parts);
  e.ops = std::move(ops);
  return e;
}

}  // namespace

Expr Sum(std::vector<Expr> parts, std::vector<Op> ops) { return Node(Expr::Kind::kSum, std::move(parts), std::move(ops)); }
Expr Plus(Expr a, Expr b) { return Sum({std::move(a), std::move(b)}, {Op::kPlus}); }
Expr Minus(Expr a, Expr b) { return Sum({std::move(a), std::move(b)}, {Op::kMinus}); }
Expr Times(Expr a, Expr b) { return Node(Expr::Kind::kProduct, {std::move(a), std::move(b)}, {Op::kTimes}); }
Expr Juxtaposed(Expr a, Expr b) { return Node(Expr::Kind::kProduct, {std::move(a), std::move(b)}, {Op::kJuxtaposed}); }
Expr Over(Expr numerator, Expr denominator) { return Node(Expr::Kind::kFraction, {std::move(numerator), std::move(denominator)}); }

// The exponent is kept twice: as text for display and as a value for Evaluate.
Expr Power(Expr base, int exponent) {
  Expr e = Node(Expr::Kind::kPower, {std::move(base)});
  e.text = std::to_string(exponent);
  e.value = exponent;
  return e;
}

Expr Squared(Expr base) { return Power(std::move(base), 2); }
Expr Root(Expr radicand) { return Node(Expr::Kind::kRoot, {std::move(radicand)}); }

Expr Function(std::string name, std::vector<Expr> arguments) {
  Expr e = Node(Expr::Kind::kFunction, std::move(arguments));
  e.text = std::move(name);
  return e;
}

Expr Negated(Expr operand) { return Node(Expr::Kind::kNegation, {std::move(operand)}); }
Expr Degrees(Expr angle) { return Node(Expr::Kind::kDegrees, {std::move(angle)}); }
Expr Equation(std::vector<Expr> sides) { return Node(Expr::Kind::kEquation, std::move(sides)); }
Expr Row(std::vector<Expr> parts) { return Node(Expr::Kind::kRow, std::move(parts)); }

// The pair is an ordinary Row of exactly two parts, the unit second; Evaluate recognises that
// shape and no other row as a number.
Expr WithUnit(Expr number, std::string unit) {
  Expr u;
  u.kind = Expr::Kind::kUnit;
  u.text = std::move(unit);
  return Row({std::move(number), std::move(u)});
}

std::optional<Expr> SymbolNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    Letter letter;
    const char* subscript;
  };
  // Names are case-sensitive and matched whole: "t" is theta, while tau alone is "tau". A primed
  // name carries its prime into the subscript.
  static constexpr Named kNames[] = {
      {"sx", Letter::kSigma, "x"},       {"sy", Letter::kSigma, "y"},       {"sz", Letter::kSigma, "z"},
      {"txy", Letter::kTau, "xy"},       {"tyz", Letter::kTau, "yz"},       {"tzx", Letter::kTau, "zx"},
      {"t", Letter::kTheta, ""},         {"tp", Letter::kTheta, "p"},       {"ts", Letter::kTheta, "s"},
      {"savg", Letter::kSigma, "avg"},   {"R", Letter::kR, ""},             {"s1", Letter::kSigma, "1"},
      {"s2", Letter::kSigma, "2"},       {"s3", Letter::kSigma, "3"},       {"sx'", Letter::kSigma, "x'"},
      {"sy'", Letter::kSigma, "y'"},     {"tx'y'", Letter::kTau, "x'y'"},   {"tmax", Letter::kTau, "max"},
      {"ex", Letter::kEpsilon, "x"},     {"ey", Letter::kEpsilon, "y"},     {"gxy", Letter::kGamma, "xy"},
      {"e1", Letter::kEpsilon, "1"},     {"e2", Letter::kEpsilon, "2"},     {"gmax", Letter::kGamma, "max"},
      {"eavg", Letter::kEpsilon, "avg"}, {"nu", Letter::kNu, ""},           {"E", Letter::kE, ""},
      {"G", Letter::kG, ""},             {"I1", Letter::kI, "1"},           {"I2", Letter::kI, "2"},
      {"I3", Letter::kI, "3"},           {"s", Letter::kSigma, ""},         {"Sy", Letter::kS, "y"},
      {"Syt", Letter::kS, "yt"},         {"Syc", Letter::kS, "yc"},         {"Sut", Letter::kS, "ut"},
      {"Suc", Letter::kS, "uc"},         {"c", Letter::kC, ""},             {"phi", Letter::kPhi, ""},
      {"u", Letter::kU, ""},             {"n", Letter::kN, ""},             {"tau", Letter::kTau, ""},
  };
  for (const Named& n : kNames)
    if (n.name == name) return Symbol(n.letter, n.subscript);
  return std::nullopt;
}

// Plain text gathers in words until a known symbol interrupts it: "at {s1} now" becomes the words
// "at ", the symbol and the words " now".
Expr Sentence(std::string_view markup) {
  std::vector<Expr> parts;
  std::string words;
  while (!markup.empty()) {
    const auto open = markup.find('{');
    // With no opening brace, close becomes npos too, so the test below covers both a text without
    // braces and a brace left open.
    const auto close = open == std::string_view::npos ? open : markup.find('}', open);
    if (close == std::string_view::npos) {
      words += markup;
      break;
    }
    words += markup.substr(0, open);
    const auto symbol = SymbolNamed(markup.substr(open + 1, close - open - 1));
    if (symbol) {
      // exchange hands the gathered text over and leaves words empty for the stretch after the
      // symbol.
      if (!words.empty()) parts.push_back(Words(std::exchange(words, {})));
      parts.push_back(*symbol);
    } else {
      words += markup.substr(open, close - open + 1);
    }
    markup.remove_prefix(close + 1);
  }
  if (!words.empty()) parts.push_back(Words(std::move(words)));
  return Row(std::move(parts));
}

// Parts are worked out before their parent, and one open part leaves the whole formula open.
// Dividing by zero is not treated as open; it follows floating-point rules and gives an infinity
// or NaN.
std::optional<double> Evaluate(const Expr& e) {
  if (e.kind == Expr::Kind::kUnit) return 1.0;  // stands beside its number, never multiplies it
  std::vector<double> v;
  for (const Expr& part : e.parts) {
    const auto value = Evaluate(part);
    if (!value) return std::nullopt;
    v.push_back(*value);
  }
  switch (e.kind) {
    case Expr::Kind::kNumber: return e.value;
    case Expr::Kind::kSum: {
      // at throws on a node without parts instead of reading past the end.
      double sum = v.at(0);
      for (std::size_t i = 1; i < v.size(); ++i) {
        if (e.ops[i - 1] == Op::kPlus)
          sum = sum + v[i];
        else if (e.ops[i - 1] == Op::kMinus)
          sum = sum - v[i];
        else
          return std::nullopt;
      }
      return sum;
    }
    case Expr::Kind::kProduct: {
      double product = v.at(0);
      // The operators are not looked at, since times and juxtaposed both mean multiplication.
      for (std::size_t i = 1; i < v.size(); ++i) product = product * v[i];
      return product;
    }
    case Expr::Kind::kFraction: return v.at(0) / v.at(1);
    case Expr::Kind::kPower: {
      const double x = v.at(0);
      // Squares and cubes are multiplied out as written; other exponents go to pow.
      if (e.value == 2) return x * x;
      if (e.value == 3) return x * x * x;
      return std::pow(x, e.value);
    }
    case Expr::Kind::kRoot: return std::sqrt(v.at(0));
    case Expr::Kind::kNegation: return -v.at(0);
    case Expr::Kind::kDegrees: return v.at(0);
    case Expr::Kind::kRow:  // a number with its unit
      if (e.parts.size() == 2 && e.parts[1].kind == Expr::Kind::kUnit) return v.at(0);
      return std::nullopt;
    case Expr::Kind::kFunction: {
      // The first argument is the ordinate, as in the standard function: atan2(1, 1) gives 45.
      if (e.text == "atan2" && v.size() == 2) return std::atan2(v[0], v[1]) * 180.0 / kStressPi;
      if (e.text == "cos" && v.size() == 1) return std::cos(v[0] * kStressPi / 180.0);
      if (e.text == "sin" && v.size() == 1) return std::sin(v[0] * kStressPi / 180.0);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

}  // namespace tq::analysis::formula
