#pragma once

// The worked solution of the failure criteria window's state: the principal
// stresses, then for each criterion chosen its equivalent stress or the
// region of its piecewise form that applies and why, its factor of safety
// with the user's numbers, and the verdict; every value the text that window
// shows for it.

#include <array>
#include <string>
#include <string_view>

#include "analysis/criteria/FailureCriteria.h"
#include "analysis/solution/SolutionStep.h"

namespace tq::analysis {

// typedComponents: the window's six component boxes as the last update took
// them (σx, σy, σz, τxy, τyz, τzx); typedMaterial: its strength boxes in
// the order of the material's fields, empty for none.
Solution CriteriaSolution(const StressTensor& tensor, const WholeStressResults& results, const Material& material,
                          const Verdict& verdict, const std::array<std::string, 6>& typedComponents,
                          const std::array<std::string, 8>& typedMaterial, std::string_view decimalSeparator);

}  // namespace tq::analysis
