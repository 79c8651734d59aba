/*
 * Formats the results of a three-dimensional stress analysis and lists them with their inputs as
 * tab-separated lines. Each result passes through WholeStateFigureText, the factors of safety by
 * way of SafetyFactorText, so a value that is not finite never reaches FormatFloat.
 * WholeStateTexts leaves a row empty when it has no value, and WholeStateTable relies on that to
 * drop the line.
 */
#include "analysis/text/WholeStateTexts.h"

#include <cmath>

#include "analysis/text/NumberText.h"
#include "analysis/text/ResultTexts.h"

namespace tq::analysis {

std::string WholeStateFigureText(double value, std::string_view sep) {
  return std::isfinite(value) ? FormatFloat(kResultPattern, value, sep) : std::string("out of range");
}

std::string SafetyFactorText(double factor, std::string_view sep) {
  // Infinity has to be caught first, since WholeStateFigureText would call it out of range; a NaN
  // still ends up there.
  return std::isinf(factor) ? std::string("\u221E") : WholeStateFigureText(factor, sep);
}

std::array<std::string, kWholeStateRowCount> WholeStateTexts(const WholeStressResults& r,
                                                             std::optional<double> yieldStrength,
                                                             std::string_view sep) {
  const auto number = [sep](double v) { return WholeStateFigureText(v, sep); };
  std::array<std::string, kWholeStateRowCount> texts;
  for (int i = 0; i < 3; ++i) {
    // Needs the sigma rows, and likewise the direction rows, to be consecutive in WholeStateRow: i
    // = 1 fills rows 1 and 4.
    texts[kSigma1Row + i] = number(r.principal[i]);
    const auto& d = r.directions[i];
    texts[kDirection1Row + i] = number(d[0]) + "; " + number(d[1]) + "; " + number(d[2]);
  }
  texts[kAbsMaxShearRow] = number(r.absMaxShear);
  texts[kVonMisesRow] = number(r.vonMises);
  texts[kTrescaRow] = number(r.tresca);
  texts[kOctahedralRow] = number(r.octahedralShear);
  texts[kInvariant1Row] = number(r.invariant1);
  texts[kInvariant2Row] = number(r.invariant2);
  texts[kInvariant3Row] = number(r.invariant3);
  if (yieldStrength) {
    const SafetyFactors factors = FactorsOfSafety(r, *yieldStrength);
    texts[kSafetyVonMisesRow] = SafetyFactorText(factors.vonMises, sep);
    texts[kSafetyTrescaRow] = SafetyFactorText(factors.tresca, sep);
  }
  return texts;
}

std::string WholeStateTable(const StressTensor& t, std::optional<double> yieldStrength,
                            const WholeStressResults* results, std::string_view sep) {
  std::string table;
  const double inputs[] = {t.normalX, t.normalY, t.normalZ, t.shearXY, t.shearYZ, t.shearZX};
  // Covers fields 0 to 5 only; the seventh caption, at kYieldStrengthField = 6, belongs to the
  // optional yield strength below.
  for (std::size_t field = 0; field < std::size(inputs); ++field)
    AppendTableLine(table, kWholeStateInputCaptions[field], FormatFloat(kResultPattern, inputs[field], sep));
  if (yieldStrength)
    AppendTableLine(table, kWholeStateInputCaptions[kYieldStrengthField], FormatFloat(kResultPattern, *yieldStrength, sep));
  // A null results pointer is allowed and gives a table of the inputs alone.
  if (!results) return table;
  const auto texts = WholeStateTexts(*results, yieldStrength, sep);
  for (int row = 0; row < kWholeStateRowCount; ++row)
    if (!texts[row].empty()) AppendTableLine(table, kWholeStateRowCaptions[row], texts[row]);
  return table;
}

}  // namespace tq::analysis
