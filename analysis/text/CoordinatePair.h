#pragma once

// The coordinate pair printed beside a point of Mohr's circle, and named by
// the circle's description.

#include <string>
#include <string_view>

namespace tq::analysis {

// "[a,b]" with both numbers as kLabelPattern texts.
std::string CoordinatePair(double first, double second, std::string_view decimalSeparator);

// A number as the Tools windows' circles label it, whatever its size: the
// kLabelPattern text where that holds the value to 0.05 % in at most eight
// significant digits, otherwise the value to six significant digits, in the
// exponent form of the general pattern (2.8541E15, 3E-9) beyond the plain
// form's reach. Never 0 for a value that is not, never seventeen digits.
std::string SignificantLabel(double value, std::string_view decimalSeparator);

// What stands between a pair's two numbers: a comma, or "; " where the
// decimal separator is a comma itself ("[17; 93,63]", not "[17,93,63]",
// which reads as one number).
std::string_view PairSeparator(std::string_view decimalSeparator);

// "[a,b]" (or "[a; b]", as PairSeparator) with both numbers as
// SignificantLabel texts.
std::string SignificantPair(double first, double second, std::string_view decimalSeparator);

}  // namespace tq::analysis
