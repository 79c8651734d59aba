#pragma once

// Number texts without the C library's locale: the decimal separator is
// always passed in, so the user's locale (or a test's) decides it, never
// setlocale.

#include <string>
#include <string_view>

namespace tq::analysis {

// The two patterns of the program: three decimals in the results panel and
// the report, two in the labels of Mohr's circle.
inline constexpr std::string_view kResultPattern = "0.###";
inline constexpr std::string_view kLabelPattern = "0.##";

// Formats value by a pattern "0.#…#" (one '#' a decimal place at most):
// rounded on the value's first 18 significant digits, halves away from zero,
// trailing zeros dropped, no grouping, "0" for anything that rounds to zero.
// From a magnitude of 1e18 on, the general form: up to 15 significant digits
// and an exponent after "E" (1e18 gives "1E18").
std::string FormatFloat(std::string_view pattern, double value, std::string_view decimalSeparator);

// The shortest text that reads back as exactly value, with decimalSeparator
// (digits, a separator, an exponent after "e" where shorter).
std::string ExactText(double value, std::string_view decimalSeparator);

// Accepts, after trimming blanks and control characters at both ends, exactly
// an optional sign, digits and/or a fraction after the separator, and an
// optional exponent. A value beyond the double range is refused; one too small
// for it becomes zero, as it would on paper.
bool TryStrToFloat(std::string_view text, std::string_view decimalSeparator, double& value);

// Leading and trailing blanks and control characters (every byte up to ' ')
// removed.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tq::analysis
