#pragma once

// The worked solution of the rosette window: the three gauge equations with
// the angles and readings, their solution εx, εy, γxy, the principal strains
// and angle on the strain circle, and Hooke's law to σx, σy, τxy; every value
// the text that window shows for it. Its units: readings and strains in
// microstrain, E in GPa, stresses in MPa.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/rosette/StrainRosette.h"
#include "analysis/solution/SolutionStep.h"

namespace tq::analysis {

struct RosetteSolutionInputs {
  RosetteReadings readings;  // angles in degrees, readings in microstrain
  double modulusGPa = 0;     // read only with stresses
  double poissonsRatio = 0;  // read only with stresses
  // The window's boxes as the analysis took them: gauge A, B, C angles, A, B, C
  // readings, E, ν.
  std::array<std::string, 8> typed;
};

// strains and stresses: what the window stored from those inputs (strains in
// microstrain, stresses in MPa). Without stresses (E or ν not given yet) the
// last step, Hooke's law, is left out, as the window leaves its boxes empty.
Solution RosetteSolution(const RosetteSolutionInputs& inputs, const StrainResults& strains,
                         const std::optional<PlaneStress>& stresses, std::string_view decimalSeparator);

inline constexpr const char* kRosetteStepTitles[] = {
    "Gauge equations",        "Strain state", "Principal strains", "Maximum shear strain",
    "Principal strain angle", "Stresses by Hooke's law"};

}  // namespace tq::analysis
