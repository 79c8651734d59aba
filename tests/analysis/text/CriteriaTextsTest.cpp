/*
 * Checks the sentences and the table that report how a stress state fares against failure
 * criteria. Both tests analyse a plane state, judge it with JudgeAll for a chosen list of criteria
 * and a material, and compare the resulting text in full. The cases cover failing, safe, limiting
 * and unjudgeable states.
 */
#include "analysis/text/CriteriaTexts.h"

#include <gtest/gtest.h>

#include "tests/support/Materials.h"

namespace tq::analysis {
namespace {

// The z components are zero, so zero is always one of the three principal stresses.
WholeStressResults Plane(double sx, double sy, double txy = 0) { return AnalyseWholeStress({sx, sy, 0, txy, 0, 0}); }

using materials::Ductile;

TEST(CriteriaTexts, VerdictSaysWhatHappensAndByWhich) {
  const Material brittle = materials::Brittle(150, 500);
  const Material soaked = materials::Frictional(10, 30, 18);  // past the apex c cot(phi) = 17.3
  const std::vector<Criterion> ductile = {Criterion::kVonMises, Criterion::kTresca};
  struct Case {
    std::vector<Criterion> criteria;
    WholeStressResults state;
    Material material;
    const char* sep;
    const char* says;
  };
  // A uniaxial 125 against a strength of 100 gives 100 / 125 = 0.8 for both ductile criteria, and
  // the tie goes to the first one listed, von Mises. Pure shear of 50 separates them: Tresca
  // stress is 100 and von Mises 86.6, so with a strength of 250 the factors are 2.5 and 2.887 and
  // the smaller governs.
  const Case cases[] = {
      {ductile, Plane(125, 0), Ductile(100), ".", "Fails by von Mises: it yields at 0.8 of this load."},
      {ductile, Plane(125, 0), Ductile(100), ",", "Fails by von Mises: it yields at 0,8 of this load."},
      {{Criterion::kMaxNormal}, Plane(200, 0), brittle, ".", "Fails by maximum normal stress: it breaks at 0.75 of this load."},
      {ductile, Plane(0, 0, 50), Ductile(250), ".", "Safe: Tresca governs, factor 2.5."},
      {ductile, Plane(250, 0), Ductile(250), ".", "At the limit of von Mises: it yields at this load."},
      {ductile, Plane(0, 0), Ductile(250), ".", "Safe: no envelope is reached however far this load grows."},
      {{Criterion::kMohrCoulomb}, Plane(-10, -20), soaked, ".",
       "Fails by Mohr–Coulomb: the pore pressure alone reaches the envelope."},
      {{}, Plane(1, 2), Ductile(250), ".", "No criterion is chosen."},
      {{Criterion::kVonMises}, Plane(1, 2), Material(), ".",
       "No criterion can judge this state: von Mises needs a yield strength Sy, a positive number."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VerdictText(JudgeAll(c.criteria, c.state, c.material), c.sep), c.says);
}

TEST(CriteriaTexts, TableHasTheStateTheStrengthsEachFactorAndTheVerdict) {
  const Material m = materials::Combined({Ductile(250), materials::Frictional(20, 30)});
  // The factor rows follow this order. Modified Mohr is asked for although the material has no Sut
  // or Suc, so its row states what it needs and it takes no part in the governing choice.
  const std::vector<Criterion> asked = {Criterion::kVonMises, Criterion::kModifiedMohr, Criterion::kMohrCoulomb};
  const WholeStressResults state = Plane(0, 0, 50);
  // The tensor must describe the same state as Plane(0, 0, 50): the component rows come from it
  // and the principal rows from the analysed state. The plane angle is 45° + φ/2 = 60° for φ =
  // 30°.
  EXPECT_EQ(CriteriaTable({0, 0, 0, 50, 0, 0}, state, m, JudgeAll(asked, state, m), "."),
            "Normal Stress \u03C3x\t0\n"
            "Normal Stress \u03C3y\t0\n"
            "Normal Stress \u03C3z\t0\n"
            "Shear Stress \u03C4xy\t50\n"
            "Shear Stress \u03C4yz\t0\n"
            "Shear Stress \u03C4zx\t0\n"
            "Principal Stress \u03C31\t50\n"
            "Principal Stress \u03C32\t0\n"
            "Principal Stress \u03C33\t-50\n"
            "Yield Strength Sy\t250\n"
            "Cohesion c\t20\n"
            "Friction Angle \u03C6 (\u00B0)\t30\n"
            "Factor of Safety (von Mises)\t2.887\n"
            "Factor of Safety (modified Mohr)\tmodified Mohr needs Sut and Suc, each a positive number\n"
            // c cos(phi) / r = 20 x 0.866 / 50
            "Factor of Safety (Mohr–Coulomb)\t0.346\n"
            "Critical Plane from the Major Principal Plane\t60\u00B0\n"
            "Governing Criterion\tMohr–Coulomb\n"
            "Verdict\tFails by Mohr–Coulomb: it slips at 0.346 of this load.\n");
}

}  // namespace
}  // namespace tq::analysis
