/*
 * Builds the rosette window's result strings and its tab-separated copy text. RosetteTable writes
 * the layout and the typed inputs first, then gets the result strings from RosetteTexts if there
 * are strains, and lays out every line through AppendTableLine from the plane results' code.
 */
#include "analysis/text/RosetteTexts.h"

#include "analysis/text/NumberText.h"
#include "analysis/text/ResultTexts.h"

namespace tq::analysis {

std::array<std::string, kRosetteRowCount> RosetteTexts(const StrainResults& s, const std::optional<PlaneStress>& stresses,
                                                       std::string_view sep) {
  const auto number = [sep](double v) { return FormatFloat(kResultPattern, v, sep); };
  // Seven initialisers for ten rows: the three stress rows start as empty strings and stay so
  // unless stresses are given.
  std::array<std::string, kRosetteRowCount> texts = {
      number(s.state.normalX), number(s.state.normalY), number(s.state.shearXY), number(s.principal1),
      number(s.principal2),    number(s.maxShear),
      s.anyAngle ? std::string(kAnyAngleText) : number(s.principalAngle)};
  if (stresses) {
    texts[kStressXRow] = number(stresses->normalX);
    texts[kStressYRow] = number(stresses->normalY);
    texts[kShearStressRow] = number(stresses->shearXY);
  }
  return texts;
}

std::string RosetteTable(std::string_view layoutName, const std::array<std::string, kRosetteInputCount>& typed,
                         const std::optional<StrainResults>& strains, const std::optional<PlaneStress>& stresses,
                         std::string_view sep) {
  std::string table;
  AppendTableLine(table, kRosetteLayoutCaption, layoutName);
  // The inputs are copied as typed, not reformatted, so sep does not affect them.
  for (int i = 0; i < kRosetteInputCount; ++i) AppendTableLine(table, kRosetteInputCaptions[i], TrimBlanks(typed[i]));
  // Without strains all ten stay empty, even if stresses are given.
  std::array<std::string, kRosetteRowCount> texts;
  if (strains) texts = RosetteTexts(*strains, stresses, sep);
  for (int row = 0; row < kRosetteRowCount; ++row) AppendTableLine(table, kRosetteRowCaptions[row], texts[row]);
  return table;
}

}  // namespace tq::analysis
