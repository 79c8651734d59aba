/*
 * Builds the worked solution of a 3D stress state by pairing each formula in symbols with the same
 * formula in numbers and with the window's text of the result. The stresses come in already worked
 * out; only the factors of safety are asked for here. Build hands Figures a function that makes
 * all the steps, and Settle may run it again with more digits, so a step method must give the same
 * steps whenever it is called. Results used by a later step go through Carried, which keeps one
 * text for each. Titles are set last, by position, so the order of the steps must match the title
 * table.
 */
#include "analysis/solution/WholeStateSolution.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/solution/SolutionNumbers.h"
#include "analysis/text/WholeStateTexts.h"

namespace tq::analysis {

using namespace formula;

namespace {

// The result of the lookup is dereferenced unchecked, so name has to be one that SymbolNamed
// knows.
Expr S(const char* name) { return *SymbolNamed(name); }

class WholeStateBuilder {
 public:
  // The scale function captures the caller's tensor and results by reference, so both must outlive
  // the builder. It tells Figures how large the terms behind a figure are, and so when a tiny
  // value is only what rounding left of a zero.
  WholeStateBuilder(const StressTensor& t, const WholeStressResults& r, std::optional<double> yield,
                    const std::array<std::string, 7>& typed, std::string_view sep)
      : t_(t),
        r_(r),
        yield_(yield),
        sep_(sep),
        texts_(WholeStateTexts(r, yield, sep)),
        figures_(sep, "The 3D window", [&t, &r](Quantity q) {
          const double stress = std::max({std::fabs(t.normalX), std::fabs(t.normalY), std::fabs(t.normalZ),
                                          std::fabs(t.shearXY), std::fabs(t.shearYZ), std::fabs(t.shearZX)});
          switch (q) {  // each invariant is of its own power of the stresses
            // The sizes are added without their signs, because the invariant itself can cancel:
            // principal stresses of 100, 0 and −100 sum to 0, but the scale is 200.
            case Quantity::kInvariant1: return std::fabs(r.principal[0]) + std::fabs(r.principal[1]) + std::fabs(r.principal[2]);
            // Three products of two normal stresses, each at most the square of the largest
            // component: 30000 for a largest component of 100.
            case Quantity::kInvariant2: return 3.0 * stress * stress;
            // The determinant has six products of three components, hence 6,000,000 for a largest
            // component of 100.
            case Quantity::kInvariant3: return 6.0 * stress * stress * stress;
            // A factor is a ratio, which the size of the stresses says nothing about. With a scale
            // of 0, no factor other than zero itself counts as a rounding remnant.
            case Quantity::kSafetyVonMises:
            case Quantity::kSafetyTresca: return 0.0;
            default: return stress;
          }
        }) {
    // This order has to be that of typed and of the index enum below; the yield strength is the
    // seventh text, and its number stays empty when none is given.
    const double values[] = {t.normalX, t.normalY, t.normalZ, t.shearXY, t.shearYZ, t.shearZX};
    for (int i = 0; i < 6; ++i) n_[i] = TypedNumber(typed[i], values[i], sep);
    if (yield) yieldNumber_ = TypedNumber(typed[6], *yield, sep);
  }

  Solution Build() {
    Solution s;
    s.title = "3D stress state";
    s.decimalSeparator = std::string(sep_);
    std::vector<std::pair<Expr, Expr>> given = {{S("sx"), n_[0]},  {S("sy"), n_[1]},  {S("sz"), n_[2]},
                                                {S("txy"), n_[3]}, {S("tyz"), n_[4]}, {S("tzx"), n_[5]}};
    if (yield_) given.push_back({S("Sy"), yieldNumber_});
    s.given = GivenRow(given);
    s.steps = figures_.Settle([this] {
      std::vector<SolutionStep> steps;  // moved in: a list initializer would copy every formula
      // A step comes after those whose figures it carries: the cubic after the invariants, Tresca
      // after the roots, the safety factors after both equivalent stresses. A step added or moved
      // here needs the same change in kWholeStateStepTitles.
      for (SolutionStep (WholeStateBuilder::*step)() :
           {&WholeStateBuilder::Invariants, &WholeStateBuilder::Characteristic, &WholeStateBuilder::Roots,
            &WholeStateBuilder::AbsMaxShear, &WholeStateBuilder::VonMises, &WholeStateBuilder::Tresca,
            &WholeStateBuilder::Octahedral})
        steps.push_back((this->*step)());
      // Being last, this step can be left out without shifting the titles of the others.
      if (yield_) steps.push_back(Safety());
      return steps;
    });
    // Done once, after the passes have settled. There must be no more steps than titles, as the
    // index is not checked.
    for (std::size_t i = 0; i < s.steps.size(); ++i) s.steps[i].title = kWholeStateStepTitles[i];
    return s;
  }

 private:
  // Positions in both n_ and the array from Symbols, so one formula helper serves for either.
  enum { kX, kY, kZ, kXY, kYZ, kZX };
  static constexpr Quantity kPrincipal[] = {Quantity::kPrincipal1, Quantity::kPrincipal2, Quantity::kPrincipal3};

  // A figure worked out in an earlier step, as the steps write it.
  Expr Carried(Quantity q, double value) { return figures_.Of(q, value); }
  // A line whose value is the figure q of the window's row.
  SolutionLine Line(Expr lhs, Expr symbolic, const std::function<Expr()>& substituted, Quantity q, double value,
                    WholeStateRow row) {
    // The line works out the very figure whose text it shows, so q is passed as both quantity and
    // figure. The check in Roots needs the two to differ and calls Figures directly.
    return figures_.Line(std::move(lhs), std::move(symbolic), substituted, q, q, value, texts_[row]);
  }

  // The components in symbols or numbers, in the tensor's order.
  std::array<Expr, 6> Symbols() const { return {S("sx"), S("sy"), S("sz"), S("txy"), S("tyz"), S("tzx")}; }

  // Given Symbols() this writes the formula, given n_ the same formula in numbers, so the two
  // sides of a line cannot drift apart; I2, I3 and Distortion work likewise. Sum takes one
  // operator fewer than it has terms.
  static Expr I1(const std::array<Expr, 6>& c) { return Sum({c[kX], c[kY], c[kZ]}, {Op::kPlus, Op::kPlus}); }

  static Expr I2(const std::array<Expr, 6>& c) {
    return Sum({Times(c[kX], c[kY]), Times(c[kY], c[kZ]), Times(c[kZ], c[kX]), Squared(c[kXY]), Squared(c[kYZ]),
                Squared(c[kZX])},
               {Op::kPlus, Op::kPlus, Op::kMinus, Op::kMinus, Op::kMinus});
  }

  // The determinant of the stress matrix, written out.
  static Expr I3(const std::array<Expr, 6>& c) {
    // Each normal stress multiplies the square of the shear that does not name its axis: σx goes
    // with τyz, σy with τzx, σz with τxy. Pairing them otherwise would no longer give the
    // determinant.
    return Sum({Times(Times(c[kX], c[kY]), c[kZ]), Times(Times(Times(Whole(2), c[kXY]), c[kYZ]), c[kZX]),
                Times(c[kX], Squared(c[kYZ])), Times(c[kY], Squared(c[kZX])), Times(c[kZ], Squared(c[kXY]))},
               {Op::kPlus, Op::kMinus, Op::kMinus, Op::kMinus});
  }

  // (σx − σy)² + (σy − σz)² + (σz − σx)² + 6(τxy² + τyz² + τzx²)
  static Expr Distortion(const std::array<Expr, 6>& c) {
    // For σx = 100, σy = 50, σz = 0, τxy = 30 and no other shear: 2500 + 2500 + 10000 + 6 · 900 =
    // 20400. Von Mises and the octahedral shear both start from this sum.
    return Sum({Squared(Minus(c[kX], c[kY])), Squared(Minus(c[kY], c[kZ])), Squared(Minus(c[kZ], c[kX])),
                Times(Whole(6), Sum({Squared(c[kXY]), Squared(c[kYZ]), Squared(c[kZX])}, {Op::kPlus, Op::kPlus}))},
               {Op::kPlus, Op::kPlus, Op::kPlus});
  }

  // With stresses 100, 50, 0 and τxy = 30, I1 = 150, I2 = 5000 − 900 = 4100 and I3 = 0. All three
  // lines substitute the inputs alone, so none depends on the digits of an earlier figure.
  SolutionStep Invariants() {
    SolutionStep step;
    const auto sym = Symbols();
    step.lines.push_back(Line(S("I1"), I1(sym), [&] { return I1(n_); }, Quantity::kInvariant1, r_.invariant1, kInvariant1Row));
    step.lines.push_back(Line(S("I2"), I2(sym), [&] { return I2(n_); }, Quantity::kInvariant2, r_.invariant2, kInvariant2Row));
    step.lines.push_back(Line(S("I3"), I3(sym), [&] { return I3(n_); }, Quantity::kInvariant3, r_.invariant3, kInvariant3Row));
    step.notes.push_back(Sentence("{I1}, {I2} and {I3} do not depend on the axes: turning the element leaves them as "
                                  "they are. {I3} is the determinant of the stress matrix."));
    return step;
  }

  // σ³ − I1σ² + I2σ − I3, with the alternating signs fixed here; the invariants are passed with
  // their own signs. The example above gives σ³ − 150σ² + 4100σ − 0.
  static Expr Cubic(Expr i1, Expr i2, Expr i3) {
    return Sum({Power(S("s"), 3), Juxtaposed(std::move(i1), Squared(S("s"))), Juxtaposed(std::move(i2), S("s")),
                std::move(i3)},
               {Op::kMinus, Op::kPlus, Op::kMinus});
  }

  // This line is put together without Figures::Line, because its value is the 0 on the right of an
  // equation and not a result with digits to settle. It has no symbolic part: the cubic in symbols
  // is the left side itself.
  SolutionStep Characteristic() {
    SolutionStep step;
    // The invariants as the previous step shows them: the roots that follow
    // solve it to the digits shown.
    step.lines.push_back({Cubic(S("I1"), S("I2"), S("I3")), {},
                          Cubic(Carried(Quantity::kInvariant1, r_.invariant1), Carried(Quantity::kInvariant2, r_.invariant2),
                                Carried(Quantity::kInvariant3, r_.invariant3)),
                          "0", {}, Quantity::kWorking});
    step.notes.push_back(Sentence("A principal stress {s} is a normal stress on a plane that carries no shear: "
                                  "the stress matrix less {s} on its diagonal has no inverse there, and its "
                                  "determinant written out is this cubic."));
    return step;
  }

  Expr Principal(int i) { return Carried(kPrincipal[i], r_.principal[i]); }

  SolutionStep Roots() {
    SolutionStep step;
    const char* names[] = {"s1", "s2", "s3"};
    // The root lines have neither formula nor substitution, just the symbol and its value. The
    // cast needs the three sigma rows to follow one another in WholeStateRow, in the order of
    // r_.principal.
    for (int i = 0; i < 3; ++i)
      step.lines.push_back(Line(S(names[i]), {}, {}, kPrincipal[i], r_.principal[i], static_cast<WholeStateRow>(kSigma1Row + i)));
    // Writes the check in symbols and in numbers: 114.05 + 35.95 + 0 = 150 in the example. Its
    // quantity is kWorking but its figure is kInvariant1, so it shares the text of I1 without
    // passing for the line that works I1 out.
    const auto sum = [](Expr a, Expr b, Expr c) { return Sum({std::move(a), std::move(b), std::move(c)}, {Op::kPlus, Op::kPlus}); };
    // A check: its value is I1 as the first step shows it.
    step.lines.push_back(figures_.Line(sum(S("s1"), S("s2"), S("s3")), S("I1"),
                                       [&] { return sum(Principal(0), Principal(1), Principal(2)); }, Quantity::kWorking,
                                       Quantity::kInvariant1, r_.invariant1, texts_[kInvariant1Row]));
    step.notes.push_back(Sentence("The three roots of the cubic, largest first ({s1} \u2265 {s2} \u2265 {s3}), found "
                                  "as the eigenvalues of the stress matrix. Their sum is {I1}, a check."));
    // The test is for exact zeros, since any shear on the Z faces, however small, couples σz to
    // the other two. In the example σz = 0 is a root, and the others are 75 ± 39.05. σz can take
    // any of the three places in the order.
    if (t_.shearYZ == 0.0 && t_.shearZX == 0.0)
      step.notes.push_back(Sentence("{tyz} = {tzx} = 0: {sz} is a root itself, and the other two are those of "
                                    "Mohr's circle of the X\u2013Y plane, {savg} \u00B1 R."));
    step.mark = {CirclePart::kThreePrincipalPoints};
    return step;
  }

  // In the example (114.05 − 0) / 2 = 57.03, against 39.05 for the circle of the X–Y plane,
  // because σz = 0 lies below the pair 35.95 and 114.05.
  SolutionStep AbsMaxShear() {
    SolutionStep step;
    step.lines.push_back(Line(S("tmax"), Over(Minus(S("s1"), S("s3")), Whole(2)),
                              [&] { return Over(Minus(Principal(0), Principal(2)), Whole(2)); }, Quantity::kAbsMaxShear,
                              r_.absMaxShear, kAbsMaxShearRow));
    step.notes.push_back(Sentence("The radius of the largest of the three Mohr's circles, the one through {s1} and "
                                  "{s3}. In a plane state it is larger than the in-plane maximum shear whenever "
                                  "{sz} lies outside the in-plane pair."));
    step.mark = {CirclePart::kAbsMaxShearPoint};
    return step;
  }

  // Only inputs are substituted, so the digits chosen for the roots have no effect on this line.
  // The example gives √(20400 / 2) = 101.00.
  SolutionStep VonMises() {
    SolutionStep step;
    step.lines.push_back(Line(Symbol(Letter::kSigma, "vM"), Root(Over(Distortion(Symbols()), Whole(2))),
                              [&] { return Root(Over(Distortion(n_), Whole(2))); }, Quantity::kVonMises, r_.vonMises,
                              kVonMisesRow));
    step.notes.push_back(Sentence("Worked from the components, not the principal stresses, so that a small "
                                  "difference on a large stress keeps its digits; a hydrostatic stress gives 0."));
    return step;
  }

  // Substitutes the same two carried roots as the maximum shear instead of doubling that rounded
  // figure: 114.05 − 0 = 114.05. The mark is the same too, as that part of the circle shows the
  // diameter.
  SolutionStep Tresca() {
    SolutionStep step;
    step.lines.push_back(Line(Symbol(Letter::kSigma, "Tresca"), Minus(S("s1"), S("s3")),
                              [&] { return Minus(Principal(0), Principal(2)); }, Quantity::kTresca, r_.tresca, kTrescaRow));
    step.notes.push_back(Sentence("Twice the absolute maximum shear: the diameter of the largest circle."));
    step.mark = {CirclePart::kAbsMaxShearPoint};
    return step;
  }

  // Here the root is taken first and then divided by 3, unlike von Mises, where the division is
  // under the root: √20400 / 3 = 47.61.
  SolutionStep Octahedral() {
    SolutionStep step;
    step.lines.push_back(Line(Symbol(Letter::kTau, "oct"), Over(Root(Distortion(Symbols())), Whole(3)),
                              [&] { return Over(Root(Distortion(n_)), Whole(3)); }, Quantity::kOctahedralShear,
                              r_.octahedralShear, kOctahedralRow));
    step.notes.push_back(Sentence("The shear on the planes equally inclined to the three principal directions; "
                                  "\u221A2 / 3 of the von Mises stress."));
    return step;
  }

  // Needs a yield strength, as yield_ is dereferenced; Build calls it only when there is one. A
  // yield strength of 250 gives 250 / 101.00 = 2.48 by von Mises and 250 / 114.05 = 2.19 by Tresca
  // in the example.
  SolutionStep Safety() {
    SolutionStep step;
    const SafetyFactors f = FactorsOfSafety(r_, *yield_);
    step.lines.push_back(Line(Symbol(Letter::kN, "vM"), Over(S("Sy"), Symbol(Letter::kSigma, "vM")),
                              [&] { return Over(yieldNumber_, Carried(Quantity::kVonMises, r_.vonMises)); },
                              Quantity::kSafetyVonMises, f.vonMises, kSafetyVonMisesRow));
    step.lines.push_back(Line(Symbol(Letter::kN, "Tresca"), Over(S("Sy"), Symbol(Letter::kSigma, "Tresca")),
                              [&] { return Over(yieldNumber_, Carried(Quantity::kTresca, r_.tresca)); },
                              Quantity::kSafetyTresca, f.tresca, kSafetyTrescaRow));
    step.notes.push_back(Sentence("The yield strength over the equivalent stress: above 1 the material stays "
                                  "elastic by that criterion. Von Mises is never below Tresca's factor."));
    // An infinite factor has no digits to work out, so Figures::Line shows the window's text for
    // it unchecked, and this note gives the reason.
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
  // Keeps the digits settled so far from one pass to the next, so the steps of a single solution
  // must share this one object.
  Figures figures_;
  std::array<Expr, 6> n_;
  Expr yieldNumber_;
};

}  // namespace

Solution WholeStateSolution(const StressTensor& tensor, const WholeStressResults& results,
                            std::optional<double> yieldStrength, const std::array<std::string, 7>& typed,
                            std::string_view decimalSeparator) {
  // The builder lives for this one call, which is why it can hold references to the arguments. The
  // solution returned has its own copy of the separator.
  return WholeStateBuilder(tensor, results, yieldStrength, typed, decimalSeparator).Build();
}

}  // namespace tq::analysis
