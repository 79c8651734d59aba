/*
 * Makes the number terms of a worked solution, each pairing a text with the value that Evaluate
 * works with. ShownNumber pairs the rounded text with the rounded value, which lets WorkedLine
 * find out what a reader would get from the printed figures.
 */
#include "SolutionNumbers.h"

#include <cmath>

#include "NumberText.h"

Expr TypedNumber(std::string_view typed, double stored, std::string_view sep) {
  const std::string_view trimmed = TrimBlanks(typed);
  double read = 0;
  // 0.0 and -0.0 compare equal, so the sign is compared separately.
  if (!trimmed.empty() && TryStrToFloat(trimmed, sep, read) && read == stored &&
      std::signbit(read) == std::signbit(stored))
    return Number(std::string(trimmed), stored);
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

Expr CarriedNumber(double value, bool exact, std::string_view sep) {
  return exact ? ExactNumber(value, sep) : ShownNumber(value, sep);
}

Expr Whole(int value) { return Number(std::to_string(value), value); }

// If figures were shown with two decimals, 1/3 would be put in as 0.33 and three times that would
// show 0.99 instead of 1.00, so the exact digits would be used. A formula that cannot be evaluated
// or is not finite also gets them.
SolutionLine WorkedLine(Expr lhs, Expr symbolic, const std::function<Expr(bool exact)>& substituted,
                        std::string value, std::string unit, Quantity quantity, std::string_view sep) {
  Expr formula = substituted(false);
  const auto worked = Evaluate(formula);
  if (!worked || !std::isfinite(*worked) || ShownText(*worked, sep) != value) formula = substituted(true);
  return {std::move(lhs), std::move(symbolic), std::move(formula), std::move(value), std::move(unit), quantity};
}

Expr GivenRow(const std::vector<std::pair<Expr, Expr>>& symbolAndNumber) {
  std::vector<Expr> parts;
  for (const auto& [symbol, number] : symbolAndNumber) {
    // Goes before each pair but the first, so an empty input gives an empty row.
    if (!parts.empty()) parts.push_back(Words(", "));
    parts.push_back(Equation({symbol, number}));
  }
  return Row(std::move(parts));
}
