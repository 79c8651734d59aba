#pragma once

// Checks shared by the worked solutions' tests: a substituted formula read
// back gives its value to the digits shown, the Markdown's math is LaTeX a
// renderer takes, and the plain text hands back every value.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <cctype>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/solution/FormulaText.h"
#include "analysis/solution/SolutionStep.h"
#include "analysis/solution/SolutionText.h"
#include "analysis/text/NumberText.h"
#include "tests/analysis/solution/PlainFormulaReader.h"

using namespace tq::analysis;

// A state of a test table under one decimal separator: every table runs
// under both, each case named for its state and separator.
template <typename State>
struct SeparatedCase {
  State state;
  std::string sep;
};

template <typename State>
void PrintTo(const SeparatedCase<State>& c, std::ostream* os) {
  *os << c.state.name << " with '" << c.sep << "'";
}

template <typename State>
std::string SeparatedCaseName(const ::testing::TestParamInfo<SeparatedCase<State>>& info) {
  std::string name = info.param.state.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + (info.param.sep == "," ? "_comma" : "_point");
}

template <typename State, std::size_t N>
std::vector<SeparatedCase<State>> UnderBothSeparators(const State (&states)[N]) {
  std::vector<SeparatedCase<State>> cases;
  for (const State& state : states)
    for (const char* sep : {".", ","}) cases.push_back({state, sep});
  return cases;
}

// A shown number's value: the separator back to a point.
inline double ShownValue(std::string text, std::string_view sep) {
  if (sep == ",") std::replace(text.begin(), text.end(), ',', '.');
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
  return v;
}

// Half a unit in the last place a shown number has: the window's rules
// (the third decimal, from 1e18 on the 15th significant digit) for its
// text, whose trailing zeros are dropped; for a figure the steps write with
// more digits (more decimals, or an exponent after "e"), its own last digit.
inline double HalfUnitShown(std::string_view text) {
  const auto e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  const auto separator = mantissa.find_first_of(".,");
  const int decimals = separator == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - separator - 1);
  if (e == std::string_view::npos) return 0.5 * std::pow(10.0, -std::max(3, decimals));
  std::string_view power = text.substr(e + 1);
  if (!power.empty() && power[0] == '+') power.remove_prefix(1);
  int exponent = 0;
  std::from_chars(power.data(), power.data() + power.size(), exponent);
  return 0.5 * std::pow(10.0, exponent - (text[e] == 'E' ? std::max(14, decimals) : decimals));
}

// A typed input as a formula writes it: blanks trimmed, and a separator
// that no decimal follows ("100.", "1.e5") left out.
inline std::string AsWritten(std::string_view typed, std::string_view sep) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  std::string text(typed);
  if (text.ends_with(sep)) text.erase(text.size() - sep.size());
  return text;
}

inline bool Numeric(std::string_view text) { return !text.empty() && text.find_first_of("0123456789") != std::string_view::npos && text.find(' ') == std::string_view::npos; }

// The line's numbers, read back from its plain text and worked out on
// their own, and its formula evaluated, give its value to the digits shown,
// a half rounded away from zero as a student rounds it: 18.435 / 2 =
// 9.2175 shows as 9.218, whichever side of the half the binary value falls.
inline void ExpectWorksOut(const SolutionLine& line, std::string_view sep) {
  if (line.substituted.Empty() || !Numeric(line.value)) return;
  const std::string text = FormulaText(line.substituted, FormulaForm::kPlain, sep);
  if (text.find("\u03C3") != std::string::npos) return;  // an equation in σ: its roots are checked instead
  PlainFormulaReader reader(text, sep);
  const auto worked = reader.Value();
  ASSERT_TRUE(worked) << "does not read back: " << text;
  const auto evaluated = tq::analysis::formula::Evaluate(line.substituted);
  ASSERT_TRUE(evaluated) << text;
  const double shown = ShownValue(line.value, sep);
  // What rounding the sum of large terms may leave, far below the digits shown.
  const double noise = 1e-13 * std::max({reader.Largest(), std::fabs(shown), 1.0});
  const double half = HalfUnitShown(line.value);
  const auto rounds = [&](double result) {
    const double off = std::fabs(result - shown);
    if (off < half * (1.0 - 1e-6) + noise) return true;
    return off <= half * (1.0 + 1e-6) + noise && std::fabs(shown) > std::fabs(result);  // a half, away from zero
  };
  EXPECT_TRUE(rounds(*worked)) << text << " = " << line.value << " works out to " << *worked;
  EXPECT_TRUE(rounds(*evaluated)) << text << " = " << line.value << " evaluates to " << *evaluated;
}

inline void ExpectEveryLineWorksOut(const Solution& s) {
  for (const SolutionStep& step : s.steps)
    for (const SolutionLine& line : step.lines) {
      SCOPED_TRACE(step.title);
      ExpectWorksOut(line, s.decimalSeparator);
    }
}

// Every $…$ span of the Markdown is math a LaTeX renderer takes: the $
// balanced, braces balanced, nothing but ASCII, every command a known one,
// \left( closed by \right).
inline void ExpectMathParses(const std::string& markdown) {
  static const std::set<std::string> kCommands = {"sigma", "tau", "theta", "varepsilon", "gamma", "nu", "mu",
                                                  "frac", "sqrt", "pm", "cdot", "circ", "operatorname", "mathrm",
                                                  "text", "left", "right", "infty", "cos", "sin", "varphi"};
  std::vector<std::string> spans;
  std::string outside;
  bool inMath = false;
  std::string current;
  for (std::size_t i = 0; i < markdown.size(); ++i) {
    const char c = markdown[i];
    if (c == '\\' && !inMath && i + 1 < markdown.size()) {  // an escaped character of the text
      outside += markdown[++i];
      continue;
    }
    if (c == '$') {
      if (inMath) spans.push_back(current);
      current.clear();
      inMath = !inMath;
      continue;
    }
    if (inMath) current += c;
    if (inMath && c == '\n') ADD_FAILURE() << "a math span runs over a line end: " << current;
  }
  EXPECT_FALSE(inMath) << "unbalanced $";
  EXPECT_FALSE(spans.empty());
  for (const std::string& math : spans) {
    SCOPED_TRACE(math);
    EXPECT_FALSE(math.empty());
    int depth = 0, lefts = 0;
    for (std::size_t i = 0; i < math.size(); ++i) {
      const char c = math[i];
      ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80 && c >= ' ') << "stray character at " << i;
      EXPECT_EQ(std::string_view("#%&~\"$").find(c), std::string_view::npos) << "stray " << c;
      if (c == '{') ++depth;
      if (c == '}') {
        ASSERT_GE(--depth, 0) << "closing brace without opening";
      }
      if (c != '\\') continue;
      std::string name;
      while (i + 1 < math.size() && std::isalpha(static_cast<unsigned char>(math[i + 1]))) name += math[++i];
      if (name.empty()) {  // a control symbol: \, \  \{ \}
        ASSERT_LT(i + 1, math.size());
        EXPECT_NE(std::string_view(",; {}_%&#$").find(math[i + 1]), std::string_view::npos);
        ++i;
        continue;
      }
      EXPECT_TRUE(kCommands.count(name)) << "unknown command \\" << name;
      if (name == "left") ++lefts;
      if (name == "right") --lefts;
      if (name == "text") {  // its argument is words: skip to its closing brace
        ASSERT_LT(i + 1, math.size());
        ASSERT_EQ(math[i + 1], '{');
        const auto close = math.find('}', i + 1);
        ASSERT_NE(close, std::string::npos);
        i = close;
      }
    }
    EXPECT_EQ(depth, 0) << "unbalanced braces";
    EXPECT_EQ(lefts, 0) << "\\left without \\right";
  }
}

// The plain text read back: every line's value, in order, from its last
// "= " on the line that starts with its left-hand side and the "= " lines
// under it.
inline void ExpectPlainTextHandsBackTheValues(const Solution& s) {
  const std::string text = PlainSolution(s);
  // A symbol name a sentence misspelt stays in braces.
  EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  std::size_t at = 0;
  for (const SolutionStep& step : s.steps)
    for (const SolutionLine& line : step.lines) {
      if (line.value.empty()) continue;
      const std::string start = "   " + FormulaText(line.lhs, FormulaForm::kPlain, s.decimalSeparator) + " = ";
      while (at < lines.size() && lines[at].rfind(start, 0) != 0) ++at;
      ASSERT_LT(at, lines.size()) << "no line starts " << start;
      std::string last = lines[at];
      while (at + 1 < lines.size() && lines[at + 1].find_first_not_of(' ') != std::string::npos &&
             lines[at + 1].compare(lines[at + 1].find_first_not_of(' '), 2, "= ") == 0)
        last = lines[++at];
      std::string value = last.substr(last.rfind("= ") + 2);
      if (!line.unit.empty() && value.ends_with(line.unit)) value.erase(value.size() - line.unit.size());
      while (!value.empty() && value.back() == ' ') value.pop_back();
      EXPECT_EQ(value, line.value) << step.title;
      ++at;
    }
}

// The spoken form says symbols in words: no Greek letter, sub- or
// superscript sign, root sign or markup is left for a screen reader to spell.
inline void ExpectSpokenInWords(const Solution& s) {
  int number = 0;
  for (const SolutionStep& step : s.steps) {
    const std::string spoken = SpokenStep(step, ++number, s.decimalSeparator);
    SCOPED_TRACE(spoken);
    for (std::string_view sign : {"\u03C3", "\u03C4", "\u03B8", "\u03B5", "\u03B3", "\u03BD", "\u221A", "\u00B2",
                                  "\u00B3", "\u00B7", "\u2212", "<sub>", "\\", "\u00B1"})
      EXPECT_EQ(spoken.find(sign), std::string::npos) << "left in: " << sign;
  }
}

// The rich text is the small subset Qt renders, its tags closed in order.
inline void ExpectRichTextWellFormed(const Solution& s) {
  static const std::set<std::string> kTags = {"p", "b", "i", "sub", "sup", "span"};
  int number = 0;
  for (const SolutionStep& step : s.steps) {
    const std::string html = RichTextStep(step, ++number, s.decimalSeparator);
    SCOPED_TRACE(html);
    std::vector<std::string> open;
    for (auto lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
      const auto gt = html.find('>', lt);
      ASSERT_NE(gt, std::string::npos);
      std::string tag = html.substr(lt + 1, gt - lt - 1);
      const bool closing = !tag.empty() && tag[0] == '/';
      if (closing) tag.erase(0, 1);
      tag = tag.substr(0, tag.find(' '));
      EXPECT_TRUE(kTags.count(tag)) << tag;
      if (!closing) {
        open.push_back(tag);
      } else {
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(open.back(), tag);
        open.pop_back();
      }
    }
    EXPECT_TRUE(open.empty());
  }
}

// The number texts of a formula, in order.
inline void CollectNumbers(const tq::analysis::formula::Expr& e, std::vector<std::string>& out) {
  if (e.kind == tq::analysis::formula::Expr::Kind::kNumber) out.push_back(e.text);
  for (const auto& part : e.parts) CollectNumbers(part, out);
}

// One quantity, one text: every number a step puts into a formula is a
// number the user typed, a whole number of the formula itself, or the
// value an earlier line shows, digit for digit; and the lines of one figure
// show one text.
inline void ExpectOneTextPerFigure(const Solution& s) {
  std::vector<std::string> typed;
  CollectNumbers(s.given, typed);
  std::set<std::string> shown;
  std::map<Quantity, std::string> figures;
  for (const SolutionStep& step : s.steps)
    for (const SolutionLine& line : step.lines) {
      std::vector<std::string> numbers;
      CollectNumbers(line.substituted, numbers);
      for (const std::string& n : numbers) {
        const bool whole = n.size() <= 4 && n.find_first_not_of("0123456789") == std::string::npos;
        const bool isTyped = std::find(typed.begin(), typed.end(), n) != typed.end();
        EXPECT_TRUE(whole || isTyped || shown.count(n))
            << step.title << ": " << n << " is shown nowhere before " << PlainStep(step, 0, s.decimalSeparator);
      }
      if (!Numeric(line.value)) continue;
      shown.insert(line.value);
      if (line.figure == Quantity::kWorking) continue;
      const auto [at, first] = figures.emplace(line.figure, line.value);
      EXPECT_EQ(at->second, line.value) << step.title << ": one figure, two texts";
    }
}

// A value the steps show where its window shows a box's text: that text,
// or, where the steps need more digits, a value that the window's rounding
// makes that text, with a note saying how the window shows it in the step
// that first shows the figure.
inline void ExpectTheWindowsTextOrSaidHow(const Solution& s, const SolutionLine& line, const std::string& box) {
  if (line.value == box) return;
  const std::string_view sep = s.decimalSeparator;
  ASSERT_TRUE(Numeric(line.value)) << line.value << " for " << box;
  EXPECT_EQ(FormatFloat(kResultPattern, ShownValue(line.value, sep), sep), box) << line.value;
  for (const SolutionStep& step : s.steps)
    for (const SolutionLine& first : step.lines)
      if (first.figure == line.figure) {
        const std::string text = PlainStep(step, 1, sep);
        EXPECT_NE(text.find(" as " + box), std::string::npos) << "no word on the window's " << box << " in\n" << text;
        return;
      }
  ADD_FAILURE() << "no line of the figure " << line.value;
}

// A figure shown keeps four significant digits of its value, whatever the
// window's three decimals leave of it; a value that is rounding's leftover
// of a zero (below a million millionth of its scale) may show as 0.
inline void ExpectSignificance(const std::string& title, const std::string& text, double value, double scale,
                               std::string_view sep) {
  if (!Numeric(text) || !std::isfinite(value) || std::fabs(value) <= 1e-12 * scale) return;
  const double read = ShownValue(text, sep);
  const double fourth = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 3);
  EXPECT_LE(std::fabs(read - value), 0.5 * fourth * (1 + 1e-9)) << title << ": " << text << " for " << value;
}

// The substituted formula is the symbolic one with numbers in: the same
// tree, each symbol standing for a number (an angle in degrees, a
// product as E = 200 · 1000); 2θ juxtaposed reads 2 · 30°; a power of ten
// after it converts a unit.
inline bool SameShape(const tq::analysis::formula::Expr& symbolic, const tq::analysis::formula::Expr& numbers) {
  using Kind = tq::analysis::formula::Expr::Kind;
  using tq::analysis::formula::Op;
  // A symbol, or a name written with its factor (2θp), stands for a number.
  const bool named = symbolic.kind == Kind::kProduct && symbolic.ops.size() == 1 && symbolic.ops[0] == Op::kJuxtaposed &&
                     symbolic.parts[0].kind == Kind::kNumber && symbolic.parts[1].kind == Kind::kSymbol &&
                     numbers.kind != Kind::kProduct;
  if (symbolic.kind == Kind::kSymbol || named) {
    std::vector<std::string> inside;
    CollectNumbers(numbers, inside);
    const std::function<bool(const tq::analysis::formula::Expr&)> symbolFree = [&](const auto& e) {
      if (e.kind == Kind::kSymbol) return false;
      for (const auto& p : e.parts)
        if (!symbolFree(p)) return false;
      return true;
    };
    return !inside.empty() && symbolFree(numbers);
  }
  if (numbers.kind == Kind::kProduct && numbers.parts.size() == 2 && numbers.parts[1].kind == Kind::kPower &&
      numbers.parts[1].parts[0].kind == Kind::kNumber && numbers.parts[1].parts[0].text == "10" &&
      !(symbolic.kind == Kind::kProduct && symbolic.parts.size() == 2 && symbolic.parts[1].kind == Kind::kPower))
    return SameShape(symbolic, numbers.parts[0]);
  if (symbolic.kind != numbers.kind || symbolic.parts.size() != numbers.parts.size()) return false;
  if (symbolic.kind == Kind::kFunction && symbolic.text != numbers.text) return false;
  if (symbolic.kind == Kind::kPower && symbolic.value != numbers.value) return false;
  if (symbolic.kind == Kind::kNumber && symbolic.text != numbers.text) return false;
  if (symbolic.kind == Kind::kSum) {
    if (symbolic.ops != numbers.ops) return false;
  }
  for (std::size_t i = 0; i < symbolic.parts.size(); ++i)
    if (!SameShape(symbolic.parts[i], numbers.parts[i])) return false;
  return true;
}

inline void ExpectSubstitutionsOfTheFormulasShape(const Solution& s) {
  for (const SolutionStep& step : s.steps)
    for (const SolutionLine& line : step.lines) {
      if (line.symbolic.Empty() || line.substituted.Empty()) continue;
      EXPECT_TRUE(SameShape(line.symbolic, line.substituted))
          << step.title << ": " << FormulaText(line.symbolic, FormulaForm::kPlain, s.decimalSeparator) << " put in as "
          << FormulaText(line.substituted, FormulaForm::kPlain, s.decimalSeparator);
    }
}
