#pragma once

// The worked solution of the 3D window's state: the invariants, the
// characteristic equation with the user's numbers, its three roots, the
// absolute maximum shear, von Mises, Tresca, the octahedral shear and, given
// a yield strength, the factors of safety; every value the text that window
// shows for it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/solution/SolutionStep.h"
#include "analysis/wholestate/WholeStress.h"

namespace tq::analysis {

// typed: the window's boxes as the last update took them, in its order
// (σx, σy, σz, τxy, τyz, τzx, yield strength; the last empty for none).
Solution WholeStateSolution(const StressTensor& tensor, const WholeStressResults& results,
                            std::optional<double> yieldStrength, const std::array<std::string, 7>& typed,
                            std::string_view decimalSeparator);

inline constexpr const char* kWholeStateStepTitles[] = {
    "Invariants",   "Characteristic equation", "Principal stresses",     "Absolute maximum shear",
    "Von Mises stress", "Tresca stress",       "Octahedral shear stress", "Factors of safety"};

}  // namespace tq::analysis
