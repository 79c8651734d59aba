/*
 * Turns the outcome of the failure criteria into text: a factor or a refusal for each criterion,
 * one sentence for the verdict, and a table of caption and value lines. The table is built from
 * the other texts, so its factor lines and closing sentence read the same as those texts shown
 * alone. The verdict's governing entry is an optional index into its judgements, and is tested
 * before it is used.
 */
#include "analysis/text/CriteriaTexts.h"

#include <cmath>
#include <optional>

#include "analysis/text/NumberText.h"
#include "analysis/text/ResultTexts.h"
#include "analysis/text/WholeStateTexts.h"

namespace tq::analysis {

namespace {

// What failing by the criterion means for the material it judges.
std::string_view FailureVerb(Criterion criterion) {
  switch (criterion) {
    case Criterion::kVonMises:
    case Criterion::kTresca:
    case Criterion::kDuctileCoulombMohr: return "yields";
    case Criterion::kMaxNormal:
    case Criterion::kBrittleCoulombMohr:
    case Criterion::kModifiedMohr: return "breaks";
    case Criterion::kMohrCoulomb: return "slips";
  }
  // Reached only by a value outside the criteria listed above.
  return "fails";
}

std::optional<double> Strength(const Material& m, int field) {
  // An empty result makes CriteriaTable leave the line out. The pore pressure counts as given only
  // when it is not 0; a field number outside the enum gives nothing too.
  switch (field) {
    case kYieldField: return m.yieldStrength;
    case kYieldTensionField: return m.yieldTension;
    case kYieldCompressionField: return m.yieldCompression;
    case kUltimateTensionField: return m.ultimateTension;
    case kUltimateCompressionField: return m.ultimateCompression;
    case kCohesionField: return m.cohesion;
    case kFrictionAngleField: return m.frictionAngle;
    case kPorePressureField: return m.porePressure != 0 ? std::optional(m.porePressure) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string FactorCaption(Criterion criterion) {
  return "Factor of Safety (" + std::string(CriterionName(criterion)) + ")";
}

std::string JudgementText(const Judgement& j, std::string_view sep) {
  return j.Judged() ? SafetyFactorText(j.factor, sep) : j.refusal;
}

std::string VerdictText(const Verdict& verdict, std::string_view sep) {
  // Without a governing criterion there is no factor to report. Several criteria may have refused,
  // but the sentence quotes the first refusal only; the empty list is handled first because
  // front() needs an entry.
  if (!verdict.governing) {
    if (verdict.judgements.empty()) return "No criterion is chosen.";
    return "No criterion can judge this state: " + verdict.judgements.front().refusal + ".";
  }
  const Judgement& g = verdict.judgements[*verdict.governing];
  const std::string name(CriterionName(g.criterion));
  // The special factors come before the comparisons with 1: infinity would otherwise read as an
  // ordinary safe factor, and 0 as failing at 0 of this load.
  if (std::isinf(g.factor)) return "Safe: no envelope is reached however far this load grows.";
  if (g.factor == 0) return "Fails by " + name + ": the pore pressure alone reaches the envelope.";
  const std::string factor = SafetyFactorText(g.factor, sep);
  if (g.factor < 1)
    return "Fails by " + name + ": it " + std::string(FailureVerb(g.criterion)) + " at " + factor + " of this load.";
  // The comparisons use the factor itself, not its rounded text, so this sentence appears only for
  // a factor of exactly 1.
  if (g.factor == 1) return "At the limit of " + name + ": it " + std::string(FailureVerb(g.criterion)) + " at this load.";
  return "Safe: " + name + " governs, factor " + factor + ".";
}

std::string CriteriaTable(const StressTensor& t, const WholeStressResults& state, const Material& m,
                          const Verdict& verdict, std::string_view sep) {
  std::string table;
  // The order has to match kWholeStateInputCaptions, since value and caption are paired by index
  // alone.
  const double components[] = {t.normalX, t.normalY, t.normalZ, t.shearXY, t.shearYZ, t.shearZX};
  for (std::size_t i = 0; i < std::size(components); ++i)
    AppendTableLine(table, kWholeStateInputCaptions[i], FormatFloat(kResultPattern, components[i], sep));
  for (int i = 0; i < 3; ++i)
    AppendTableLine(table, kWholeStateRowCaptions[kSigma1Row + i], WholeStateFigureText(state.principal[i], sep));
  // The field number picks both the strength and its caption, so MaterialField and
  // kMaterialCaptions must keep the same order.
  for (int field = 0; field < kMaterialFieldCount; ++field)
    if (const auto value = Strength(m, field))
      AppendTableLine(table, kMaterialCaptions[static_cast<std::size_t>(field)], FormatFloat(kResultPattern, *value, sep));
  // Criteria that refused get a line as well, with the refusal in place of the factor. A critical
  // plane follows directly after the factor it belongs to.
  for (const Judgement& j : verdict.judgements) {
    AppendTableLine(table, FactorCaption(j.criterion), JudgementText(j, sep));
    if (j.critical)
      AppendTableLine(table, "Critical Plane from the Major Principal Plane",
                      FormatFloat(kResultPattern, j.critical->planeAngle, sep) + "\u00B0");
  }
  if (verdict.governing)
    AppendTableLine(table, "Governing Criterion", CriterionName(verdict.judgements[*verdict.governing].criterion));
  AppendTableLine(table, "Verdict", VerdictText(verdict, sep));
  return table;
}

}  // namespace tq::analysis
