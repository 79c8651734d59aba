#pragma once

// The nine result texts, shared by the results panel and the report so that
// both always show the same digits.

#include <array>
#include <string>
#include <string_view>

#include "StressAnalysis.h"

inline constexpr std::string_view kAnyAngleText = "Any Angle";

// In panel order, which is also the report's: max normal, min normal, max
// shear, average, principal plane angle, max-shear plane angle, normal X',
// normal Y', shear X'Y'. The two angles read "Any Angle" in the degenerate
// state, whose stored angles are stale.
enum ResultRow { kMaxNormalRow, kMinNormalRow, kMaxShearRow, kAverageRow, kPrincipalAngleRow,
                 kMaxShearAngleRow, kRotatedNormalXRow, kRotatedNormalYRow, kRotatedShearRow,
                 kResultRowCount };

std::array<std::string, kResultRowCount> ResultTexts(const StressResults& results,
                                                     std::string_view decimalSeparator);
