#include "analysis/solution/WholeStateSolution.h"

#include <cmath>

#include "analysis/solution/SolutionNumbers.h"
#include "analysis/text/WholeStateTexts.h"

namespace tq::analysis {

using namespace formula;

namespace {

Expr S(const char* name) { return *SymbolNamed(name); }

class WholeStateBuilder {
 public:
  WholeStateBuilder(const StressTensor& t, const WholeStressResults& r, std::optional<double> yield,
                    const std::array<std::string, 7>& typed, std::string_view sep)
      : t_(t), r_(r), yield_(yield), sep_(sep), texts_(WholeStateTexts(r, yield, sep)) {
    const double values[] = {t.normalX, t.normalY, t.normalZ, t.shearXY, t.shearYZ, t.shearZX};
    for (int i = 0; i < 6; ++i) n_[i] = TypedNumber(typed[i], values[i], sep);
    if (yield) yieldNumber_ = TypedNumber(typed[6], *yield, sep);
  }

  Solution Build() const {
    Solution s;
    s.title = "3D stress state";
    s.decimalSeparator = std::string(sep_);
    std::vector<std::pair<Expr, Expr>> given = {{S("sx"), n_[0]},  {S("sy"), n_[1]},  {S("sz"), n_[2]},
                                                {S("txy"), n_[3]}, {S("tyz"), n_[4]}, {S("tzx"), n_[5]}};
    if (yield_) given.push_back({S("Sy"), yieldNumber_});
    s.given = GivenRow(given);
    s.steps = {Invariants(), Characteristic(), Roots(), AbsMaxShear(), VonMises(), Tresca(), Octahedral()};
    if (yield_) s.steps.push_back(Safety());
    for (std::size_t i = 0; i < s.steps.size(); ++i) s.steps[i].title = kWholeStateStepTitles[i];
    return s;
  }

 private:
  enum { kX, kY, kZ, kXY, kYZ, kZX };

  Expr Carried(double v, int decimals) const { return CarriedNumber(v, decimals, sep_); }
  SolutionLine Line(Expr lhs, Expr symbolic, const Substitution& substituted, std::string value,
                    Quantity q) const {
    return WorkedLine(std::move(lhs), std::move(symbolic), substituted, std::move(value), {}, q, sep_);
  }

  // The components in symbols or numbers, in the tensor's order.
  std::array<Expr, 6> Symbols() const { return {S("sx"), S("sy"), S("sz"), S("txy"), S("tyz"), S("tzx")}; }

  static Expr I1(const std::array<Expr, 6>& c) { return Sum({c[kX], c[kY], c[kZ]}, {Op::kPlus, Op::kPlus}); }

  static Expr I2(const std::array<Expr, 6>& c) {
    return Sum({Times(c[kX], c[kY]), Times(c[kY], c[kZ]), Times(c[kZ], c[kX]), Squared(c[kXY]), Squared(c[kYZ]),
                Squared(c[kZX])},
               {Op::kPlus, Op::kPlus, Op::kMinus, Op::kMinus, Op::kMinus});
  }

  // The determinant of the stress matrix, written out.
  static Expr I3(const std::array<Expr, 6>& c) {
    return Sum({Times(Times(c[kX], c[kY]), c[kZ]), Times(Times(Times(Whole(2), c[kXY]), c[kYZ]), c[kZX]),
                Times(c[kX], Squared(c[kYZ])), Times(c[kY], Squared(c[kZX])), Times(c[kZ], Squared(c[kXY]))},
               {Op::kPlus, Op::kMinus, Op::kMinus, Op::kMinus});
  }

  // (σx − σy)² + (σy − σz)² + (σz − σx)² + 6(τxy² + τyz² + τzx²)
  static Expr Distortion(const std::array<Expr, 6>& c) {
    return Sum({Squared(Minus(c[kX], c[kY])), Squared(Minus(c[kY], c[kZ])), Squared(Minus(c[kZ], c[kX])),
                Times(Whole(6), Sum({Squared(c[kXY]), Squared(c[kYZ]), Squared(c[kZX])}, {Op::kPlus, Op::kPlus}))},
               {Op::kPlus, Op::kPlus, Op::kPlus});
  }

  SolutionStep Invariants() const {
    SolutionStep step;
    const auto sym = Symbols();
    step.lines.push_back(Line(S("I1"), I1(sym), [&](int) { return I1(n_); }, texts_[kInvariant1Row], Quantity::kInvariant1));
    step.lines.push_back(Line(S("I2"), I2(sym), [&](int) { return I2(n_); }, texts_[kInvariant2Row], Quantity::kInvariant2));
    step.lines.push_back(Line(S("I3"), I3(sym), [&](int) { return I3(n_); }, texts_[kInvariant3Row], Quantity::kInvariant3));
    step.notes.push_back(Sentence("{I1}, {I2} and {I3} do not depend on the axes: turning the element leaves them as "
                                  "they are. {I3} is the determinant of the stress matrix."));
    return step;
  }

  static Expr Cubic(Expr i1, Expr i2, Expr i3) {
    return Sum({Power(S("s"), 3), Juxtaposed(std::move(i1), Squared(S("s"))), Juxtaposed(std::move(i2), S("s")),
                std::move(i3)},
               {Op::kMinus, Op::kPlus, Op::kMinus});
  }

  SolutionStep Characteristic() const {
    SolutionStep step;
    // The numbers as the previous step shows them: the roots that follow
    // solve it to the digits shown.
    const auto shown = [&](double v) { return ShownNumber(v, sep_); };
    step.lines.push_back({Cubic(S("I1"), S("I2"), S("I3")), {},
                          Cubic(shown(r_.invariant1), shown(r_.invariant2), shown(r_.invariant3)), "0", {},
                          Quantity::kWorking});
    step.notes.push_back(Sentence("A principal stress {s} is a normal stress on a plane that carries no shear: "
                                  "the stress matrix less {s} on its diagonal has no inverse there, and its "
                                  "determinant written out is this cubic."));
    return step;
  }

  SolutionStep Roots() const {
    SolutionStep step;
    const Quantity q[] = {Quantity::kPrincipal1, Quantity::kPrincipal2, Quantity::kPrincipal3};
    const char* names[] = {"s1", "s2", "s3"};
    for (int i = 0; i < 3; ++i) step.lines.push_back({S(names[i]), {}, {}, texts_[kSigma1Row + i], {}, q[i]});
    const auto sum = [](Expr a, Expr b, Expr c) { return Sum({std::move(a), std::move(b), std::move(c)}, {Op::kPlus, Op::kPlus}); };
    step.lines.push_back(Line(sum(S("s1"), S("s2"), S("s3")), S("I1"),
                              [&](int decimals) {
                                return sum(Carried(r_.principal[0], decimals), Carried(r_.principal[1], decimals),
                                           Carried(r_.principal[2], decimals));
                              },
                              texts_[kInvariant1Row], Quantity::kWorking));
    step.notes.push_back(Sentence("The three roots of the cubic, largest first ({s1} \u2265 {s2} \u2265 {s3}), found "
                                  "as the eigenvalues of the stress matrix. Their sum is {I1}, a check."));
    if (t_.shearYZ == 0.0 && t_.shearZX == 0.0)
      step.notes.push_back(Sentence("{tyz} = {tzx} = 0: {sz} is a root itself, and the other two are those of "
                                    "Mohr's circle of the X\u2013Y plane, {savg} \u00B1 R."));
    step.mark = {CirclePart::kThreePrincipalPoints};
    return step;
  }

  SolutionStep AbsMaxShear() const {
    SolutionStep step;
    step.lines.push_back(Line(S("tmax"), Over(Minus(S("s1"), S("s3")), Whole(2)),
                              [&](int decimals) { return Over(Minus(Carried(r_.principal[0], decimals), Carried(r_.principal[2], decimals)), Whole(2)); },
                              texts_[kAbsMaxShearRow], Quantity::kAbsMaxShear));
    step.notes.push_back(Sentence("The radius of the largest of the three Mohr's circles, the one through {s1} and "
                                  "{s3}. In a plane state it is larger than the in-plane maximum shear whenever "
                                  "{sz} lies outside the in-plane pair."));
    step.mark = {CirclePart::kAbsMaxShearPoint};
    return step;
  }

  SolutionStep VonMises() const {
    SolutionStep step;
    step.lines.push_back(Line(Symbol(Letter::kSigma, "vM"), Root(Over(Distortion(Symbols()), Whole(2))),
                              [&](int) { return Root(Over(Distortion(n_), Whole(2))); }, texts_[kVonMisesRow],
                              Quantity::kVonMises));
    step.notes.push_back(Sentence("Worked from the components, not the principal stresses, so that a small "
                                  "difference on a large stress keeps its digits; a hydrostatic stress gives 0."));
    return step;
  }

  SolutionStep Tresca() const {
    SolutionStep step;
    step.lines.push_back(Line(Symbol(Letter::kSigma, "Tresca"), Minus(S("s1"), S("s3")),
                              [&](int decimals) { return Minus(Carried(r_.principal[0], decimals), Carried(r_.principal[2], decimals)); },
                              texts_[kTrescaRow], Quantity::kTresca));
    step.notes.push_back(Sentence("Twice the absolute maximum shear: the diameter of the largest circle."));
    step.mark = {CirclePart::kAbsMaxShearPoint};
    return step;
  }

  SolutionStep Octahedral() const {
    SolutionStep step;
    step.lines.push_back(Line(Symbol(Letter::kTau, "oct"), Over(Root(Distortion(Symbols())), Whole(3)),
                              [&](int) { return Over(Root(Distortion(n_)), Whole(3)); }, texts_[kOctahedralRow],
                              Quantity::kOctahedralShear));
    step.notes.push_back(Sentence("The shear on the planes equally inclined to the three principal directions; "
                                  "\u221A2 / 3 of the von Mises stress."));
    return step;
  }

  SolutionStep Safety() const {
    SolutionStep step;
    const SafetyFactors f = FactorsOfSafety(r_, *yield_);
    step.lines.push_back(Line(Symbol(Letter::kN, "vM"), Over(S("Sy"), Symbol(Letter::kSigma, "vM")),
                              [&](int decimals) { return Over(yieldNumber_, Carried(r_.vonMises, decimals)); },
                              texts_[kSafetyVonMisesRow], Quantity::kSafetyVonMises));
    step.lines.push_back(Line(Symbol(Letter::kN, "Tresca"), Over(S("Sy"), Symbol(Letter::kSigma, "Tresca")),
                              [&](int decimals) { return Over(yieldNumber_, Carried(r_.tresca, decimals)); },
                              texts_[kSafetyTrescaRow], Quantity::kSafetyTresca));
    step.notes.push_back(Sentence("The yield strength over the equivalent stress: above 1 the material stays "
                                  "elastic by that criterion. Von Mises is never below Tresca's factor."));
    if (std::isinf(f.vonMises) || std::isinf(f.tresca))
      step.notes.push_back(Sentence("With no equivalent stress (none at all, or a hydrostatic one) nothing yields: "
                                    "the factor is infinite."));
    return step;
  }

  const StressTensor& t_;
  const WholeStressResults& r_;
  std::optional<double> yield_;
  std::string_view sep_;
  // The window's texts of the results: each line's value, digit for digit.
  std::array<std::string, kWholeStateRowCount> texts_;
  std::array<Expr, 6> n_;
  Expr yieldNumber_;
};

}  // namespace

Solution WholeStateSolution(const StressTensor& tensor, const WholeStressResults& results,
                            std::optional<double> yieldStrength, const std::array<std::string, 7>& typed,
                            std::string_view decimalSeparator) {
  return WholeStateBuilder(tensor, results, yieldStrength, typed, decimalSeparator).Build();
}

}  // namespace tq::analysis
