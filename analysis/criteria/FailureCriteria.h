#pragma once

// Whether a stress state yields or breaks, by the criteria the design and
// geotechnical texts teach: the factor of safety along a proportional load
// line (the scale the stresses can grow by before the state reaches the
// criterion's envelope), the point where that line meets the envelope and,
// of the criteria asked for, the one that governs. Pure computation over the
// whole state's principal stresses, so a plane state (the third principal
// stress 0) and a whole state are judged by one rule.
//
// Signs are the tool's own: tension positive. Strengths are magnitudes.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/wholestate/WholeStress.h"

namespace tq::analysis {

enum class Criterion {
  kVonMises,            // distortion energy, from Sy
  kTresca,              // maximum shear, sigma1 - sigma3 of the whole state, from Sy
  kDuctileCoulombMohr,  // from Syt and Syc
  kMaxNormal,           // Rankine, from Sut and Suc
  kBrittleCoulombMohr,  // from Sut and Suc
  kModifiedMohr,        // from Sut and Suc (Suc >= Sut)
  kMohrCoulomb,         // frictional: cohesion c, friction angle phi, pore pressure u
};

inline constexpr std::array kAllCriteria = {Criterion::kVonMises,           Criterion::kTresca,
                                            Criterion::kDuctileCoulombMohr, Criterion::kMaxNormal,
                                            Criterion::kBrittleCoulombMohr, Criterion::kModifiedMohr,
                                            Criterion::kMohrCoulomb};

// "von Mises", "Tresca", "ductile Coulomb–Mohr", "maximum normal stress",
// "brittle Coulomb–Mohr", "modified Mohr", "Mohr–Coulomb".
std::string_view CriterionName(Criterion criterion);

// The strengths a criterion is judged by; an unset one leaves the criteria
// that need it unable to judge.
struct Material {
  std::optional<double> yieldStrength;                        // Sy
  std::optional<double> yieldTension, yieldCompression;       // Syt, Syc
  std::optional<double> ultimateTension, ultimateCompression; // Sut, Suc
  std::optional<double> cohesion;                             // c
  std::optional<double> frictionAngle;                        // phi, degrees
  // u, a pressure: positive pore water pressure lessens the compression the
  // grains carry. Effective stress sigma' = sigma + u with tension positive
  // (Terzaghi's sigma' = sigma - u, compression positive, as soil texts write).
  double porePressure = 0;
};

// Where Mohr–Coulomb's critical circle touches its envelope, in effective
// stresses.
struct CriticalCircle {
  double centre = 0, radius = 0;    // on the sigma axis, effective
  double touchNormal = 0;           // the point of tangency
  double touchShear = 0;
  // The critical plane's angle from the major principal plane (the plane of
  // the most compressive principal stress): 45 + phi / 2 degrees.
  double planeAngle = 0;
};

struct Judgement {
  Criterion criterion = Criterion::kVonMises;
  // Why the criterion cannot judge this state with these strengths; empty
  // when it can. A refused criterion has no factor.
  std::string refusal;
  // Zero or more; infinity where the load line never reaches the envelope
  // (no load, or a load the criterion never fails under).
  double factor = 0;
  // The principal stresses (sigma1 >= sigma2 >= sigma3, total) where the
  // load line meets the envelope: factor times the state's. Unset for an
  // infinite factor.
  std::optional<std::array<double, 3>> meeting;
  // The piece of a piecewise criterion that applies, as the texts write it:
  // "σ1 ≥ σ3 ≥ 0", "σ1 ≥ 0 ≥ σ3", "σ1 ≥ 0 ≥ σ3, −σ3 > σ1", "0 ≥ σ1 ≥ σ3".
  std::string_view region;  // a static text
  std::optional<CriticalCircle> critical;  // Mohr–Coulomb only, for a finite factor

  bool Judged() const { return refusal.empty(); }
};

// The criterion's judgement of the whole state's results r (a plane state
// as AnalyseWholeStress gives it, the third principal stress 0).
Judgement Judge(Criterion criterion, const WholeStressResults& r, const Material& material);

// Judge's factor alone, for a criterion that can judge r with material
// (Judge refuses none of them): what a program that judges a million
// states checks once, not a million times.
double FactorOfSafety(Criterion criterion, const WholeStressResults& r, const Material& material);

struct Verdict {
  std::vector<Judgement> judgements;  // in the order asked
  // The judged criterion of least factor, the first of equals; none where
  // no criterion could judge.
  std::optional<std::size_t> governing;
};

Verdict JudgeAll(std::span<const Criterion> criteria, const WholeStressResults& r, const Material& material);

// The criteria the given strengths allow (those whose strengths are all
// set), in kAllCriteria's order.
std::vector<Criterion> CriteriaGiven(const Material& material);

}  // namespace tq::analysis
