#pragma once

// The worked solution of the main window's plane state: seven steps, from
// the average stress to the stresses on the rotated element, whose values
// are the results panel's texts digit for digit.

#include <array>
#include <string>
#include <string_view>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/SolutionStep.h"

namespace tq::analysis {

// typed: the four input boxes' texts as the last update took them (σx, σy,
// τxy, θ); a text that does not read back as its stored value is replaced by
// the stored value's exact text. inputs and results: what the main window
// stored. Step titles are those of kPlaneStepTitles, in that order.
Solution PlaneSolution(const StressInputs& inputs, const StressResults& results,
                       const std::array<std::string, kStressInputFieldCount>& typed,
                       std::string_view decimalSeparator);

inline constexpr const char* kPlaneStepTitles[] = {
    "Average stress",        "Radius of Mohr's circle", "Principal stresses",           "Principal plane angle",
    "Maximum in-plane shear", "Max-shear plane angle",   "Stresses on the rotated element"};

}  // namespace tq::analysis
