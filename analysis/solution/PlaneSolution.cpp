/*
 * Writes out a worked plane-stress solution by Mohr's circle: the given values, then seven steps
 * of formula lines, explanatory notes and a mark for the part of the circle each step is about.
 * The numbers come ready-made from StressResults; the code arranges them as symbolic and
 * substituted formulas and picks the wording that fits the case. PlaneSolution makes a builder for
 * a single call, and Build runs the steps in order, since later steps quote figures that earlier
 * ones produce. The steps share one Figures object and one set of result texts, so a figure reads
 * the same wherever it appears. When the results say that every angle is principal, the circle is
 * a point and the steps replace arcs with words.
 */
#include "analysis/solution/PlaneSolution.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/solution/SolutionNumbers.h"
#include "analysis/text/ResultTexts.h"

namespace tq::analysis {

using namespace formula;

namespace {

// The name must be one that SymbolNamed knows, because the result is dereferenced directly. The
// caller gets its own Expr, which it can move into a formula.
Expr S(const char* name) { return *SymbolNamed(name); }

// The angle of X on the circle as drawn: (σx − σavg, −τxy) from the centre,
// counter-clockwise from the σ direction, in degrees.
double AngleOfX(const StressInputs& in, const StressResults& r) {
  // The shear is negated because X is plotted at −τxy with shear upward. For σx = 50, σy = −10,
  // τxy = 40 the average is 20, so X is at (30, −40) from the centre and the angle is −53.13°.
  return std::atan2(-in.shearXY, in.normalX - r.average) * 180.0 / kStressPi;
}

// Holds references to the inputs and results and a view of the separator, so all three must
// outlive the builder. Apart from figures_, no member changes after construction.
class PlaneBuilder {
 public:
  PlaneBuilder(const StressInputs& in, const StressResults& r,
               const std::array<std::string, kStressInputFieldCount>& typed, std::string_view sep)
      : in_(in),
        r_(r),
        sep_(sep),
        texts_(ResultTexts(r, sep)),
        figures_(sep, "The results panel", [&in](Quantity q) {
          // Gives Figures a magnitude for each quantity: 180 for the three angles, otherwise the
          // largest absolute stress among the inputs. With 50, −10 and 40 that is 50; with no load
          // at all it is 0.
          const bool angle = q == Quantity::kPrincipalAngle || q == Quantity::kDoublePrincipalAngle ||
                             q == Quantity::kMaxShearAngle;
          return angle ? 180.0 : std::max({std::fabs(in.normalX), std::fabs(in.normalY), std::fabs(in.shearXY)});
        }) {
    sx_ = TypedNumber(typed[kNormalXField], in.normalX, sep);
    sy_ = TypedNumber(typed[kNormalYField], in.normalY, sep);
    txy_ = TypedNumber(typed[kShearXYField], in.shearXY, sep);
    // Beyond the range of sine and cosine the analysis turns the element by
    // the angle's remainder of whole turns; the formulas show that remainder.
    typedTheta_ = TypedNumber(typed[kRotationAngleField], in.rotationAngle, sep);
    // Two versions of the angle are kept: typedTheta_ for the row of given values, theta_ for the
    // substituted formulas. They differ only for an angle beyond the trigonometric range.
    theta_ = RotationBeyondTrigRange(in.rotationAngle) ? ExactNumber(WithoutWholeTurns(in.rotationAngle), sep)
                                                       : typedTheta_;
    // The signed distance of X from the centre along the σ axis, 30 for σx = 50 and σy = −10. Its
    // sign decides which notes apply and whether 2θp needs a half-turn.
    d_ = in.normalX - r.average;
  }

  Solution Build() {
    Solution s;
    s.title = "Plane stress";
    // Copied into a string, because the builder only has a view of the caller's text and the
    // solution outlives the builder.
    s.decimalSeparator = std::string(sep_);
    s.given = GivenRow({{S("sx"), sx_}, {S("sy"), sy_}, {S("txy"), txy_}, {S("t"), Degrees(typedTheta_)}});
    // The callback builds all the steps afresh from the members and returns them, so running it
    // again starts from an empty list and adds no duplicates.
    s.steps = figures_.Settle([this] {
      std::vector<SolutionStep> steps;  // moved in: a list initializer would copy every formula
      steps.reserve(7);
      // The order matters twice: a step may quote only figures from the steps before it, and
      // titles are assigned by position afterwards. A new step needs its place both here and in
      // kPlaneStepTitles.
      for (SolutionStep (PlaneBuilder::*step)() : {&PlaneBuilder::Average, &PlaneBuilder::Radius, &PlaneBuilder::Principal,
                                                   &PlaneBuilder::PrincipalAngle, &PlaneBuilder::MaxShear,
                                                   &PlaneBuilder::MaxShearAngle, &PlaneBuilder::Rotated})
        steps.push_back((this->*step)());
      return steps;
    });
    for (std::size_t i = 0; i < s.steps.size(); ++i) s.steps[i].title = kPlaneStepTitles[i];
    return s;
  }

 private:
  // A line whose value is the figure q of the panel's row.
  SolutionLine Line(Expr lhs, Expr symbolic, const std::function<Expr()>& substituted, Quantity q, double value,
                    ResultRow row, std::string unit = {}) {
    // The same quantity fills both slots here. Steps where the two differ, as for R, or whose text
    // is not a panel row, as for 2θp, call figures_.Line directly. The substituted callbacks
    // capture locals of the step by reference, so they must not be called after the step has
    // returned.
    return figures_.Line(std::move(lhs), std::move(symbolic), substituted, q, q, value, texts_[row], std::move(unit));
  }

  // A figure worked out in an earlier step, as the steps write it.
  Expr Carried(Quantity q, double value) { return figures_.Of(q, value); }
  Expr CarriedAverage() { return Carried(Quantity::kAverage, r_.average); }
  // R is quoted under the max shear quantity, the one its own line is written with, so both read
  // as one figure.
  Expr CarriedRadius() { return Carried(Quantity::kMaxShear, r_.radius); }

  SolutionStep Average() {
    SolutionStep step;
    step.lines.push_back(Line(
        S("savg"), Over(Plus(S("sx"), S("sy")), Whole(2)), [&] { return Over(Plus(sx_, sy_), Whole(2)); },
        Quantity::kAverage, r_.average, kAverageRow));
    step.notes.push_back(Sentence("The centre of Mohr's circle, ({savg}, 0) on the {s} axis: halfway between "
                                  "the points X and Y."));
    step.mark = {CirclePart::kCentre};
    return step;
  }

  SolutionStep Radius() {
    SolutionStep step;
    // R is the panel's max shear: one figure, one text.
    step.lines.push_back(figures_.Line(
        S("R"), Root(Plus(Squared(Minus(S("sx"), S("savg"))), Squared(S("txy")))),
        [&] { return Root(Plus(Squared(Minus(sx_, CarriedAverage())), Squared(txy_))); }, Quantity::kRadius,
        Quantity::kMaxShear, r_.radius, texts_[kMaxShearRow]));
    step.notes.push_back(Sentence(
        "The circle is drawn with {s} to the right and shear upward: X at ({sx}, \u2212{txy}) and Y at ({sy}, {txy}). "
        "A positive {txy} on the X face turns the element counter-clockwise and is plotted downward. "
        "R is the distance from the centre to X."));
    if (r_.anyAngle) {
      // Separates the two ways to reach R = 0. Equal normal stresses without shear give it
      // exactly; σx = 1e-200 and σy = −1e-200 give squares of 1e-400, which a double can only hold
      // as 0.
      const bool plain = in_.normalX == in_.normalY && in_.shearXY == 0.0;
      step.notes.push_back(Sentence(plain ? "R = 0: the circle shrinks to the single point ({savg}, 0)."
                                          : "R = 0: the squares are below the smallest number the computer holds, "
                                            "so the circle shrinks to the single point ({savg}, 0)."));
    }
    step.mark = {CirclePart::kRadius};
    return step;
  }

  SolutionStep Principal() {
    SolutionStep step;
    step.lines.push_back(Line(
        S("s1"), Plus(S("savg"), S("R")), [&] { return Plus(CarriedAverage(), CarriedRadius()); },
        Quantity::kMaxNormal, r_.maxNormal, kMaxNormalRow));
    step.lines.push_back(Line(
        S("s2"), Minus(S("savg"), S("R")), [&] { return Minus(CarriedAverage(), CarriedRadius()); },
        Quantity::kMinNormal, r_.minNormal, kMinNormalRow));
    step.notes.push_back(Sentence("{s1} and {s2} are where the circle crosses the {s} axis: the planes that "
                                  "carry no shear. {s1} takes the plus sign before R and {s2} the minus sign, so "
                                  "{s1} is the larger, whatever the signs of the stresses."));
    // The R = 0 case has to come first. After it, zero shear means that X lies off the centre, so
    // the sign of d_ alone tells whether σx or σy is the larger principal stress.
    if (r_.anyAngle)
      step.notes.push_back(Sentence("With R = 0 both equal {savg}: every direction is a principal direction."));
    else if (in_.shearXY == 0.0)
      step.notes.push_back(Sentence(d_ > 0 ? "{txy} = 0: X already lies on the {s} axis, so {s1} = {sx} and {s2} = {sy}."
                                           : "{txy} = 0: X already lies on the {s} axis, so {s1} = {sy} and {s2} = {sx}."));
    step.mark = {CirclePart::kPrincipalPoints};
    return step;
  }

  SolutionStep PrincipalAngle() {
    SolutionStep step;
    const Expr twoThetaP = Juxtaposed(Whole(2), S("tp"));
    if (r_.anyAngle) {
      // No arc leads anywhere on a point: no 2θp to halve, only words.
      step.lines.push_back({S("tp"), {}, {}, texts_[kPrincipalAngleRow], {}, Quantity::kPrincipalAngle,
                            Quantity::kPrincipalAngle});
      step.notes.push_back(Sentence("{sx} = {sy} and {txy} = 0 (R = 0): Mohr's circle is the single point ({savg}, 0), "
                                    "so there is no arc from X to halve. Every direction is a principal direction: "
                                    "every plane carries {savg} and no shear, whatever its angle."));
      step.mark = {CirclePart::kPrincipalArc};
      return step;
    }
    // The analysis's quadrant rule: left of the centre, a half-turn back
    // towards the nearer end of the axis.
    const bool left = d_ < 0.0;
    // The half-turn goes against the sign of the shear, which keeps 2θp within ±90°. For σx = −10,
    // σy = 50, τxy = 40, atan2(40, −30) is 126.87°; taking off 180° leaves −53.13°, so θp is
    // −26.57°. Zero shear counts as upward: atan2(0, −30) is 180° and the result is 0°.
    const bool shearUp = in_.shearXY >= 0.0;
    const Op turn = shearUp ? Op::kMinus : Op::kPlus;
    auto withTurn = [&](Expr arctangent) {
      return left ? Sum({std::move(arctangent), Degrees(Whole(180))}, {turn}) : arctangent;
    };
    // Doubled back from the analysis's angle instead of being evaluated from the formula, so this
    // line and the halving below it agree with the panel's θp.
    const double twice = 2.0 * r_.principalAngle;
    // The panel has no row for 2θp, so its text is made here with ShownText.
    step.lines.push_back(figures_.Line(
        twoThetaP, withTurn(Function("atan2", {S("txy"), Minus(S("sx"), S("savg"))})),
        [&] { return withTurn(Function("atan2", {txy_, Minus(sx_, CarriedAverage())})); },
        Quantity::kDoublePrincipalAngle, Quantity::kDoublePrincipalAngle, twice, ShownText(twice, sep_), "\u00B0"));
    step.lines.push_back(Line(
        S("tp"), Over(twoThetaP, Whole(2)),
        [&] { return Over(Degrees(Carried(Quantity::kDoublePrincipalAngle, twice)), Whole(2)); },
        Quantity::kPrincipalAngle, r_.principalAngle, kPrincipalAngleRow, "\u00B0"));

    step.notes.push_back(Sentence(
        "atan2 is the arc tangent of {txy} / ({sx} \u2212 {savg}) taken in the quadrant of its two parts. Turning the "
        "element counter-clockwise by {t} turns the point X counter-clockwise by 2{t} on the circle as drawn, so 2{tp} "
        "is the arc from X to the point it reaches on the {s} axis."));
    if (left)
      step.notes.push_back(Sentence(std::string("{sx} < {sy} puts X left of the centre, where atan2 gives an angle beyond "
                                                "\u00B190\u00B0; a half-turn is ") +
                                    (shearUp ? "taken off ({txy} \u2265 0)" : "added ({txy} < 0)") +
                                    " so that {tp} is the principal plane nearest the X axis, within \u00B145\u00B0. "
                                    "It carries {s2}; {s1} acts on the plane 90\u00B0 from it."));
    else if (d_ == 0.0)
      step.notes.push_back(Sentence("{sx} = {sy}: X lies straight below or above the centre, so 2{tp} is \u00B190\u00B0 "
                                    "with the sign of {txy}, and the principal planes lie at \u00B145\u00B0."));
    else
      step.notes.push_back(Sentence("{sx} > {sy}: the arc ends at {s1}, so {s1} acts on the plane at {tp}."));
    if (in_.shearXY == 0.0)
      step.notes.push_back(Sentence("{txy} = 0: the element's own axes are principal, so {tp} = 0."));
    // The arc starts at X and turns by 2θp. For 50, −10, 40 it runs from −53.13° through +53.13°
    // to 0°, where σ1 is. With the normal stresses swapped it runs from −126.87° through −53.13°
    // to −180°, where σ2 is.
    step.mark = {CirclePart::kPrincipalArc, AngleOfX(in_, r_), ArcSweep(twice)};
    return step;
  }

  SolutionStep MaxShear() {
    SolutionStep step;
    // τmax is R itself, so there is nothing to substitute and the callback stays empty.
    step.lines.push_back(figures_.Line(S("tmax"), S("R"), {}, Quantity::kMaxShear, Quantity::kMaxShear, r_.radius,
                                       texts_[kMaxShearRow]));
    step.notes.push_back(Sentence(r_.anyAngle ? "R = 0: no plane carries shear."
                                              : "The highest and lowest points of the circle, ({savg}, R) and "
                                                "({savg}, \u2212R): the planes of greatest shear carry the normal stress "
                                                "{savg}, not zero."));
    step.mark = {CirclePart::kShearPoints};
    return step;
  }

  SolutionStep MaxShearAngle() {
    SolutionStep step;
    if (r_.anyAngle) {
      step.lines.push_back({S("ts"), Plus(S("tp"), Degrees(Whole(45))), {}, texts_[kMaxShearAngleRow], {},
                            Quantity::kMaxShearAngle, Quantity::kMaxShearAngle});
      step.notes.push_back(Sentence("With no shear on any plane, no plane has more of it than another: any angle."));
      step.mark = {CirclePart::kShearPoints};
      return step;
    }
    // Must stay the same test as the analysis uses, or the formula shown would not lead to the
    // value beside it. If θp + 45° came to 90.001°, the line would give 2 · 90.001° − 360° =
    // −179.998°.
    const bool reduced = r_.principalAngle + 45.0 > 90.0;  // the analysis's own comparison
    const auto symbolic = [&](Expr thetaP) {
      Expr plus = Plus(std::move(thetaP), Degrees(Whole(45)));
      return reduced ? Minus(Times(Whole(2), std::move(plus)), Degrees(Whole(360))) : plus;
    };
    step.lines.push_back(Line(
        S("ts"), symbolic(S("tp")),
        [&] { return symbolic(Degrees(Carried(Quantity::kPrincipalAngle, r_.principalAngle))); },
        Quantity::kMaxShearAngle, r_.maxShearAngle, kMaxShearAngleRow, "\u00B0"));
    // Which sign the shear has there: the analysis turned by that angle.
    const StressResults there = NextStressResults({in_.normalX, in_.normalY, in_.shearXY, r_.maxShearAngle}, r_);
    // The sign depends on which principal point θp leads to, so it is read from the turned
    // stresses. For 50, −10, 40 the angle is 71.57° and the shear −18 − 32 = −50, at the top; with
    // the normal stresses swapped it is 18.43° and +50, at the bottom.
    step.notes.push_back(Sentence(
        std::string("The plane of greatest shear lies 45\u00B0 from the principal plane, a quarter of the circle "
                    "(90\u00B0) from the principal point. On the plane at {ts} the shear {tx'y'} is ") +
        (there.rotatedShear < 0 ? "\u2212{tmax}: X' stands at the top of the circle." :
                                  "+{tmax}: X' stands at the bottom of the circle.")));
    if (reduced)
      step.notes.push_back(Sentence("{tp} + 45\u00B0 comes out just above 90\u00B0 (pi is taken to 13 decimals); an angle "
                                    "above 90\u00B0 is brought back as 2({tp} + 45\u00B0) \u2212 360\u00B0, the other plane "
                                    "of greatest shear, 90\u00B0 away, whose shear has the opposite sign."));
    step.mark = {CirclePart::kShearPoints, AngleOfX(in_, r_), ArcSweep(2.0 * r_.maxShearAngle)};
    // Tests the sweep and not the angle, because a half-turn of the element also brings the point
    // back to X. The angle's size then tells which of the two notes fits.
    if (step.mark.arcSweep == 0.0)
      step.notes.push_back(Sentence(std::fabs(r_.maxShearAngle) < 90.0
                                        ? "X itself stands at a point of greatest shear: {ts} = 0, the X face, and "
                                          "no arc leads from X."
                                        : "X itself stands at a point of greatest shear: a half-turn of the element "
                                          "brings the X face back onto its own line, so {ts} is the same plane as "
                                          "0\u00B0, and no arc leads from X."));
    return step;
  }

  SolutionStep Rotated() {
    SolutionStep step;
    // 2θ in symbols, 2 · 30° in numbers.
    const auto twoTheta = [](Expr theta) {
      // The kind of the expression decides, so the same formula builders serve both the symbolic
      // and the substituted side.
      return theta.kind == Expr::Kind::kSymbol ? Juxtaposed(Whole(2), std::move(theta)) : Times(Whole(2), std::move(theta));
    };
    const auto half = [](Expr a, Expr b, Op op) { return Over(Sum({std::move(a), std::move(b)}, {op}), Whole(2)); };
    // σ = (a + b)/2 ± (a − b)/2 · cos 2θ ± τ · sin 2θ;  τ' = −(a − b)/2 · sin 2θ + τ · cos 2θ
    const auto normal = [&](Expr a, Expr b, Expr tau, Expr theta, Op sign) {
      // One sign joins both terms: plus for σx', minus for σy'. At 30° with 50, −10, 40 they give
      // 20 + 15 + 34.64 = 69.64 and 20 − 15 − 34.64 = −29.64, which add up to σx + σy = 40.
      return Sum({half(a, b, Op::kPlus), Times(half(a, b, Op::kMinus), Function("cos", {twoTheta(theta)})),
                  Times(std::move(tau), Function("sin", {twoTheta(theta)}))},
                 {sign, sign});
    };
    // Unlike the normal stresses, this has no average term and the half-difference is negated. The
    // same example gives −25.98 + 20 = −5.98.
    const auto shear = [&](Expr a, Expr b, Expr tau, Expr theta) {
      return Plus(Negated(Times(half(a, b, Op::kMinus), Function("sin", {twoTheta(theta)}))),
                  Times(std::move(tau), Function("cos", {twoTheta(theta)})));
    };
    // Only the number gets a degree sign; the symbolic side passes the bare θ.
    const Expr theta = Degrees(theta_);
    step.lines.push_back(Line(S("sx'"), normal(S("sx"), S("sy"), S("txy"), S("t"), Op::kPlus),
                              [&] { return normal(sx_, sy_, txy_, theta, Op::kPlus); }, Quantity::kRotatedNormalX,
                              r_.rotatedNormalX, kRotatedNormalXRow));
    step.lines.push_back(Line(S("sy'"), normal(S("sx"), S("sy"), S("txy"), S("t"), Op::kMinus),
                              [&] { return normal(sx_, sy_, txy_, theta, Op::kMinus); }, Quantity::kRotatedNormalY,
                              r_.rotatedNormalY, kRotatedNormalYRow));
    step.lines.push_back(Line(S("tx'y'"), shear(S("sx"), S("sy"), S("txy"), S("t")),
                              [&] { return shear(sx_, sy_, txy_, theta); }, Quantity::kRotatedShear, r_.rotatedShear,
                              kRotatedShearRow));
    step.notes.push_back(Sentence("{t} is counter-clockwise positive. X' = ({sx'}, \u2212{tx'y'}) lies 2{t} "
                                  "counter-clockwise from X on the circle as drawn: the element and its point turn the "
                                  "same way, the point twice as far. {sx'} + {sy'} = {sx} + {sy}: the centre stays."));
    if (r_.anyAngle)
      step.notes.push_back(Sentence("R = 0: the turned element carries the same stresses as the given one."));
    if (RotationBeyondTrigRange(in_.rotationAngle))
      step.notes.push_back(Sentence("{t} is so large that its whole turns are taken off first, which changes "
                                    "nothing: the formulas show the remainder."));
    // Whole turns come off before doubling, so a huge angle cannot overflow; 750° leaves 30° and a
    // sweep of 60°. fmod keeps the sign, so a clockwise turn stays clockwise. At R = 0 the points
    // coincide and there is no arc to give.
    if (!r_.anyAngle) step.mark = {CirclePart::kRotatedPoints, AngleOfX(in_, r_), ArcSweep(2.0 * std::fmod(in_.rotationAngle, 360.0))};
    else step.mark = {CirclePart::kRotatedPoints};
    return step;
  }

  const StressInputs& in_;
  const StressResults& r_;
  std::string_view sep_;
  // Indexed by ResultRow, which is how a step's line takes over the panel's own text.
  std::array<std::string, kResultRowCount> texts_;
  Figures figures_;
  Expr sx_, sy_, txy_, typedTheta_, theta_;
  double d_ = 0;
};

}  // namespace

// The results must belong to these same inputs, since the notes are chosen from both. The typed
// texts are indexed by the stress input field constants.
Solution PlaneSolution(const StressInputs& inputs, const StressResults& results,
                       const std::array<std::string, kStressInputFieldCount>& typed, std::string_view decimalSeparator) {
  return PlaneBuilder(inputs, results, typed, decimalSeparator).Build();
}

}  // namespace tq::analysis
