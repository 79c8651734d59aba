#pragma once

// What each diagram shows, in words, for screen readers. The texts follow
// the drawings: only the signs decide the element's arrows, and Mohr's
// circle names its points with the same coordinate pairs it prints.

#include <string>
#include <string_view>

#include "drawing/diagrams/StressElement.h"

namespace tq::drawing {

std::string DescribeStressElement(const ElementFigure& figure, std::string_view decimalSeparator);
std::string DescribeMohrCircle(const analysis::StressInputs& inputs, const analysis::StressResults& results,
                               std::string_view decimalSeparator);
// The strain circle, drawn from (normal strain X, Y, half the shear strain)
// as its inputs: X and Y with their strains as the circle prints them (half
// the shear strain counted downward), centre and radius; or the one point
// of a circle of radius zero.
std::string DescribeStrainCircle(const analysis::StressInputs& halfShearStrains, const analysis::StressResults& results,
                                 std::string_view decimalSeparator);
// The blank diagram shown while an input is illegal.
std::string DescribeBlankDiagram();

}  // namespace tq::drawing
