/*
 * Renders a formula tree as plain Unicode, LaTeX, rich text or spoken words. The renderer descends
 * the tree recursively and, at each operand, compares its binding level with the least level that
 * place accepts, adding brackets when it binds too loosely. Letters, operators, numbers and units
 * each have a form-specific spelling, kept in small helpers; the number, unit and escaping helpers
 * and the level rule are also open to other callers. Nothing is kept between calls.
 */
#include "analysis/solution/FormulaText.h"

#include <array>

namespace tq::analysis {

using namespace formula;

namespace {

struct LetterForms {
  const char* unicode;
  const char* latex;
  const char* spoken;
  // Latin letters are set in italics in rich text; Greek ones are left upright.
  bool latin;
};

LetterForms Forms(Letter letter) {
  switch (letter) {
    case Letter::kSigma: return {"\u03C3", "\\sigma", "sigma", false};
    case Letter::kTau: return {"\u03C4", "\\tau", "tau", false};
    case Letter::kTheta: return {"\u03B8", "\\theta", "theta", false};
    case Letter::kEpsilon: return {"\u03B5", "\\varepsilon", "epsilon", false};
    case Letter::kGamma: return {"\u03B3", "\\gamma", "gamma", false};
    case Letter::kNu: return {"\u03BD", "\\nu", "nu", false};
    case Letter::kR: return {"R", "R", "R", true};
    case Letter::kE: return {"E", "E", "E", true};
    case Letter::kG: return {"G", "G", "G", true};
    case Letter::kI: return {"I", "I", "I", true};
    case Letter::kS: return {"S", "S", "S", true};
    case Letter::kN: return {"n", "n", "n", true};
    case Letter::kC: return {"c", "c", "c", true};
    case Letter::kPhi: return {"\u03C6", "\\varphi", "phi", false};
    case Letter::kU: return {"u", "u", "u", true};
  }
  // Reached only by a value without a case above; the question mark makes a forgotten letter
  // visible.
  return {"?", "?", "?", true};
}

// Looks for the ASCII signs only; a typographic minus would not count as a sign.
bool Signed(std::string_view number) { return !number.empty() && (number[0] == '-' || number[0] == '+'); }

// The subscript as words: "x'y'" reads "x prime y prime", "avg" "average".
std::string SpokenSubscript(std::string_view sub) {
  // Whole words must be caught before the loop, which would otherwise spell "avg" letter by letter
  // and cut the two bytes of θ apart.
  if (sub == "\u03B8") return "theta";
  if (sub == "avg") return "average";
  if (sub == "max") return "max";
  if (sub == "vM") return "von Mises";
  if (sub == "oct") return "octahedral";
  if (sub == "Tresca") return "Tresca";
  std::string out;
  // Other subscripts are spelled out, so "xy" becomes "x y" and is not read as one word. The prime
  // brings its own leading space.
  for (char c : sub) {
    if (c == '\'') {
      out += " prime";
      continue;
    }
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

std::string LatexSubscript(std::string_view sub) {
  if (sub == "\u03B8") return "\\theta";
  // Three or more characters, or a capital, count as a word and are set upright, as with "avg" and
  // "vM"; "xy" and "ut" stay italic. A primed subscript such as "x'y'" is long enough but is a
  // pair of axes, so the prime excludes it.
  const bool word = sub.size() >= 3 || sub.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos;
  if (word && sub.find('\'') == std::string_view::npos) return "\\mathrm{" + std::string(sub) + "}";
  return std::string(sub);
}

// Accepts only digits and a minus sign, since any other character would index outside the table.
// Power fills the text from an int, which meets that: "-12" gives ⁻¹².
std::string Superscript(std::string_view digits) {
  static const std::array<const char*, 10> kDigits = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                      "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string out;
  for (char c : digits) out += c == '-' ? "\u207B" : kDigits[static_cast<std::size_t>(c - '0')];
  return out;
}

// Carries only the chosen form and the list separator, so one pass over a tree leaves no state
// behind.
class Renderer {
 public:
  // With a decimal comma the arguments are parted by semicolons, so atan2(1,5; 2,5) cannot be
  // taken for four numbers.
  Renderer(FormulaForm form, std::string_view decimalSeparator)
      : form_(form), listSeparator_(decimalSeparator == "," ? "; " : ", ") {}

  std::string Text(const Expr& e) const {
    switch (e.kind) {
      case Expr::Kind::kEmpty: return {};
      case Expr::Kind::kNumber: return NumberText(e.text);
      case Expr::Kind::kSymbol: return SymbolText(e);
      case Expr::Kind::kWords: return WordsText(e.text);
      case Expr::Kind::kSum: {
        // The first operand may itself be a sum, since a − b − c reads from the left. Later ones
        // must bind tighter, which keeps the brackets in a − (b − c).
        std::string out = Operand(e.parts[0], kSumLevel);
        for (std::size_t i = 1; i < e.parts.size(); ++i) out += OpText(e.ops[i - 1]) + Operand(e.parts[i], kProductLevel);
        return out;
      }
      case Expr::Kind::kProduct: {
        std::string out;
        for (std::size_t i = 0; i < e.parts.size(); ++i) {
          // The first part has no operator before it, so it is judged by the one that follows;
          // this is why a product needs at least one operator.
          const Op op = i == 0 ? e.ops[0] : e.ops[i - 1];
          if (i > 0) out += OpText(op);
          // Juxtaposed factors have no sign between them, so they must bind more tightly than
          // factors joined by a dot.
          out += Operand(e.parts[i], op == Op::kJuxtaposed ? kPowerLevel : kProductLevel);
        }
        return out;
      }
      case Expr::Kind::kFraction: return Fraction(e);
      case Expr::Kind::kPower: return PowerText(e);
      case Expr::Kind::kRoot: return RootText(e.parts[0]);
      case Expr::Kind::kFunction: return FunctionText(e);
      case Expr::Kind::kNegation: {
        const char* minus = form_ == FormulaForm::kLatex ? "-" : form_ == FormulaForm::kSpoken ? "minus " : "\u2212";
        // The operand needs product level, so a negated sum keeps its brackets: −(a + b).
        return minus + Operand(e.parts[0], kProductLevel);
      }
      case Expr::Kind::kDegrees: {
        const char* degree = form_ == FormulaForm::kLatex    ? "^{\\circ}"
                             : form_ == FormulaForm::kSpoken ? " degrees"
                                                             : "\u00B0";
        return Text(e.parts[0]) + degree;
      }
      case Expr::Kind::kEquation: {
        std::string out;
        for (std::size_t i = 0; i < e.parts.size(); ++i) out += (i ? OpText(Op::kEquals) : "") + Text(e.parts[i]);
        return out;
      }
      case Expr::Kind::kUnit: return UnitText(e.text, form_);
      case Expr::Kind::kRow: {
        std::string out;
        for (const Expr& part : e.parts) out += Text(part);
        return out;
      }
    }
    return {};
  }

 private:
  // Numbers are printed here with their exponent letter, not as a product with a power of ten, so
  // they count as single atoms.
  static int LevelOf(const Expr& e) { return FormulaLevelOf(e, false); }

  // A fraction in LaTeX or rich text is laid out, so it needs no brackets
  // around itself or its parts.
  bool Laid(const Expr& e) const { return e.kind == Expr::Kind::kFraction && form_ == FormulaForm::kLatex; }

  // least is the loosest level that may stand bare in this place; anything below it is bracketed,
  // except a LaTeX fraction, whose bar already groups it.
  std::string Operand(const Expr& e, int least) const {
    const std::string inner = Text(e);
    if (LevelOf(e) >= least || Laid(e)) return inner;
    return Bracketed(inner);
  }

  std::string Bracketed(const std::string& inner) const {
    // The \left and \right pair lets the brackets grow with a tall fraction inside.
    if (form_ == FormulaForm::kLatex) return "\\left(" + inner + "\\right)";
    if (form_ == FormulaForm::kSpoken) return "open bracket " + inner + " close bracket";
    return "(" + inner + ")";
  }

  // The tables are indexed by the operator's enum value, so their order must stay plus, minus,
  // plus-minus, times, juxtaposed, equals; a new operator needs an entry in each.
  std::string OpText(Op op) const {
    switch (form_) {
      case FormulaForm::kLatex: {
        static const char* const kText[] = {" + ", " - ", " \\pm ", " \\cdot ", " ", " = "};
        return kText[static_cast<int>(op)];
      }
      case FormulaForm::kSpoken: {
        static const char* const kText[] = {" plus ", " minus ", " plus or minus ", " times ", " ", ", equals "};
        return kText[static_cast<int>(op)];
      }
      default: {
        static const char* const kText[] = {" + ", " \u2212 ", " \u00B1 ", " \u00B7 ", "", " = "};
        return kText[static_cast<int>(op)];
      }
    }
  }

  std::string NumberText(const std::string& text) const {
    switch (form_) {
      case FormulaForm::kLatex: return LatexNumber(text);
      case FormulaForm::kSpoken: return SpokenNumber(text);
      case FormulaForm::kRichText: return RichNumber(text);
      default: return text;
    }
  }

  // Words are escaped per form: markup characters for rich text, and a backslash before the listed
  // characters for LaTeX. Plain and spoken text pass through unchanged.
  std::string WordsText(const std::string& text) const {
    if (form_ == FormulaForm::kRichText) return EscapedHtml(text);
    if (form_ != FormulaForm::kLatex) return text;
    std::string escaped;
    for (char c : text) {
      if (c == '{' || c == '}' || c == '%' || c == '&' || c == '#' || c == '_' || c == '$') escaped += '\\';
      escaped += c;
    }
    return "\\text{" + escaped + "}";
  }

  std::string SymbolText(const Expr& e) const {
    const LetterForms f = Forms(e.letter);
    const std::string& sub = e.text;
    switch (form_) {
      case FormulaForm::kLatex: return sub.empty() ? std::string(f.latex) : std::string(f.latex) + "_{" + LatexSubscript(sub) + "}";
      case FormulaForm::kSpoken: return sub.empty() ? std::string(f.spoken) : std::string(f.spoken) + " " + SpokenSubscript(sub);
      case FormulaForm::kRichText: {
        std::string base = f.latin ? "<i>" + std::string(f.unicode) + "</i>" : std::string(f.unicode);
        return sub.empty() ? base : base + "<sub>" + EscapedHtml(sub) + "</sub>";
      }
      // Plain text has no lowered letters, so the subscript simply follows: σx.
      default: return f.unicode + sub;
    }
  }

  // In the forms written on one line the denominator needs a tighter level than the numerator: a ·
  // b / c reads correctly bare, but a / (b · c) without its brackets would divide by b alone.
  std::string Fraction(const Expr& e) const {
    const Expr& top = e.parts[0];
    const Expr& bottom = e.parts[1];
    switch (form_) {
      case FormulaForm::kLatex: return "\\frac{" + Text(top) + "}{" + Text(bottom) + "}";
      case FormulaForm::kRichText:
        return "<sup>" + Operand(top, kProductLevel) + "</sup>&#8260;<sub>" + Operand(bottom, kPowerLevel) + "</sub>";
      case FormulaForm::kSpoken: return Operand(top, kProductLevel) + " over " + Operand(bottom, kPowerLevel);
      default: return Operand(top, kProductLevel) + " / " + Operand(bottom, kPowerLevel);
    }
  }

  std::string PowerText(const Expr& e) const {
    // Anything looser than an atom is bracketed, in LaTeX too, so a squared difference reads (a −
    // b)² and the exponent does not seem to belong to b alone.
    const std::string base = Operand(e.parts[0], kAtomLevel);
    switch (form_) {
      case FormulaForm::kLatex: return base + "^{" + e.text + "}";
      case FormulaForm::kRichText: return base + "<sup>" + e.text + "</sup>";
      case FormulaForm::kSpoken:
        return base + (e.text == "2" ? " squared" : e.text == "3" ? " cubed" : " to the power " + SpokenNumber(e.text));
      default: return base + Superscript(e.text);
    }
  }

  // In LaTeX and rich text the bar shows how far the root reaches. Plain and spoken text have no
  // bar, so a radicand that is not an atom gets brackets instead.
  std::string RootText(const Expr& radicand) const {
    const std::string inner = Text(radicand);
    switch (form_) {
      case FormulaForm::kLatex: return "\\sqrt{" + inner + "}";
      case FormulaForm::kRichText: return "\u221A<span style=\"text-decoration: overline\">" + inner + "</span>";
      case FormulaForm::kSpoken:
        return "square root of " + (LevelOf(radicand) >= kAtomLevel ? inner : Bracketed(inner));
      default: return "\u221A" + (LevelOf(radicand) >= kAtomLevel ? inner : "(" + inner + ")");
    }
  }

  std::string FunctionText(const Expr& e) const {
    std::string args;
    for (std::size_t i = 0; i < e.parts.size(); ++i) {
      // LaTeX drops ordinary spaces in math mode, so its separator carries an explicit one.
      if (i) args += form_ == FormulaForm::kSpoken ? ", and " : form_ == FormulaForm::kLatex ? (listSeparator_ == "; " ? ";\\ " : ",\\ ") : listSeparator_;
      args += Text(e.parts[i]);
    }
    switch (form_) {
      case FormulaForm::kLatex: {
        // LaTeX has commands for cos and sin but none for atan2, which is therefore set as a named
        // operator.
        const std::string name = e.text == "atan2" ? "\\operatorname{atan2}" : "\\" + e.text;
        return name + "\\left(" + args + "\\right)";
      }
      case FormulaForm::kSpoken: {
        const std::string name = e.text == "atan2" ? "the arc tangent, in its quadrant, of"
                                 : e.text == "cos" ? "cosine of"
                                 : e.text == "sin" ? "sine of"
                                                   : e.text + " of";
        // The arguments are always spoken inside brackets, so a listener can hear where the
        // function ends.
        return name + " " + Bracketed(args);
      }
      default: return e.text + "(" + args + ")";
    }
  }

  FormulaForm form_;
  std::string listSeparator_;
};

}  // namespace

// A new renderer is made for each call, so calls with different forms or separators do not affect
// one another.
std::string FormulaText(const Expr& formula, FormulaForm form, std::string_view decimalSeparator) {
  return Renderer(form, decimalSeparator).Text(formula);
}

// Splits a number such as "-1.5e-06" into the mantissa "−1.5" and the exponent "−6", with
// typographic minus signs. A number without an exponent comes back whole, with the second part
// empty; callers use that to tell the two apart.
PrintedNumber PrintNumber(std::string_view text) {
  const auto minus = [](std::string_view part) {
    std::string out;
    for (const char c : part) {
      if (c == '-')
        out += "\u2212";
      else
        out += c;
    }
    return out;
  };
  // The exponent's letter stands after the mantissa's digits ("∞" has none).
  const std::size_t e = text.find_first_of("eE");
  // The short circuit on e > 0 also protects the look at the character before the letter. Both
  // decimal separators are accepted there.
  const bool exponent = e != std::string_view::npos && e > 0 &&
                        ((text[e - 1] >= '0' && text[e - 1] <= '9') || text[e - 1] == '.' || text[e - 1] == ',');
  if (!exponent) return {minus(text), {}};
  std::string_view power = text.substr(e + 1);
  std::string sign;
  // A plus sign is dropped and leading zeros are stripped down to the last digit, so "e+03" gives
  // 3 and "e+00" still gives 0.
  if (!power.empty() && (power[0] == '-' || power[0] == '+')) {
    if (power[0] == '-') sign = "\u2212";
    power.remove_prefix(1);
  }
  while (power.size() > 1 && power[0] == '0') power.remove_prefix(1);
  return {minus(text.substr(0, e)), sign + std::string(power)};
}

// The mantissa is escaped because it may be arbitrary text, and the tags are added afterwards so
// that they survive: "2e+03" becomes 2 × 10 with a raised 3.
std::string RichNumber(std::string_view text) {
  const PrintedNumber printed = PrintNumber(text);
  if (printed.exponent.empty()) return EscapedHtml(printed.mantissa);
  return EscapedHtml(printed.mantissa) + " \u00D7 10<sup>" + printed.exponent + "</sup>";
}

// The view stays valid after the temporary is gone, because it points at a string literal.
std::string_view LetterGlyph(Letter letter) { return Forms(letter).unicode; }

// Tells how tightly an expression binds. powersOfTen is for callers that print an exponent as "×
// 10" with a raised power: such a number is then a product and may need brackets where a plain one
// does not.
int FormulaLevelOf(const Expr& e, bool powersOfTen) {
  switch (e.kind) {
    case Expr::Kind::kNumber:
      // The sign is tested before the exponent, so "-2e5" counts as signed whichever way it is
      // printed.
      if (Signed(e.text)) return kSignedLevel;
      return powersOfTen && !PrintNumber(e.text).exponent.empty() ? kProductLevel : kAtomLevel;
    case Expr::Kind::kSum: return kSumLevel;
    case Expr::Kind::kNegation: return kSignedLevel;
    case Expr::Kind::kProduct:
    case Expr::Kind::kFraction: return kProductLevel;
    case Expr::Kind::kPower: return kPowerLevel;
    // The degree sign adds no binding of its own, so a signed angle is still bracketed where a
    // signed number would be.
    case Expr::Kind::kDegrees: return FormulaLevelOf(e.parts[0], powersOfTen);
    case Expr::Kind::kEquation: return 0;
    default: return kAtomLevel;
  }
}

std::string LatexNumber(std::string_view text) {
  if (text == "\u221E") return "\\infty";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      // Braces around the comma stop LaTeX from setting it as a list separator with a space after
      // it.
      out += "{,}";
    } else if (c == 'e' || c == 'E') {
      // The rest of the text is copied in one go, hence the break. Its braces make a minus read as
      // a sign and not as a subtraction: "1e-6" gives \mathrm{e}{-6}.
      out += std::string("\\mathrm{") + c + "}{" + std::string(text.substr(i + 1)) + "}";
      break;
    } else {
      out += c;
    }
  }
  return out;
}

// Signs are spoken wherever they stand, also in the exponent: "2e-3" becomes "2 times ten to the
// power minus 3".
std::string SpokenNumber(std::string_view text) {
  if (text == "\u221E") return "infinity";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '-')
      out += "minus ";
    else if (c == '+')
      out += "plus ";
    else if (c == 'e' || c == 'E')
      out += " times ten to the power ";
    else
      out += c;
  }
  return out;
}

std::string UnitText(std::string_view unit, FormulaForm form) {
  if (unit.empty()) return {};
  const std::string u(unit);
  // The degree sign is the one unit that follows its number without a space.
  if (unit == "\u00B0") {
    if (form == FormulaForm::kLatex) return "^{\\circ}";
    if (form == FormulaForm::kSpoken) return " degrees";
    return u;
  }
  // The comparison is by exact bytes: this is the micro sign U+00B5, and a Greek mu U+03BC would
  // be treated as an ordinary unit.
  const bool micro = unit == "\u00B5\u03B5";
  // The leading \, is LaTeX's thin space; other units are set upright, as units are by convention.
  if (form == FormulaForm::kLatex) return micro ? "\\,\\mu\\varepsilon" : "\\,\\mathrm{" + u + "}";
  if (form == FormulaForm::kSpoken)
    return micro ? " microstrain" : unit == "MPa" ? " megapascals" : unit == "GPa" ? " gigapascals" : " " + u;
  return " " + u;
}

// One pass over the input, so the ampersand of an inserted entity is not escaped a second time.
// Quotes are left as they are, which suits text between tags but not attribute values.
std::string EscapedHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

}  // namespace tq::analysis
