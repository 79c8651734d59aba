/*
 * Turns a judged stress state into a worked solution: a row of givens, a step for the principal
 * stresses, one step per judgement in the verdict's order, and a closing verdict step. The builder
 * reads its inputs by reference and makes most formulas twice, once in symbols and once with the
 * user's numbers, then hands both to one shared figures object with the value and its shown text.
 * The overall factors come ready from the judgements; what is chosen here is the formula of the
 * region the state lies in. The steps are built inside a callback given to Settle, so building
 * them has to be repeatable.
 */
#include "analysis/solution/CriteriaSolution.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "analysis/solution/SolutionNumbers.h"
#include "analysis/text/CriteriaTexts.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/WholeStateTexts.h"

namespace tq::analysis {

using namespace formula;

namespace {

// The optional is dereferenced without a check, so the name must stand in SymbolNamed's table; a
// new symbol has to be added there first.
Expr S(const char* name) { return *SymbolNamed(name); }

constexpr Quantity kPrincipal[] = {Quantity::kPrincipal1, Quantity::kPrincipal2, Quantity::kPrincipal3};

// The two Coulomb–Mohr forms share their code and reach their own quantity through this lookup, so
// a new criterion needs a case here as well as in Step.
Quantity FactorQuantity(Criterion c) {
  switch (c) {
    case Criterion::kVonMises: return Quantity::kSafetyVonMises;
    case Criterion::kTresca: return Quantity::kSafetyTresca;
    case Criterion::kDuctileCoulombMohr: return Quantity::kSafetyDuctileCoulombMohr;
    case Criterion::kBrittleCoulombMohr: return Quantity::kSafetyCoulombMohr;
    case Criterion::kMaxNormal: return Quantity::kSafetyMaxNormal;
    case Criterion::kModifiedMohr: return Quantity::kSafetyModifiedMohr;
    case Criterion::kMohrCoulomb: return Quantity::kSafetyMohrCoulomb;
  }
  return Quantity::kWorking;
}

std::string Capitalised(std::string_view name) {
  std::string title(name);
  // toupper is undefined for negative values, which a plain char of a UTF-8 sequence can hold;
  // hence the cast to unsigned char first.
  if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  return title;
}

// Holds references to the caller's data and no copies, so a builder must not outlive the call that
// made it.
class CriteriaBuilder {
 public:
  CriteriaBuilder(const StressTensor& t, const WholeStressResults& r, const Material& m, const Verdict& v,
                  const std::array<std::string, 6>& typedComponents, const std::array<std::string, 8>& typedMaterial,
                  std::string_view sep)
      : t_(t),
        r_(r),
        m_(m),
        v_(v),
        sep_(sep),
        typedComponents_(typedComponents),
        typedMaterial_(typedMaterial),
        figures_(sep, "The failure criteria window", [&t](Quantity q) {
          // The factors and the plane angle are not stresses and give 0. Other quantities give the
          // largest magnitude among the six components: 80, −120 and 30 with the rest 0 give 120.
          switch (q) {
            case Quantity::kSafetyVonMises:
            case Quantity::kSafetyTresca:
            case Quantity::kSafetyDuctileCoulombMohr:
            case Quantity::kSafetyCoulombMohr:
            case Quantity::kSafetyMaxNormal:
            case Quantity::kSafetyModifiedMohr:
            case Quantity::kSafetyMohrCoulomb:
            case Quantity::kTensionFactor:
            case Quantity::kCompressionFactor:
            case Quantity::kCriticalPlane: return 0.0;
            default:
              return std::max({std::fabs(t.normalX), std::fabs(t.normalY), std::fabs(t.normalZ),
                               std::fabs(t.shearXY), std::fabs(t.shearYZ), std::fabs(t.shearZX)});
          }
        }) {}

  Solution Build() {
    Solution s;
    s.title = "Failure criteria";
    s.decimalSeparator = std::string(sep_);
    // Values, names and typed texts are matched by index alone, so this order must stay that of
    // typedComponents.
    const double components[] = {t_.normalX, t_.normalY, t_.normalZ, t_.shearXY, t_.shearYZ, t_.shearZX};
    const char* const names[] = {"sx", "sy", "sz", "txy", "tyz", "tzx"};
    std::vector<std::pair<Expr, Expr>> given;
    for (int i = 0; i < 6; ++i) given.push_back({S(names[i]), TypedNumber(typedComponents_[i], components[i], sep_)});
    // The index doubles as the field number passed to Strength and StrengthNumber, so each symbol
    // must stand at the position of its field constant. Pore pressure is left out because it is
    // listed under a test of its own.
    const char* const strengths[] = {"Sy", "Syt", "Syc", "Sut", "Suc", "c", "phi"};
    // What is tested is whether a strength is present, not whether it differs from zero: a
    // strength entered as 0 still appears among the givens, an empty one does not.
    for (int field = 0; field < 7; ++field)
      if (const auto value = Strength(field)) given.push_back({S(strengths[field]), StrengthNumber(field)});
    // MohrCoulomb uses the same test to drop u from its formula, so the givens and the formula
    // agree on whether there is a pore pressure.
    if (m_.porePressure != 0) given.push_back({S("u"), StrengthNumber(kPorePressureField)});
    s.given = GivenRow(given);
    std::vector<std::string> titles;
    // The callback starts from empty lists, so a repeated run replaces the titles of the run
    // before instead of adding to them.
    s.steps = figures_.Settle([this, &titles] {
      titles.clear();
      std::vector<SolutionStep> steps;
      steps.push_back(Principal());
      titles.push_back("Principal stresses");
      // A title is pushed beside each step, which keeps the two lists in the same order for the
      // pairing by index below.
      for (const Judgement& j : v_.judgements) {
        steps.push_back(Step(j));
        titles.push_back(Capitalised(CriterionName(j.criterion)));
      }
      steps.push_back(VerdictStep());
      titles.push_back("Verdict");
      return steps;
    });
    for (std::size_t i = 0; i < s.steps.size() && i < titles.size(); ++i) s.steps[i].title = titles[i];
    return s;
  }

 private:
  // The one place that ties a field number to a member of the material. An unknown field gives the
  // same empty result as a strength that was not entered.
  std::optional<double> Strength(int field) const {
    switch (field) {
      case kYieldField: return m_.yieldStrength;
      case kYieldTensionField: return m_.yieldTension;
      case kYieldCompressionField: return m_.yieldCompression;
      case kUltimateTensionField: return m_.ultimateTension;
      case kUltimateCompressionField: return m_.ultimateCompression;
      case kCohesionField: return m_.cohesion;
      case kFrictionAngleField: return m_.frictionAngle;
      case kPorePressureField: return m_.porePressure;
    }
    return std::nullopt;
  }
  // An absent strength would count as 0 here, so callers must know that the field is filled: Build
  // asks Strength first, and the criteria run only for a judgement that was made.
  Expr StrengthNumber(int field) const {
    return TypedNumber(typedMaterial_[static_cast<std::size_t>(field)], Strength(field).value_or(0), sep_);
  }
  // The number of one principal stress for use inside another formula; i runs from 0 to 2, largest
  // stress first, and is not checked. The overload without an argument builds the step that shows
  // these stresses.
  Expr Principal(int i) { return figures_.Of(kPrincipal[i], r_.principal[static_cast<std::size_t>(i)]); }
  // A factor's line: value as the window's box shows it.
  SolutionLine FactorLine(Expr lhs, Expr symbolic, const std::function<Expr()>& substituted, Quantity q, double value) {
    // The numeric side is a callable, and the callers' lambdas capture locals by reference, so it
    // must be run before the calling method returns.
    return figures_.Line(std::move(lhs), std::move(symbolic), substituted, q, q, value, SafetyFactorText(value, sep_));
  }

  // The symbolic and numeric sides are left empty because the principal stresses arrive already
  // worked out: each line has only a symbol and its value.
  SolutionStep Principal() {
    SolutionStep step;
    const char* const names[] = {"s1", "s2", "s3"};
    for (int i = 0; i < 3; ++i)
      step.lines.push_back(figures_.Line(S(names[i]), {}, {}, kPrincipal[i], kPrincipal[i],
                                         r_.principal[static_cast<std::size_t>(i)],
                                         WholeStateFigureText(r_.principal[static_cast<std::size_t>(i)], sep_)));
    step.notes.push_back(Sentence("The principal stresses of the whole state, largest first ({s1} \u2265 {s2} \u2265 "
                                  "{s3}), as the 3D window works them out; a plane state's third is 0. Each "
                                  "criterion judges them, tension positive; a factor of safety is the scale by "
                                  "which they can all grow before the state reaches the criterion's envelope."));
    return step;
  }

  SolutionStep Step(const Judgement& j) {
    SolutionStep step;
    // Leaving here keeps the formulas away from strengths that a refused judgement may lack.
    // MaxNormal dereferences its optional strengths without a check and relies on this.
    if (!j.Judged()) {
      step.notes.push_back(Row({Words(Capitalised(j.refusal) + ": no factor.")}));
      return step;
    }
    switch (j.criterion) {
      case Criterion::kVonMises: VonMises(j, step); break;
      case Criterion::kTresca: Tresca(j, step); break;
      // One method serves both forms, since they differ only in which pair of strengths
      // StrengthsOf picks.
      case Criterion::kDuctileCoulombMohr:
      case Criterion::kBrittleCoulombMohr: CoulombMohr(j, step); break;
      case Criterion::kMaxNormal: MaxNormal(j, step); break;
      case Criterion::kModifiedMohr: ModifiedMohr(j, step); break;
      case Criterion::kMohrCoulomb: MohrCoulomb(j, step); break;
    }
    // Added after the criterion's own notes. In Tresca, for instance, s1 = s3 makes the
    // denominator zero, so no finite factor exists.
    if (std::isinf(j.factor))
      step.notes.push_back(Sentence("No growth of this load reaches the envelope: the factor is infinite."));
    return step;
  }

  // The equivalent stress comes first because the factor's line divides by it. With principal
  // stresses 100, 0 and −50 the squared differences are 10000, 2500 and 22500; half their sum is
  // 17500 and its root about 132.3. A yield strength of 250 then gives a factor of about 1.89.
  void VonMises(const Judgement& j, SolutionStep& step) {
    // Both the symbolic and the numeric side go through this lambda, so the two cannot drift apart
    // in shape.
    const auto distortion = [](Expr a, Expr b, Expr c) {
      return Over(Sum({Squared(Minus(a, b)), Squared(Minus(b, c)), Squared(Minus(c, a))}, {Op::kPlus, Op::kPlus}),
                  Whole(2));
    };
    // Built directly because SymbolNamed has no name for it, which also means Sentence markup
    // cannot refer to it.
    const Expr vm = Symbol(Letter::kSigma, "vM");
    step.lines.push_back(figures_.Line(vm, Root(distortion(S("s1"), S("s2"), S("s3"))),
                                       [&] { return Root(distortion(Principal(0), Principal(1), Principal(2))); },
                                       Quantity::kVonMises, Quantity::kVonMises, r_.vonMises,
                                       WholeStateFigureText(r_.vonMises, sep_)));
    step.lines.push_back(FactorLine(S("n"), Over(S("Sy"), vm),
                                    [&] { return Over(StrengthNumber(kYieldField), figures_.Of(Quantity::kVonMises, r_.vonMises)); },
                                    Quantity::kSafetyVonMises, j.factor));
    step.notes.push_back(Sentence("Distortion energy: the material yields when the von Mises stress reaches {Sy}, "
                                  "the yield strength in a tension test."));
  }

  // The halves on both sides of the shear condition cancel, leaving Sy over s1 − s3. For 100 and
  // −50 with a yield strength of 250 that is 250 / 150, about 1.67; the middle principal stress
  // plays no part.
  void Tresca(const Judgement& j, SolutionStep& step) {
    step.lines.push_back(FactorLine(S("n"), Over(S("Sy"), Minus(S("s1"), S("s3"))),
                                    [&] { return Over(StrengthNumber(kYieldField), Minus(Principal(0), Principal(2))); },
                                    Quantity::kSafetyTresca, j.factor));
    step.notes.push_back(Sentence("Maximum shear: the material yields when the greatest shear, half of {s1} \u2212 "
                                  "{s3} (the third principal stress counted), reaches half of {Sy}."));
  }

  // The tension and compression strengths' symbols and numbers of a
  // Coulomb–Mohr form: the yield strengths of a ductile material, the
  // ultimate ones of a brittle one.
  struct Strengths {
    Expr tension, compression;
    // Field numbers for StrengthNumber, kept beside the symbols so that a formula's letters and
    // its numbers come from the same choice.
    int tensionField, compressionField;
  };
  // Only the ductile form is singled out; the fallback serves the brittle form and modified Mohr
  // alike.
  Strengths StrengthsOf(Criterion c) const {
    if (c == Criterion::kDuctileCoulombMohr) return {S("Syt"), S("Syc"), kYieldTensionField, kYieldCompressionField};
    return {S("Sut"), S("Suc"), kUltimateTensionField, kUltimateCompressionField};
  }

  // The same-sign regions Coulomb–Mohr and modified Mohr share.
  bool SameSign(const Judgement& j, const Strengths& st, SolutionStep& step) {
    // A true result means the note and the factor's line are already in the step and the caller
    // must stop; false leaves the step untouched.
    const Quantity q = FactorQuantity(j.criterion);
    // The stresses are sorted largest first, so the last one being at least 0 settles the sign of
    // the other two. A plane state in pure tension, with its third stress 0, lands here: 80, 30
    // and 0 with a tensile strength of 200 give 2.5.
    if (r_.principal[2] >= 0) {
      step.notes.push_back(Sentence("{s3} \u2265 0: every principal stress a tension, so the tensile strength alone "
                                    "judges {s1}."));
      step.lines.push_back(FactorLine(S("n"), Over(st.tension, S("s1")),
                                      [&] { return Over(StrengthNumber(st.tensionField), Principal(0)); }, q, j.factor));
      return true;
    }
    // The test above has already ruled out s3 ≥ 0, so the negated s3 is a positive divisor. For 0,
    // −20 and −150 with a compressive strength of 600 the factor is 4.
    if (r_.principal[0] <= 0) {
      step.notes.push_back(Sentence("{s1} \u2264 0: every principal stress a compression, so the compressive "
                                    "strength alone judges {s3}."));
      step.lines.push_back(FactorLine(S("n"), Over(st.compression, Negated(S("s3"))),
                                      [&] { return Over(StrengthNumber(st.compressionField), Negated(Principal(2))); },
                                      q, j.factor));
      return true;
    }
    return false;
  }

  // The compressive strength is a positive magnitude and s3 is negative here, so the minus sign
  // adds the two shares. With s1 = 60, s3 = −90 and strengths 200 and 600 they are 0.3 and 0.15,
  // and the factor is 1 / 0.45, about 2.22.
  void CoulombMohr(const Judgement& j, SolutionStep& step) {
    const Strengths st = StrengthsOf(j.criterion);
    if (SameSign(j, st, step)) return;
    step.notes.push_back(Sentence("{s1} > 0 > {s3}: the state lies between the circles of the tension and the "
                                  "compression test, under the straight line that touches both."));
    const Expr one = Whole(1);
    step.lines.push_back(FactorLine(
        S("n"), Over(one, Minus(Over(S("s1"), st.tension), Over(S("s3"), st.compression))),
        [&] {
          return Over(Whole(1), Minus(Over(Principal(0), StrengthNumber(st.tensionField)),
                                      Over(Principal(2), StrengthNumber(st.compressionField))));
        },
        FactorQuantity(j.criterion), j.factor));
  }

  void ModifiedMohr(const Judgement& j, SolutionStep& step) {
    const Strengths st = StrengthsOf(j.criterion);
    if (SameSign(j, st, step)) return;
    // On the boundary −s3 = s1 both formulas reduce to Sut / s1, so the factor does not jump from
    // one region to the next and either branch could take the equality.
    if (-r_.principal[2] <= r_.principal[0]) {
      step.notes.push_back(Sentence("{s1} > 0 > {s3} with \u2212{s3} \u2264 {s1}: the tension governs, as the "
                                    "maximum normal stress has it."));
      step.lines.push_back(FactorLine(S("n"), Over(st.tension, S("s1")),
                                      [&] { return Over(StrengthNumber(st.tensionField), Principal(0)); },
                                      Quantity::kSafetyModifiedMohr, j.factor));
      return;
    }
    step.notes.push_back(Sentence("{s1} > 0 > {s3} with \u2212{s3} > {s1}: beyond the point ({Sut}, \u2212{Sut}), on "
                                  "the line to (0, \u2212{Suc})."));
    // With s1 = 60, s3 = −90, Sut = 200 and Suc = 600 the first term is 400 · 60 / 120000 = 0.2
    // and the second adds 0.15, so the factor is about 2.86, against 2.22 by Coulomb–Mohr for the
    // same state.
    step.lines.push_back(FactorLine(
        S("n"),
        Over(Whole(1), Minus(Over(Times(Minus(S("Suc"), S("Sut")), S("s1")), Times(S("Suc"), S("Sut"))),
                             Over(S("s3"), S("Suc")))),
        [&] {
          const Expr sut = StrengthNumber(kUltimateTensionField), suc = StrengthNumber(kUltimateCompressionField);
          return Over(Whole(1), Minus(Over(Times(Minus(suc, sut), Principal(0)), Times(suc, sut)),
                                      Over(Principal(2), suc)));
        },
        Quantity::kSafetyModifiedMohr, j.factor));
  }

  // Shows the candidate factor of each loaded side, then the governing one from the judgement.
  // With s1 = 60, s3 = −90 and strengths 200 and 600 the candidates are about 3.33 and 6.67, and
  // the lesser governs. An unloaded state has neither candidate line.
  void MaxNormal(const Judgement& j, SolutionStep& step) {
    const double s1 = r_.principal[0], s3 = r_.principal[2];
    // The strict sign tests keep a zero out of the divisor and a side that carries no load out of
    // the step.
    if (s1 > 0) {
      const double pull = *m_.ultimateTension / s1;
      step.lines.push_back(FactorLine(Symbol(Letter::kN, "t"), Over(S("Sut"), S("s1")),
                                      [&] { return Over(StrengthNumber(kUltimateTensionField), Principal(0)); },
                                      Quantity::kTensionFactor, pull));
    }
    if (s3 < 0) {
      const double push = *m_.ultimateCompression / -s3;
      step.lines.push_back(FactorLine(Symbol(Letter::kN, "c"), Over(S("Suc"), Negated(S("s3"))),
                                      [&] { return Over(StrengthNumber(kUltimateCompressionField), Negated(Principal(2))); },
                                      Quantity::kCompressionFactor, push));
    }
    // No formula on this line: the value repeats one of the candidates above, or stands alone when
    // there are none.
    step.lines.push_back(FactorLine(S("n"), {}, {}, Quantity::kSafetyMaxNormal, j.factor));
    step.notes.push_back(Sentence("Each principal stress against the strength on its side: the lesser factor "
                                  "governs."));
  }

  void MohrCoulomb(const Judgement& j, SolutionStep& step) {
    // Halving before adding keeps the sum of two very large stresses from overflowing. For 60 and
    // −90 the centre is −15 and the radius 75.
    const double centre = r_.principal[0] / 2 + r_.principal[2] / 2, radius = r_.principal[0] / 2 - r_.principal[2] / 2;
    const auto phi = [&] { return Degrees(StrengthNumber(kFrictionAngleField)); };
    step.lines.push_back(figures_.Line(S("savg"), Over(Plus(S("s1"), S("s3")), Whole(2)),
                                       [&] { return Over(Plus(Principal(0), Principal(2)), Whole(2)); },
                                       Quantity::kEffectiveCentre, Quantity::kEffectiveCentre, centre,
                                       WholeStateFigureText(centre, sep_)));
    step.lines.push_back(figures_.Line(S("R"), Over(Minus(S("s1"), S("s3")), Whole(2)),
                                       [&] { return Over(Minus(Principal(0), Principal(2)), Whole(2)); },
                                       Quantity::kCircleRadius, Quantity::kCircleRadius, radius,
                                       WholeStateFigureText(radius, sep_)));
    const bool pore = m_.porePressure != 0;
    // Without pore pressure the second term is left out altogether rather than shown as zero. The
    // angle is copied into the cosine first and moved into the sine last; the other way round
    // would leave the cosine an emptied expression.
    const auto strength = [&](Expr c, Expr u, Expr angle) {
      Expr cohesion = Times(std::move(c), Function("cos", {angle}));
      if (!pore) return cohesion;
      return Minus(std::move(cohesion), Times(std::move(u), Function("sin", {std::move(angle)})));
    };
    // The denominator, R + savg sin φ. With c = 100, φ = 30°, centre −15 and radius 75 the factor
    // is 86.6 / 67.5, about 1.28; a pore pressure of 20 takes 10 off the numerator and brings it
    // to about 1.13.
    const auto growth = [&](Expr r, Expr p, Expr angle) { return Plus(std::move(r), Times(std::move(p), Function("sin", {std::move(angle)}))); };
    // This is the touching condition solved for n. The pore pressure stands in the numerator
    // because it does not grow with the load, while the centre and radius do.
    step.lines.push_back(FactorLine(
        S("n"), Over(strength(S("c"), S("u"), S("phi")), growth(S("R"), S("savg"), S("phi"))),
        [&] {
          return Over(strength(StrengthNumber(kCohesionField), StrengthNumber(kPorePressureField), phi()),
                      growth(figures_.Of(Quantity::kCircleRadius, radius), figures_.Of(Quantity::kEffectiveCentre, centre), phi()));
        },
        Quantity::kSafetyMohrCoulomb, j.factor));
    // The wording must follow the same pore test as the formula, or the note would explain a term
    // that the line does not show.
    step.notes.push_back(Sentence(pore ? "The line {tau} = {c} \u2212 {s}\u2032 tan {phi} on the effective stresses, "
                                         "{s}\u2032 = {s} + {u} (tension positive; {u} a pressure): the circle of {s1} "
                                         "and {s3}, grown by {n}, touches it when its radius is its centre's distance "
                                         "from the line, {n} {R} = {c} cos {phi} \u2212 ({n} {savg} + {u}) sin {phi}."
                                       : "The line {tau} = {c} \u2212 {s} tan {phi}: the circle of {s1} and {s3}, grown by {n}, "
                                         "touches it when its radius is its centre's distance from the line, "
                                         "{n} {R} = {c} cos {phi} \u2212 {n} {savg} sin {phi}."));
    // The angle shown is the judgement's own; the formula only explains it. A friction angle of
    // 30° gives 45 + 15 = 60°.
    if (j.critical)
      step.lines.push_back(figures_.Line(Symbol(Letter::kTheta, "c"), Plus(Degrees(Whole(45)), Over(S("phi"), Whole(2))),
                                         [&] { return Plus(Degrees(Whole(45)), Over(phi(), Whole(2))); },
                                         Quantity::kCriticalPlane, Quantity::kCriticalPlane, j.critical->planeAngle,
                                         FormatFloat(kResultPattern, j.critical->planeAngle, sep_), "\u00B0"));
    if (j.critical)
      step.notes.push_back(Sentence("The critical plane, where the circle touches the line, stands at that angle from the "
                                    "major principal plane (the plane of the most compressive stress)."));
    // The numerator c cos φ − u sin φ is used up before any load acts: with c = 10 and φ = 30°
    // that happens once u reaches about 17.3.
    if (j.factor == 0)
      step.notes.push_back(Sentence("The pore pressure alone pushes the unloaded state past the line's apex: it fails "
                                    "with no load at all."));
  }

  SolutionStep VerdictStep() {
    SolutionStep step;
    step.notes.push_back(Row({Words(VerdictText(v_, sep_))}));
    return step;
  }

  // The references and the separator's view point into the arguments of CriteriaSolution.
  const StressTensor& t_;
  const WholeStressResults& r_;
  const Material& m_;
  const Verdict& v_;
  std::string_view sep_;
  const std::array<std::string, 6>& typedComponents_;
  const std::array<std::string, 8>& typedMaterial_;
  // One object serves all the steps, so a value shown in one line and used again in a later one
  // goes through the same place.
  Figures figures_;
};

}  // namespace

// The builder is a temporary that lives to the end of this expression, while the solution is
// returned by value with its own copy of the separator.
Solution CriteriaSolution(const StressTensor& tensor, const WholeStressResults& results, const Material& material,
                          const Verdict& verdict, const std::array<std::string, 6>& typedComponents,
                          const std::array<std::string, 8>& typedMaterial, std::string_view decimalSeparator) {
  return CriteriaBuilder(tensor, results, material, verdict, typedComponents, typedMaterial, decimalSeparator).Build();
}

}  // namespace tq::analysis
