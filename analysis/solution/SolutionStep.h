#pragma once

// A worked solution: the ordered steps from the inputs to each result of a
// window, each with its formula in symbols, the same formula with the
// user's numbers in it, and the value exactly as that window shows it.

#include <string>
#include <vector>

#include "analysis/solution/Formula.h"

namespace tq::analysis {

// The part of Mohr's circle (as the main window draws it: σ to the right,
// τ upward, X at (σx, −τxy) and Y at (σy, τxy)) that a step stands for;
// the last two are of a whole state's three circles.
enum class CirclePart {
  kNone,             // no part of the circle (the gauge equations, the invariants)
  kCentre,           // (σavg, 0)
  kRadius,           // the centre, the rim and the radius to X
  kPrincipalPoints,  // (σ1, 0) and (σ2, 0)
  kPrincipalArc,     // the arc of 2θp from X to σ1 or σ2
  kShearPoints,      // (σavg, ±R); for the max-shear angle with the arc of 2θs from X
  kRotatedPoints,    // X' and Y', with the arc of 2θ from X to X'
  kCentreToPrincipal,  // the centre, the radius to X and (σ1, 0), (σ2, 0): all four worked out at once
  kThreePrincipalPoints,  // (σ1, 0), (σ2, 0) and (σ3, 0) on the three circles
  kAbsMaxShearPoint,      // the big circle's top, (σ1 + σ3) / 2 up by τmax, with its diameter σ3 to σ1
};

// Where to light the part: an arc on the circle from the angle of X,
// measured counter-clockwise on the screen from the σ direction, through a
// sweep (counter-clockwise positive, within ±360). A sweep of zero: no arc.
struct CircleMark {
  CirclePart part = CirclePart::kNone;
  double arcFrom = 0;   // degrees
  double arcSweep = 0;  // degrees
};

// What a line of the solution works out, so a window can tell which of its
// boxes the value is the text of, and a point on the circle which step it
// comes from.
enum class Quantity {
  kWorking,  // a check or an intermediate figure, in no box
  // The plane state.
  kAverage, kRadius, kMaxNormal, kMinNormal, kDoublePrincipalAngle, kPrincipalAngle, kMaxShear,
  kDoubleMaxShearAngle, kMaxShearAngle, kRotatedNormalX, kRotatedNormalY, kRotatedShear,
  // The whole state.
  kInvariant1, kInvariant2, kInvariant3, kPrincipal1, kPrincipal2, kPrincipal3, kAbsMaxShear, kVonMises,
  kTresca, kOctahedralShear, kSafetyVonMises, kSafetyTresca,
  // The rosette.
  kStrainX, kStrainY, kShearStrain, kStrain1, kStrain2, kMaxShearStrain, kStrainAngle, kStressX, kStressY,
  kShearStress,
  // Figures of the rosette's steps in no box: the strain circle's centre,
  // radius and 2θp, and the shear modulus.
  kStrainAverage, kStrainRadius, kDoubleStrainAngle, kShearModulus,
  // The failure criteria: each factor, the maximum normal stress's two
  // sides, Mohr–Coulomb's circle (effective centre, radius) and its plane.
  kSafetyDuctileCoulombMohr, kSafetyCoulombMohr, kSafetyMaxNormal, kSafetyModifiedMohr, kSafetyMohrCoulomb, kTensionFactor,
  kCompressionFactor, kEffectiveCentre, kCircleRadius, kCriticalPlane,
};

// lhs = symbolic = substituted = value unit; any of symbolic, substituted
// and value may be missing.
struct SolutionLine {
  formula::Expr lhs;
  formula::Expr symbolic;
  formula::Expr substituted;
  std::string value;  // the window's text for it, digit for digit ("Any Angle" and "∞" included)
  std::string unit;   // "°", "µε", "MPa" or none
  Quantity quantity = Quantity::kWorking;
  // The figure whose text value is (the radius is the max shear's), the
  // same text in every line of that figure; kWorking for a check's value.
  Quantity figure = Quantity::kWorking;
};

struct SolutionStep {
  std::string title;
  std::vector<SolutionLine> lines;
  std::vector<formula::Expr> notes;  // sentences (Row of words and symbols) where a student could stumble
  CircleMark mark;
};

struct Solution {
  std::string title;                // "Plane stress", "3D stress state", "Strain rosette"
  formula::Expr given;              // the inputs as the formulas take them
  std::vector<SolutionStep> steps;
  std::string decimalSeparator;
};

}  // namespace tq::analysis
