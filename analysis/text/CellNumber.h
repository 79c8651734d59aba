#pragma once

// The number of a cell of a CSV file: the input boxes' rule (TryStrToFloat),
// the common plain decimals read the short way.

#include <string>
#include <string_view>

namespace tq::analysis {

// A cell's number by the input boxes' rules with decimalSeparator
// (TryStrToFloat), the common plain decimals read the short way. Only
// spaces and tabs count as blanks around it: a cell with any other control
// byte is no number.
bool ReadCellNumber(std::string_view text, double& value, char decimalSeparator = '.');

// Why a text that ReadCellNumber refuses is refused: "out of range" for a
// number beyond the double range, "not a number" for the rest.
std::string NumberProblem(std::string_view text, char decimalSeparator = '.');

}  // namespace tq::analysis
