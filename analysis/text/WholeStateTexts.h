#pragma once

// The 3D window's texts: its captions, its fifteen result texts and the
// caption, tab, value lines Copy Results hands on, shared by the window,
// its worked solution and their tests, so that all show the same digits.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/wholestate/WholeStress.h"

namespace tq::analysis {

// In the order of the results' captions: the principal stresses, their
// directions, the greatest shear, the equivalent stresses, the invariants
// and the factors of safety.
enum WholeStateRow {
  kSigma1Row, kSigma2Row, kSigma3Row, kDirection1Row, kDirection2Row, kDirection3Row, kAbsMaxShearRow,
  kVonMisesRow, kTrescaRow, kOctahedralRow, kInvariant1Row, kInvariant2Row, kInvariant3Row,
  kSafetyVonMisesRow, kSafetyTrescaRow, kWholeStateRowCount
};

// The input boxes' captions in the order of the tensor's fields, then the
// yield strength's.
inline constexpr int kWholeStateInputCount = 7;
inline constexpr int kYieldStrengthField = 6;
inline constexpr const char* kWholeStateInputCaptions[kWholeStateInputCount] = {
    "Normal Stress \u03C3x", "Normal Stress \u03C3y", "Normal Stress \u03C3z",     "Shear Stress \u03C4xy",
    "Shear Stress \u03C4yz", "Shear Stress \u03C4zx", "Yield Strength (optional)"};
inline constexpr const char* kWholeStateRowCaptions[kWholeStateRowCount] = {
    "Principal Stress \u03C31",       "Principal Stress \u03C32",       "Principal Stress \u03C33",
    "Direction of \u03C31 (x; y; z)", "Direction of \u03C32 (x; y; z)", "Direction of \u03C33 (x; y; z)",
    "Absolute Max Shear \u03C4max",   "Von Mises Stress \u03C3vM",      "Tresca Stress \u03C31 \u2212 \u03C33",
    "Octahedral Shear \u03C4oct",     "Invariant I1",                   "Invariant I2",
    "Invariant I3",                   "Factor of Safety (von Mises)",   "Factor of Safety (Tresca)"};

// A figure with the result pattern, or "out of range" where it is not
// finite: an invariant, a cube of the stresses, may not fit a double while
// the principal stresses do.
std::string WholeStateFigureText(double value, std::string_view decimalSeparator);

// A factor of safety: "∞" where nothing yields (no stress, or a hydrostatic
// one), the figure's text otherwise.
std::string SafetyFactorText(double factor, std::string_view decimalSeparator);

// The fifteen texts; a direction's three components joined with "; ". The
// factors of safety are empty without a yield strength.
std::array<std::string, kWholeStateRowCount> WholeStateTexts(const WholeStressResults& results,
                                                             std::optional<double> yieldStrength,
                                                             std::string_view decimalSeparator);

// The inputs (the six components, and the yield strength if given) with the
// result pattern, then the results when there are any, each a caption, tab
// and value line; a result without a text (no yield strength, no factors)
// has no line.
std::string WholeStateTable(const StressTensor& tensor, std::optional<double> yieldStrength,
                            const WholeStressResults* results, std::string_view decimalSeparator);

}  // namespace tq::analysis
