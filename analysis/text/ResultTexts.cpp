/*
 * Turns the results of a plane stress analysis into display strings and lays them out as
 * tab-separated lines. ResultsTable formats the inputs itself, takes the result strings from
 * ResultTexts and passes each caption and value to AppendTableLine. No state is kept between
 * calls, and the caller's decimal separator goes down to every number.
 */
#include "analysis/text/ResultTexts.h"

#include "analysis/text/NumberText.h"

namespace tq::analysis {

std::array<std::string, kResultRowCount> ResultTexts(const StressResults& r,
                                                     std::string_view sep) {
  auto number = [sep](double v) { return FormatFloat(kResultPattern, v, sep); };
  const std::string anyAngle(kAnyAngleText);
  // Must follow ResultRow, because ResultsTable pairs these with kResultRowCaptions by index.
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

void AppendTableLine(std::string& table, std::string_view caption, std::string_view value) {
  while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
  // The value goes in unescaped, so a tab or line feed inside it would split the line.
  table.append(caption).append(1, '\t').append(value).append(1, '\n');
}

std::string ResultsTable(const StressInputs& in, const StressResults& r, std::string_view sep) {
  std::string table;
  auto line = [&table](std::string_view caption, const std::string& value) { AppendTableLine(table, caption, value); };
  const double inputs[] = {in.normalX, in.normalY, in.shearXY, in.rotationAngle};
  for (std::size_t field = 0; field < std::size(inputs); ++field) line(kStressInputCaptions[field], FormatFloat(kResultPattern, inputs[field], sep));
  const auto texts = ResultTexts(r, sep);
  for (int row = 0; row < kResultRowCount; ++row) line(kResultRowCaptions[row], texts[row]);
  return table;
}

}  // namespace tq::analysis
