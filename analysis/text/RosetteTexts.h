#pragma once

// The rosette window's texts: its captions, its ten result texts and the
// caption, tab, value lines Copy Results hands on, shared by the window,
// its worked solution and their tests, so that all show the same digits.
// Units: strains in microstrain, stresses in MPa.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/rosette/StrainRosette.h"

namespace tq::analysis {

// The strains, the principal angle, then the stresses Hooke's law gives.
enum RosetteRow {
  kStrainXRow, kStrainYRow, kShearStrainRow, kStrain1Row, kStrain2Row, kMaxShearStrainRow, kStrainAngleRow,
  kStressXRow, kStressYRow, kShearStressRow, kRosetteRowCount
};

// The input boxes: three angles, three readings, E and nu.
inline constexpr int kRosetteInputCount = 8;
inline constexpr const char* kRosetteLayoutCaption = "Layout";
inline constexpr const char* kRosetteInputCaptions[kRosetteInputCount] = {
    "Gauge A Angle (\u00B0)",         "Gauge B Angle (\u00B0)",         "Gauge C Angle (\u00B0)",
    "Gauge A Reading (\u00B5\u03B5)", "Gauge B Reading (\u00B5\u03B5)", "Gauge C Reading (\u00B5\u03B5)",
    "Young's Modulus E (GPa)",        "Poisson's Ratio \u03BD"};
inline constexpr const char* kRosetteRowCaptions[kRosetteRowCount] = {
    "Normal Strain \u03B5x (\u00B5\u03B5)",     "Normal Strain \u03B5y (\u00B5\u03B5)",
    "Shear Strain \u03B3xy (\u00B5\u03B5)",     "Principal Strain \u03B51 (\u00B5\u03B5)",
    "Principal Strain \u03B52 (\u00B5\u03B5)", "Max Shear Strain \u03B3max (\u00B5\u03B5)",
    "Principal Strain Angle (\u00B0)",          "Normal Stress \u03C3x (MPa)",
    "Normal Stress \u03C3y (MPa)",              "Shear Stress \u03C4xy (MPa)"};

// The ten texts with the result pattern; the angle "Any Angle" where every
// direction is principal; the stresses empty without them (E or nu not
// given yet).
std::array<std::string, kRosetteRowCount> RosetteTexts(const StrainResults& strains,
                                                       const std::optional<PlaneStress>& stresses,
                                                       std::string_view decimalSeparator);

// The layout's name and the boxes as typed (blanks trimmed), then every
// result, each a caption, tab and value line; without strains every result
// line has an empty value.
std::string RosetteTable(std::string_view layoutName, const std::array<std::string, kRosetteInputCount>& typed,
                         const std::optional<StrainResults>& strains, const std::optional<PlaneStress>& stresses,
                         std::string_view decimalSeparator);

}  // namespace tq::analysis
