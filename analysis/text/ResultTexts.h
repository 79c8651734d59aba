#pragma once

// The nine result texts, shared by the results panel and the report so that
// both always show the same digits.

#include <array>
#include <string>
#include <string_view>

#include "analysis/plane/StressAnalysis.h"

namespace tq::analysis {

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

// The captions beside the four input boxes, in the order of their fields,
// and beside the nine result boxes, in panel order ("Normal Stress in X'
// Axis " ends in a blank).
inline constexpr const char* kStressInputCaptions[] = {"Normal Stress in X Axis", "Normal Stress in Y Axis",
                                                 "Shear Stress (Taoxy)", "Rotating Angle (in degree)"};
inline constexpr const char* kResultRowCaptions[kResultRowCount] = {
    "Max Normal Stress",        "Min Normal Stress",           "Max Shear Stress",
    "Average Stress",           "Principal Stress Plane Angle", "Max Shear Stress Plane Angle",
    "Normal Stress in X' Axis ", "Normal Stress in Y' Axis",    "Shear Stress (Taox'y')"};

// Appends a caption (without its trailing blanks), a tab, the value and a
// line feed: one line of what "Copy Results" hands on, in every window.
void AppendTableLine(std::string& table, std::string_view caption, std::string_view value);

// The inputs and results as lines of caption (without trailing blanks), tab
// and value, each ending in a line feed: the four inputs with the result
// pattern, then the nine result texts. What "Copy Results" hands on.
std::string ResultsTable(const StressInputs& inputs, const StressResults& results,
                         std::string_view decimalSeparator);

}  // namespace tq::analysis
