#include "analysis/solution/SolutionNumbers.h"

#include <algorithm>
#include <cmath>

#include "analysis/text/NumberText.h"

namespace tq::analysis {

using namespace formula;

Expr TypedNumber(std::string_view typed, double stored, std::string_view sep) {
  std::string text(TrimBlanks(typed));
  // A separator with no decimal after it ("100.", "1.e5") reads, in a
  // formula, as punctuation: it goes, the digits stay.
  if (const auto at = text.find(sep); at != std::string::npos && !sep.empty()) {
    const auto after = at + sep.size();
    if (after == text.size() || text[after] == 'e' || text[after] == 'E') text.erase(at, sep.size());
  }
  double read = 0;
  if (!text.empty() && TryStrToFloat(text, sep, read) && read == stored && std::signbit(read) == std::signbit(stored))
    return Number(std::move(text), stored);
  return ExactNumber(stored, sep);
}

std::string ShownText(double value, std::string_view sep) { return FormatFloat(kResultPattern, value, sep); }

Expr ShownNumber(double value, std::string_view sep) {
  std::string text = ShownText(value, sep);
  double read = value;
  TryStrToFloat(text, sep, read);
  return Number(std::move(text), read);
}

Expr ExactNumber(double value, std::string_view sep) { return Number(ExactText(value, sep), value); }

Expr CarriedNumber(double value, int decimals, std::string_view sep) {
  if (decimals >= kAllDigits) return ExactNumber(value, sep);
  if (decimals <= kShownDecimals) return ShownNumber(value, sep);
  std::string text = FormatFloat("0." + std::string(static_cast<std::size_t>(std::min(decimals, kMostDecimals)), '#'), value, sep);
  double read = value;
  TryStrToFloat(text, sep, read);
  return Number(std::move(text), read);
}

Expr Whole(int value) { return Number(std::to_string(value), value); }

SolutionLine WorkedLine(Expr lhs, Expr symbolic, const Substitution& substituted, std::string value,
                        std::string unit, Quantity quantity, std::string_view sep) {
  Expr formula;
  for (int decimals : {kShownDecimals, 4, 5, 6, kMostDecimals, kAllDigits}) {
    formula = substituted(decimals);
    const auto worked = Evaluate(formula);
    if (worked && std::isfinite(*worked) && ShownText(*worked, sep) == value) break;
  }
  return {std::move(lhs), std::move(symbolic), std::move(formula), std::move(value), std::move(unit), quantity};
}

Expr GivenRow(const std::vector<std::pair<Expr, Expr>>& symbolAndNumber) {
  std::vector<Expr> parts;
  for (const auto& [symbol, number] : symbolAndNumber) {
    if (!parts.empty()) parts.push_back(Words(", "));
    parts.push_back(Equation({symbol, number}));
  }
  return Row(std::move(parts));
}

}  // namespace tq::analysis
