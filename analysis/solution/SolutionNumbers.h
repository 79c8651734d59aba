#pragma once

// The numbers a worked solution puts into its formulas, and the rule that
// keeps a substituted formula honest: a figure carried from an earlier step
// is put in as shown, unless working the formula out with the shown figure
// would not give the shown result; then with all its digits.

#include <functional>
#include <string>
#include <string_view>

#include "analysis/solution/Formula.h"
#include "analysis/solution/SolutionStep.h"

namespace tq::analysis {

// The input as typed (blanks trimmed, a separator with no decimal after it
// dropped) when it reads back as exactly the stored value, sign of zero
// included; otherwise the shortest exact text.
formula::Expr TypedNumber(std::string_view typed, double stored, std::string_view decimalSeparator);

// The result pattern's text of value, with the value that text reads back as.
formula::Expr ShownNumber(double value, std::string_view decimalSeparator);

// The shortest text that reads back as value exactly.
formula::Expr ExactNumber(double value, std::string_view decimalSeparator);

// A figure carried from an earlier step: with the panel's three decimals
// (ShownNumber), with more (up to kMostDecimals, in the panel's rules
// otherwise), or with all its digits (ExactNumber) for kAllDigits.
inline constexpr int kShownDecimals = 3, kMostDecimals = 9, kAllDigits = 99;
formula::Expr CarriedNumber(double value, int decimals, std::string_view decimalSeparator);

// A small whole number (2, 45, 180, 360) as it is written.
formula::Expr Whole(int value);

// The result pattern's text of value.
std::string ShownText(double value, std::string_view decimalSeparator);

// A line whose substituted formula is substituted(decimals) with the fewest
// decimals (3, then 4, 5, 6, 9, then all digits) whose worked-out value
// shows as value: rounded figures where they do no harm, more digits where
// the rounding would change the result's last digit.
using Substitution = std::function<formula::Expr(int decimals)>;
SolutionLine WorkedLine(formula::Expr lhs, formula::Expr symbolic, const Substitution& substituted,
                        std::string value, std::string unit, Quantity quantity, std::string_view decimalSeparator);

// "a = 1, b = 2": the inputs as a row.
formula::Expr GivenRow(const std::vector<std::pair<formula::Expr, formula::Expr>>& symbolAndNumber);

}  // namespace tq::analysis
