#pragma once

// The numbers a worked solution puts into its formulas, and the rule that
// keeps a substituted formula honest: a figure carried from an earlier step
// is put in as shown, unless working the formula out with the shown figure
// would not give the shown result; then with all its digits.

#include <functional>
#include <string>
#include <string_view>

#include "Formula.h"
#include "SolutionStep.h"

// The input as typed (blanks trimmed) when it reads back as exactly the
// stored value, sign of zero included; otherwise the shortest exact text.
Expr TypedNumber(std::string_view typed, double stored, std::string_view decimalSeparator);

// The result pattern's text of value, with the value that text reads back as.
Expr ShownNumber(double value, std::string_view decimalSeparator);

// The shortest text that reads back as value exactly.
Expr ExactNumber(double value, std::string_view decimalSeparator);

// ShownNumber, or ExactNumber when exact.
Expr CarriedNumber(double value, bool exact, std::string_view decimalSeparator);

// A small whole number (2, 45, 180, 360) as it is written.
Expr Whole(int value);

// The result pattern's text of value.
std::string ShownText(double value, std::string_view decimalSeparator);

// A line whose substituted formula is substituted(false), or substituted(true)
// when that one's worked-out value does not show as value.
SolutionLine WorkedLine(Expr lhs, Expr symbolic, const std::function<Expr(bool exact)>& substituted,
                        std::string value, std::string unit, Quantity quantity, std::string_view decimalSeparator);

// "a = 1, b = 2": the inputs as a row.
Expr GivenRow(const std::vector<std::pair<Expr, Expr>>& symbolAndNumber);
