#include "analysis/criteria/FailureCriteria.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace tq::analysis {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool Positive(const std::optional<double>& strength) {
  return strength && std::isfinite(*strength) && *strength > 0;
}

// The factor whose load ratio (the state's share of the envelope, 1/n) is
// given: no load, or a load the criterion never fails under, never fails.
double FactorOfLoad(double load) { return load > 0 ? 1 / load : kInfinity; }

// The three regions of the piecewise brittle criteria and of Coulomb–Mohr,
// in sigma1 and sigma3 of the whole state: all tension, both signs, all
// compression.
enum class Quadrant { kTension, kMixed, kCompression };

Quadrant QuadrantOf(double s1, double s3) {
  if (s3 >= 0) return Quadrant::kTension;
  if (s1 <= 0) return Quadrant::kCompression;
  return Quadrant::kMixed;
}

constexpr std::string_view kTensionRegion = "σ1 ≥ σ3 ≥ 0";
constexpr std::string_view kMixedRegion = "σ1 ≥ 0 ≥ σ3";
constexpr std::string_view kCompressionRegion = "0 ≥ σ1 ≥ σ3";

// Coulomb–Mohr, ductile or brittle: the straight envelope from the uniaxial
// tension circle to the compression one, capped by the two strengths where
// the principal stresses share a sign (the texts' plane form, with sigma1 and
// sigma3 of the whole state for sigma A and sigma B).
double CoulombMohrLoad(double s1, double s3, double tension, double compression, std::string_view& region) {
  switch (QuadrantOf(s1, s3)) {
    case Quadrant::kTension:
      region = kTensionRegion;
      return s1 / tension;
    case Quadrant::kCompression:
      region = kCompressionRegion;
      return -s3 / compression;
    case Quadrant::kMixed:
      region = kMixedRegion;
      return s1 / tension + -s3 / compression;  // both terms positive: no cancellation
  }
  return 0;
}

double MaxNormalLoad(double s1, double s3, double tension, double compression, std::string_view& region) {
  const double pull = s1 > 0 ? s1 / tension : 0;
  const double push = s3 < 0 ? -s3 / compression : 0;
  region = pull >= push ? "σ1 / Sut ≥ −σ3 / Suc" : "−σ3 / Suc > σ1 / Sut";
  return std::max(pull, push);
}

// Modified Mohr: Coulomb–Mohr where the principal stresses share a sign;
// across, the maximum normal stress while the compression is no larger than
// the tension, and the line from (Sut, −Sut) to (0, −Suc) beyond.
double ModifiedMohrLoad(double s1, double s3, double tension, double compression, std::string_view& region) {
  if (QuadrantOf(s1, s3) != Quadrant::kMixed) return CoulombMohrLoad(s1, s3, tension, compression, region);
  if (-s3 <= s1) {
    region = "σ1 ≥ 0 ≥ σ3, −σ3 ≤ σ1";
    return s1 / tension;
  }
  region = "σ1 ≥ 0 ≥ σ3, −σ3 > σ1";
  // (Suc − Sut) σ1 / (Suc Sut) − σ3 / Suc, each term positive.
  return (compression - tension) / compression * (s1 / tension) + -s3 / compression;
}

std::string NeedsTwo(std::string_view name, std::string_view first, std::string_view second) {
  std::string text(name);
  text += " needs ";
  text += first;
  text += " and ";
  text += second;
  text += ", each a positive number";
  return text;
}

std::string Refusal(Criterion criterion, const Material& m) {
  switch (criterion) {
    case Criterion::kVonMises:
    case Criterion::kTresca:
      if (!Positive(m.yieldStrength)) {
        std::string text(CriterionName(criterion));
        return text + " needs a yield strength Sy, a positive number";
      }
      return {};
    case Criterion::kDuctileCoulombMohr:
      if (!Positive(m.yieldTension) || !Positive(m.yieldCompression))
        return NeedsTwo(CriterionName(criterion), "Syt", "Syc");
      return {};
    case Criterion::kMaxNormal:
    case Criterion::kBrittleCoulombMohr:
    case Criterion::kModifiedMohr:
      if (!Positive(m.ultimateTension) || !Positive(m.ultimateCompression))
        return NeedsTwo(CriterionName(criterion), "Sut", "Suc");
      if (criterion == Criterion::kModifiedMohr && *m.ultimateCompression < *m.ultimateTension)
        return "modified Mohr needs Suc at least Sut, as a brittle material has it";
      return {};
    case Criterion::kMohrCoulomb:
      if (!m.cohesion || !m.frictionAngle) return "Mohr–Coulomb needs a cohesion c and a friction angle φ";
      if (!std::isfinite(*m.cohesion) || *m.cohesion < 0) return "the cohesion c must be a number, 0 or more";
      if (!(*m.frictionAngle >= 0 && *m.frictionAngle < 90))
        return "the friction angle φ must be at least 0° and under 90°";
      if (!std::isfinite(m.porePressure)) return "the pore pressure u must be a number";
      return {};
  }
  return {};
}

// Mohr–Coulomb with the total stresses scaled by k and the pore pressure
// held: the circle of sigma1 and sigma3 (effective, k p + u about its
// centre, k r its radius) reaches the line tau = c − sigma tan(phi) when
// k r = c cos(phi) − (k p + u) sin(phi), the distance from its centre to
// the line. Linear in k, so the factor is one quotient; the line ends where
// it meets the sigma axis (c cot(phi)), and every circle that reaches that
// point has crossed the line already, so the cut-off never judges first.
// The sine and cosine of a friction angle, the last one asked for kept per
// thread: a batch judges a million states by one material.
std::pair<double, double> SineAndCosine(double degrees) {
  thread_local double last = NAN, sine = 0, cosine = 1;
  if (degrees != last) {
    const double phi = degrees * (std::numbers::pi / 180);
    sine = std::sin(phi);
    cosine = std::cos(phi);
    last = degrees;
  }
  return {sine, cosine};
}

void JudgeMohrCoulomb(const WholeStressResults& r, const Material& m, Judgement& j) {
  const auto [sine, cosine] = SineAndCosine(*m.frictionAngle);
  const double c = *m.cohesion, u = m.porePressure;
  const double s1 = r.principal[0], s3 = r.principal[2];
  const double centre = s1 / 2 + s3 / 2, radius = s1 / 2 - s3 / 2;
  const double strength = c * cosine - u * sine;  // the unloaded circle's distance from the line
  const double growth = radius + centre * sine;   // how fast loading closes it
  if (strength <= 0) {
    j.factor = 0;  // the pore pressure alone reaches the envelope
    j.region = "the pore pressure alone reaches the envelope";
  } else {
    j.factor = growth > 0 ? strength / growth : kInfinity;
    j.region = "τ = c − σ′ tan φ";
  }
  if (!std::isfinite(j.factor) || j.factor == 0) return;
  CriticalCircle critical;
  critical.centre = j.factor * centre + u;
  critical.radius = j.factor * radius;
  critical.touchNormal = critical.centre + critical.radius * sine;
  critical.touchShear = critical.radius * cosine;
  critical.planeAngle = 45 + *m.frictionAngle / 2;
  j.critical = critical;
}

}  // namespace

std::string_view CriterionName(Criterion criterion) {
  switch (criterion) {
    case Criterion::kVonMises: return "von Mises";
    case Criterion::kTresca: return "Tresca";
    case Criterion::kDuctileCoulombMohr: return "ductile Coulomb–Mohr";
    case Criterion::kMaxNormal: return "maximum normal stress";
    case Criterion::kBrittleCoulombMohr: return "brittle Coulomb–Mohr";
    case Criterion::kModifiedMohr: return "modified Mohr";
    case Criterion::kMohrCoulomb: return "Mohr–Coulomb";
  }
  return {};
}

namespace {

// The judgement's figures: factor, region and Mohr–Coulomb's circle.
void Judged(Criterion criterion, const WholeStressResults& r, const Material& m, Judgement& j) {
  const double s1 = r.principal[0], s3 = r.principal[2];
  switch (criterion) {
    case Criterion::kVonMises:
      j.factor = FactorsOfSafety(r, *m.yieldStrength).vonMises;
      break;
    case Criterion::kTresca:
      j.factor = FactorsOfSafety(r, *m.yieldStrength).tresca;
      break;
    case Criterion::kDuctileCoulombMohr:
      j.factor = FactorOfLoad(CoulombMohrLoad(s1, s3, *m.yieldTension, *m.yieldCompression, j.region));
      break;
    case Criterion::kBrittleCoulombMohr:
      j.factor = FactorOfLoad(CoulombMohrLoad(s1, s3, *m.ultimateTension, *m.ultimateCompression, j.region));
      break;
    case Criterion::kMaxNormal:
      j.factor = FactorOfLoad(MaxNormalLoad(s1, s3, *m.ultimateTension, *m.ultimateCompression, j.region));
      break;
    case Criterion::kModifiedMohr:
      j.factor = FactorOfLoad(ModifiedMohrLoad(s1, s3, *m.ultimateTension, *m.ultimateCompression, j.region));
      break;
    case Criterion::kMohrCoulomb:
      JudgeMohrCoulomb(r, m, j);
      break;
  }
}

}  // namespace

Judgement Judge(Criterion criterion, const WholeStressResults& r, const Material& m) {
  Judgement j;
  j.criterion = criterion;
  j.refusal = Refusal(criterion, m);
  if (!j.refusal.empty()) return j;
  if (!WholeStressResultsRepresentable(r)) {
    j.refusal = "the stresses are out of range";
    return j;
  }
  Judged(criterion, r, m, j);
  if (std::isfinite(j.factor))
    j.meeting = std::array{j.factor * r.principal[0], j.factor * r.principal[1], j.factor * r.principal[2]};
  return j;
}

double FactorOfSafety(Criterion criterion, const WholeStressResults& r, const Material& m) {
  Judgement j;
  Judged(criterion, r, m, j);
  return j.factor;
}

Verdict JudgeAll(std::span<const Criterion> criteria, const WholeStressResults& r, const Material& material) {
  Verdict verdict;
  for (Criterion criterion : criteria) {
    verdict.judgements.push_back(Judge(criterion, r, material));
    const Judgement& j = verdict.judgements.back();
    if (j.Judged() && (!verdict.governing || j.factor < verdict.judgements[*verdict.governing].factor))
      verdict.governing = verdict.judgements.size() - 1;
  }
  return verdict;
}

std::vector<Criterion> CriteriaGiven(const Material& m) {
  std::vector<Criterion> given;
  for (Criterion criterion : kAllCriteria) {
    const bool set = [&] {
      switch (criterion) {
        case Criterion::kVonMises:
        case Criterion::kTresca: return m.yieldStrength.has_value();
        case Criterion::kDuctileCoulombMohr: return m.yieldTension && m.yieldCompression;
        case Criterion::kMaxNormal:
        case Criterion::kBrittleCoulombMohr:
        case Criterion::kModifiedMohr: return m.ultimateTension && m.ultimateCompression;
        case Criterion::kMohrCoulomb: return m.cohesion && m.frictionAngle;
      }
      return false;
    }();
    if (set) given.push_back(criterion);
  }
  return given;
}

}  // namespace tq::analysis
