/*
 * Formats one set of stress results as texts, all numbers through the same pattern and separator.
 */
#include "ResultTexts.h"

#include "NumberText.h"

std::array<std::string, kResultRowCount> ResultTexts(const StressResults& r,
                                                     std::string_view sep) {
  auto number = [sep](double v) { return FormatFloat(kResultPattern, v, sep); };
  const std::string anyAngle(kAnyAngleText);
  // The order here is the link to ResultRow: a swapped pair compiles but shows under the wrong
  // row.
  return {number(r.maxNormal),
          number(r.minNormal),
          number(r.maxShear),
          number(r.average),
          r.anyAngle ? anyAngle : number(r.principalAngle),
          r.anyAngle ? anyAngle : number(r.maxShearAngle),
          number(r.rotatedNormalX),
          number(r.rotatedNormalY),
          number(r.rotatedShear)};
}
