#pragma once

// The whole (three-dimensional) stress state at a point: the principal
// stresses with their directions, the equivalent stresses of the common
// yield criteria and the invariants. Pure computation, like the plane
// analysis beside it, whose in-plane results it repeats bit for bit for a
// plane state so that the two never disagree in the last digit.

#include <array>

#include "analysis/plane/StressAnalysis.h"

namespace tq::analysis {

struct StressTensor {  // the whole state at a point
  double normalX = 0, normalY = 0, normalZ = 0;
  double shearXY = 0, shearYZ = 0, shearZX = 0;
};

struct WholeStressResults {
  std::array<double, 3> principal{};                  // sigma1 >= sigma2 >= sigma3
  std::array<std::array<double, 3>, 3> directions{};  // directions[i]: unit vector of principal[i]
  double absMaxShear = 0;                             // (sigma1 - sigma3) / 2
  double vonMises = 0;
  double tresca = 0;  // sigma1 - sigma3
  double octahedralShear = 0;
  double invariant1 = 0, invariant2 = 0, invariant3 = 0;
};

// Every principal stress lies within a few units of 1e-16 of the largest
// stress magnitude of its true value, nearly or exactly equal ones included;
// the operands are scaled by a power of two first, so nothing overflows or
// underflows on the way to a result that is itself representable.
// When shearYZ and shearZX are both zero, the in-plane pair of principal is
// the plane analysis's maxNormal and minNormal of (normalX, normalY,
// shearXY), bit for bit, placed in order with normalZ; only for a state so
// small (every in-plane stress below about 1e-139) that the plane analysis's
// squares underflow is the pair worked out on the state scaled up instead.
WholeStressResults AnalyseWholeStress(const StressTensor& tensor);

// The same figures without the directions (left zero), for a program that
// prints every digit (the batch program): exactOfXY is ExactStressResults
// of (normalX, normalY, shearXY), at any rotation angle. Where the state is
// plane in disguise, a row and column of zeros but the diagonal (tyz = tzx
// = 0, or txy = 0 with one of them), each principal stress is within a few
// units in its own last place of its exact value: the stress normal to the
// plane exactly, and the pair in it that of ExactPrincipalStresses
// (exactOfXY's where tyz = tzx = 0). Otherwise they are the whole
// analysis's, each within 4e-15 times the largest principal magnitude of
// its exact value (not within a few units in its own last place).
WholeStressResults WholeStressValues(const StressTensor& tensor, const StressResults& exactOfXY);

// True when every double of results is finite.
bool WholeStressResultsRepresentable(const WholeStressResults& results);

// Yield strength over the equivalent stress; infinity where the equivalent
// stress is zero (no stress, or a hydrostatic one, never yields).
struct SafetyFactors {
  double vonMises = 0, tresca = 0;
};
SafetyFactors FactorsOfSafety(const WholeStressResults& results, double yieldStrength);

}  // namespace tq::analysis
