#pragma once

// The coordinate pair printed beside a point of Mohr's circle, and named by
// the circle's description.

#include <string>
#include <string_view>

namespace tq::analysis {

// "[a,b]" with both numbers as kLabelPattern texts.
std::string CoordinatePair(double first, double second, std::string_view decimalSeparator);

}  // namespace tq::analysis
