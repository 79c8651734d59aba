#include "analysis/criteria/FailureCriteria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "tests/support/Materials.h"

namespace tq::analysis {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

WholeStressResults Plane(double sx, double sy, double txy) { return AnalyseWholeStress({sx, sy, 0, txy, 0, 0}); }

double Factor(Criterion c, const WholeStressResults& r, const Material& m) {
  const Judgement j = Judge(c, r, m);
  EXPECT_TRUE(j.Judged()) << j.refusal;
  return j.factor;
}

using materials::Brittle;
using materials::Ductile;
using materials::Frictional;

// A material with every strength set.
Material Every() {
  return materials::Combined({Ductile(250), materials::YieldingUnequally(200, 600), Brittle(150, 500), Frictional(20, 30)});
}

// Shigley's Mechanical Engineering Design, Example 5-1: a steel of Sy = 100
// kpsi under five plane states, the factors as the book prints them (three
// figures).
TEST(FailureCriteria, DuctileFactorsOfTheTextbookExample) {
  struct Case {
    double sx, sy, txy, tresca, vonMises;
  };
  for (const Case& c : {Case{70, 30, 0, 1.43, 1.64}, Case{60, 40, -15, 1.47, 1.70}, Case{0, 40, 45, 1.02, 1.14},
                        Case{-40, -60, 15, 1.47, 1.70}}) {
    SCOPED_TRACE(c.sx);
    const WholeStressResults r = Plane(c.sx, c.sy, c.txy);
    EXPECT_NEAR(Factor(Criterion::kTresca, r, Ductile(100)), c.tresca, 0.005);
    EXPECT_NEAR(Factor(Criterion::kVonMises, r, Ductile(100)), c.vonMises, 0.005);
  }
  // (e) hydrostatic: no shear, no distortion, never yields.
  const WholeStressResults hydrostatic = AnalyseWholeStress({30, 30, 30, 0, 0, 0});
  EXPECT_EQ(Factor(Criterion::kTresca, hydrostatic, Ductile(100)), kInf);
  EXPECT_EQ(Factor(Criterion::kVonMises, hydrostatic, Ductile(100)), kInf);
}

// Shigley's Example 5-2: a shaft of cast aluminium (Syt = 160, Syc = 170
// MPa) in torsion of 75 MPa: n = 1.10 by ductile Coulomb–Mohr.
TEST(FailureCriteria, DuctileCoulombMohrOfTheTextbookExample) {
  Material aluminium;
  aluminium.yieldTension = 160;
  aluminium.yieldCompression = 170;
  EXPECT_NEAR(Factor(Criterion::kDuctileCoulombMohr, Plane(0, 0, 75), aluminium), 1.10, 0.005);
}

// Under uniaxial stress every criterion gives the strength on that side over
// the stress; Mohr–Coulomb its uniaxial strengths 2c cos(phi) / (1 ± sin(phi)).
TEST(FailureCriteria, UniaxialStatesGiveStrengthOverStress) {
  const Material m = Every();
  const double sine = std::sin(std::numbers::pi / 6), cosine = std::cos(std::numbers::pi / 6);
  for (double stress : {40.0, -40.0}) {
    SCOPED_TRACE(stress);
    const bool pull = stress > 0;
    const WholeStressResults r = Plane(stress, 0, 0);
    EXPECT_DOUBLE_EQ(Factor(Criterion::kVonMises, r, m), 250 / 40.0);
    EXPECT_DOUBLE_EQ(Factor(Criterion::kTresca, r, m), 250 / 40.0);
    EXPECT_DOUBLE_EQ(Factor(Criterion::kDuctileCoulombMohr, r, m), (pull ? 200 : 600) / 40.0);
    for (Criterion c : {Criterion::kMaxNormal, Criterion::kBrittleCoulombMohr, Criterion::kModifiedMohr})
      EXPECT_DOUBLE_EQ(Factor(c, r, m), (pull ? 150 : 500) / 40.0) << CriterionName(c);
    const double uniaxial = 2 * 20 * cosine / (pull ? 1 + sine : 1 - sine);
    EXPECT_NEAR(Factor(Criterion::kMohrCoulomb, r, m), uniaxial / 40, 1e-13);
  }
}

TEST(FailureCriteria, PureShear) {
  const WholeStressResults r = Plane(0, 0, 50);
  EXPECT_NEAR(Factor(Criterion::kVonMises, r, Ductile(300)), 300 / std::sqrt(3.0) / 50, 1e-14);
  EXPECT_DOUBLE_EQ(Factor(Criterion::kTresca, r, Ductile(300)), 300 / 2.0 / 50);
  // At tau = Sy / sqrt(3) von Mises stands on its envelope.
  EXPECT_NEAR(Factor(Criterion::kVonMises, Plane(0, 0, 300 / std::sqrt(3.0)), Ductile(300)), 1, 1e-15);
  const Material iron = Brittle(30, 90);
  EXPECT_DOUBLE_EQ(Factor(Criterion::kMaxNormal, r, iron), 30 / 50.0);
  EXPECT_DOUBLE_EQ(Factor(Criterion::kModifiedMohr, r, iron), 30 / 50.0);  // on the region's border
  EXPECT_NEAR(Factor(Criterion::kBrittleCoulombMohr, r, iron), 1 / (50 / 30.0 + 50 / 90.0), 1e-15);
  // Frictionless Mohr–Coulomb is Tresca with Sy = 2c.
  EXPECT_NEAR(Factor(Criterion::kMohrCoulomb, r, Frictional(150, 0)), 150 / 50.0, 1e-15);
}

TEST(FailureCriteria, EquibiaxialCountsTheThirdPrincipalStress) {
  const WholeStressResults r = Plane(80, 80, 0);
  EXPECT_DOUBLE_EQ(Factor(Criterion::kVonMises, r, Ductile(240)), 3);
  EXPECT_DOUBLE_EQ(Factor(Criterion::kTresca, r, Ductile(240)), 3);  // sigma1 - sigma3 = 80 - 0
  // A whole state whose third principal stress governs Tresca: in-plane the
  // largest shear is (100 - 50) / 2, out of plane (100 + 60) / 2.
  EXPECT_DOUBLE_EQ(Factor(Criterion::kTresca, AnalyseWholeStress({100, 50, -60, 0, 0, 0}), Ductile(400)), 2.5);
}

// Sut = 30, Suc = 90 in each region of the sigma1-sigma3 plane, worked by hand
// from the texts' piecewise forms.
TEST(FailureCriteria, BrittleCriteriaRegionByRegion) {
  struct Case {
    double a, b;  // in-plane principal stresses
    double maxNormal, coulombMohr, modifiedMohr;
    const char* region;  // modified Mohr's
  };
  const Material iron = Brittle(30, 90);
  for (const Case& c : {
           Case{20, 10, 1.5, 1.5, 1.5, "σ1 ≥ σ3 ≥ 0"},
           Case{20, -10, 1.5, 1 / (20 / 30.0 + 10 / 90.0), 1.5, "σ1 ≥ 0 ≥ σ3, −σ3 ≤ σ1"},
           Case{10, -40, 2.25, 1 / (10 / 30.0 + 40 / 90.0), 1 / (60 / 90.0 * (10 / 30.0) + 40 / 90.0),
                "σ1 ≥ 0 ≥ σ3, −σ3 > σ1"},
           Case{-10, -40, 2.25, 2.25, 2.25, "0 ≥ σ1 ≥ σ3"},
       }) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    const WholeStressResults r = Plane(c.a, c.b, 0);
    EXPECT_NEAR(Factor(Criterion::kMaxNormal, r, iron), c.maxNormal, 1e-15);
    EXPECT_NEAR(Factor(Criterion::kBrittleCoulombMohr, r, iron), c.coulombMohr, 1e-15);
    const Judgement mm = Judge(Criterion::kModifiedMohr, r, iron);
    EXPECT_NEAR(mm.factor, c.modifiedMohr, 1e-15);
    EXPECT_EQ(mm.region, c.region);
  }
}

// On each border two regions' forms must give one factor, or the envelope
// has a step in it.
TEST(FailureCriteria, PiecewiseFormsMeetOnTheBorders) {
  const Material iron = Brittle(30, 90);
  const double justOver = std::nextafter(30.0, 31.0);
  // Modified Mohr across -sigma3 = sigma1.
  EXPECT_NEAR(Factor(Criterion::kModifiedMohr, Plane(30, -30, 0), iron),
              Factor(Criterion::kModifiedMohr, Plane(30, -justOver, 0), iron), 1e-14);
  EXPECT_DOUBLE_EQ(Factor(Criterion::kModifiedMohr, Plane(30, -30, 0), iron), 1);  // (Sut, -Sut) is on it
  // Coulomb–Mohr across sigma3 = 0 and sigma1 = 0.
  for (Criterion c : {Criterion::kBrittleCoulombMohr, Criterion::kModifiedMohr}) {
    EXPECT_NEAR(Factor(c, Plane(20, 0, 0), iron), Factor(c, Plane(20, -1e-12, 0), iron), 1e-12);
    EXPECT_NEAR(Factor(c, Plane(0, -60, 0), iron), Factor(c, Plane(1e-12, -60, 0), iron), 1e-12);
  }
}

TEST(FailureCriteria, NoLoadNeverFails) {
  const Material all = Every();
  for (Criterion c : kAllCriteria) {
    const Judgement j = Judge(c, Plane(0, 0, 0), all);
    EXPECT_TRUE(j.Judged()) << CriterionName(c);
    EXPECT_EQ(j.factor, kInf) << CriterionName(c);
    EXPECT_FALSE(j.meeting) << CriterionName(c);
  }
}

// The load line's meeting point is the factor times the state, and it lies
// on the envelope: judged again there, its factor is 1.
TEST(FailureCriteria, LoadLineMeetsTheEnvelopeItNames) {
  const Material m = Every();
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> stress(-300, 300);
  for (int i = 0; i < 200; ++i) {
    const StressTensor t{stress(random), stress(random), i % 2 ? stress(random) : 0, stress(random),
                         i % 2 ? stress(random) : 0, 0};
    const WholeStressResults r = AnalyseWholeStress(t);
    for (Criterion c : kAllCriteria) {
      const Judgement j = Judge(c, r, m);
      if (!j.meeting) {  // only a frictional material bears a confined compression for ever
        EXPECT_EQ(c, Criterion::kMohrCoulomb);
        EXPECT_EQ(j.factor, kInf);
        continue;
      }
      for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ((*j.meeting)[k], j.factor * r.principal[k]);
      WholeStressResults there = r;
      there.principal = *j.meeting;
      there.vonMises = r.vonMises * j.factor;
      there.tresca = r.tresca * j.factor;
      EXPECT_NEAR(Judge(c, there, m).factor, 1, 1e-12) << CriterionName(c) << " state " << i;
    }
  }
}

// The critical circle touches the line tau = c - sigma tan(phi), on the plane
// 45 + phi / 2 from the major principal plane; the pore pressure moves the
// circle by u to the right (tension positive) and no further.
TEST(FailureCriteria, MohrCoulombCriticalCircleIsTangentOnItsPlane) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> stress(-500, 100), angle(0, 60), cohesion(0, 50), pore(0, 40);
  for (int i = 0; i < 300; ++i) {
    const Material m = Frictional(cohesion(random), angle(random), i % 3 ? pore(random) : 0);
    const WholeStressResults r = Plane(stress(random), stress(random), stress(random) / 2);
    const Judgement j = Judge(Criterion::kMohrCoulomb, r, m);
    ASSERT_TRUE(j.Judged()) << j.refusal;
    if (!j.critical) {  // no load reaches the line, or the pore pressure alone is past it
      EXPECT_TRUE(j.factor == kInf || j.factor == 0) << j.factor;
      continue;
    }
    const CriticalCircle& k = *j.critical;
    const double phi = *m.frictionAngle * std::numbers::pi / 180;
    // The circle is the meeting state's, in effective stresses.
    EXPECT_NEAR(k.centre, ((*j.meeting)[0] + (*j.meeting)[2]) / 2 + m.porePressure, 1e-9);
    EXPECT_NEAR(k.radius, ((*j.meeting)[0] - (*j.meeting)[2]) / 2, 1e-9);
    // The line's distance from the centre is the radius.
    EXPECT_NEAR((*m.cohesion - k.centre * std::tan(phi)) * std::cos(phi), k.radius, 1e-9);
    // The plane at planeAngle from the most compressive principal direction
    // carries the point of tangency, which lies on the line.
    const double alpha = k.planeAngle * std::numbers::pi / 180;
    const double major = k.centre - k.radius, minor = k.centre + k.radius;
    const double normal = major * std::pow(std::cos(alpha), 2) + minor * std::pow(std::sin(alpha), 2);
    const double shear = (minor - major) * std::sin(alpha) * std::cos(alpha);
    EXPECT_NEAR(normal, k.touchNormal, 1e-9);
    EXPECT_NEAR(shear, k.touchShear, 1e-9);
    EXPECT_NEAR(shear, *m.cohesion - normal * std::tan(phi), 1e-9);
  }
}

TEST(FailureCriteria, PorePressureBringsFailureNearer) {
  const WholeStressResults r = Plane(-100, -300, 0);
  const double dry = Factor(Criterion::kMohrCoulomb, r, Frictional(10, 30));
  const double wet = Factor(Criterion::kMohrCoulomb, r, Frictional(10, 30, 50));
  EXPECT_LT(wet, dry);
  // The pore pressure alone past the envelope's apex (c cot(phi) = 17.3):
  // the grains fail with no load at all.
  EXPECT_EQ(Factor(Criterion::kMohrCoulomb, r, Frictional(10, 30, 18)), 0);
}

TEST(FailureCriteria, RefusesWhatItCannotJudgeAndSaysWhy) {
  struct Case {
    Criterion criterion;
    Material material;
    const char* says;
  };
  for (const Case& c : {
           Case{Criterion::kVonMises, Material(), "needs a yield strength Sy"},
           Case{Criterion::kTresca, Ductile(0), "needs a yield strength Sy, a positive number"},
           Case{Criterion::kVonMises, Ductile(-5), "positive"},
           Case{Criterion::kVonMises, Ductile(std::nan("")), "positive"},
           Case{Criterion::kDuctileCoulombMohr, Brittle(10, 20), "needs Syt and Syc"},
           Case{Criterion::kBrittleCoulombMohr, Ductile(10), "needs Sut and Suc"},
           Case{Criterion::kMaxNormal, Brittle(10, 0), "needs Sut and Suc"},
           Case{Criterion::kModifiedMohr, Brittle(90, 30), "Suc at least Sut"},
           Case{Criterion::kMohrCoulomb, Ductile(10), "a friction angle φ"},
           Case{Criterion::kMohrCoulomb, Frictional(5, 90), "under 90°"},
           Case{Criterion::kMohrCoulomb, Frictional(5, -1), "at least 0°"},
           Case{Criterion::kMohrCoulomb, Frictional(-5, 20), "cohesion c"},
       }) {
    const Judgement j = Judge(c.criterion, Plane(50, 0, 0), c.material);
    EXPECT_FALSE(j.Judged()) << CriterionName(c.criterion);
    EXPECT_NE(j.refusal.find(c.says), std::string::npos) << j.refusal;
    EXPECT_FALSE(j.meeting);
  }
}

TEST(FailureCriteria, GoverningIsTheLeastFactorOfThoseJudged) {
  Material m = Ductile(100);
  m.ultimateTension = 30;  // no Suc: the brittle ones refuse
  const std::vector<Criterion> asked = {Criterion::kMaxNormal, Criterion::kVonMises, Criterion::kTresca};
  const Verdict v = JudgeAll(asked, Plane(0, 0, 40), m);
  ASSERT_EQ(v.judgements.size(), 3u);
  EXPECT_FALSE(v.judgements[0].Judged());
  ASSERT_TRUE(v.governing);
  EXPECT_EQ(v.judgements[*v.governing].criterion, Criterion::kTresca);  // 100/80 under 100/69.3
  EXPECT_FALSE(JudgeAll(std::vector{Criterion::kMaxNormal}, Plane(0, 0, 40), m).governing);
}

TEST(FailureCriteria, CriteriaGivenFollowTheStrengthsSet) {
  EXPECT_EQ(CriteriaGiven(Ductile(1)), (std::vector{Criterion::kVonMises, Criterion::kTresca}));
  EXPECT_EQ(CriteriaGiven(Brittle(1, 2)),
            (std::vector{Criterion::kMaxNormal, Criterion::kBrittleCoulombMohr, Criterion::kModifiedMohr}));
  EXPECT_EQ(CriteriaGiven(Frictional(1, 2)), std::vector{Criterion::kMohrCoulomb});
  Material half;
  half.yieldTension = 1;
  EXPECT_TRUE(CriteriaGiven(half).empty());
}

}  // namespace
}  // namespace tq::analysis
