/*
 * Turns a set of gauge readings and the results stored for it into a written calculation whose
 * numbers agree with each other as printed. The builder's constructor prepares the typed numbers,
 * the window's texts and the strain circle; Build then hands Figures::Settle a function that makes
 * the steps in order. Later steps take earlier results through figures_, which decides how many
 * digits a figure is written with and is the one state that changes between passes. Settle may run
 * that function many times, so a step method has to give a complete, fresh step at each call and
 * leave the other members as they are.
 */
#include "analysis/solution/RosetteSolution.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/SolutionNumbers.h"
#include "analysis/text/ResultTexts.h"
#include "analysis/text/RosetteTexts.h"

namespace tq::analysis {

using namespace formula;

namespace {

// The result is dereferenced unchecked, so name must be one that SymbolNamed knows.
Expr S(const char* name) { return *SymbolNamed(name); }

constexpr const char* kMicrostrain = "\u00B5\u03B5";
constexpr const char* kGauges[] = {"A", "B", "C"};

// Holds references and a view into the caller's arguments, so it must not outlive them;
// RosetteSolution uses it as a temporary within one expression.
class RosetteBuilder {
 public:
  RosetteBuilder(const RosetteSolutionInputs& in, const StrainResults& e, const std::optional<PlaneStress>& s,
                 std::string_view sep)
      : in_(in),
        e_(e),
        s_(s),
        sep_(sep),
        texts_(RosetteTexts(e, s, sep)),
        figures_(sep, "The rosette window", [&in, &s](Quantity q) {
          // The scale against which Figures tells a real value from the rounding left of a zero:
          // at most 1e-12 of it counts as zero. With a largest reading of 500, a strain of 5e-10
          // or less is written as the window writes it and never gets more digits.
          double strain = 0, stress = 0;
          for (double reading : in.readings.strains) strain = std::max(strain, std::fabs(reading));
          if (s) stress = std::max({std::fabs(s->normalX), std::fabs(s->normalY), std::fabs(s->shearXY)});
          switch (q) {
            case Quantity::kStrainAngle:
            case Quantity::kDoubleStrainAngle: return 180.0;
            case Quantity::kStressX:
            case Quantity::kStressY:
            case Quantity::kShearStress: return stress;
            // A scale of 0 means that no nonzero G is taken for a rounded zero.
            case Quantity::kShearModulus: return 0.0;
            default: return strain;
          }
        }) {
    // typed holds the angles at 0 to 2, the readings at 3 to 5, then E at 6 and Poisson's ratio at
    // 7. The typed text is kept where it reads back as the stored value: with a point as
    // separator, "45." becomes "45", while a text that reads differently gives way to the stored
    // value's exact text.
    for (int g = 0; g < 3; ++g) {
      angle_[g] = TypedNumber(in.typed[g], in.readings.angles[g], sep);
      reading_[g] = TypedNumber(in.typed[3 + g], in.readings.strains[g], sep);
    }
    // Without stresses these two stay default expressions, so they may be read only where s_ is
    // set, as Build does for the given row and for Hooke.
    if (s) {
      modulus_ = TypedNumber(in.typed[6], in.modulusGPa, sep);
      poisson_ = TypedNumber(in.typed[7], in.poissonsRatio, sep);
    }
    // The strain circle is the stress circle of (εx, εy, γxy / 2), as the window draws it.
    circle_ = NextStressResults({e.state.normalX, e.state.normalY, e.state.shearXY * 0.5, 0.0}, StressResults{});
  }

  Solution Build() {
    Solution s;
    s.title = "Strain rosette";
    s.decimalSeparator = std::string(sep_);
    std::vector<std::pair<Expr, Expr>> given;
    for (int g = 0; g < 3; ++g) given.push_back({Symbol(Letter::kTheta, kGauges[g]), WithUnit(angle_[g], "\u00B0")});
    for (int g = 0; g < 3; ++g) given.push_back({Symbol(Letter::kEpsilon, kGauges[g]), WithUnit(reading_[g], kMicrostrain)});
    if (s_) {
      given.push_back({S("E"), WithUnit(modulus_, "GPa")});
      given.push_back({S("nu"), poisson_});
    }
    s.given = GivenRow(given);
    // Repeated passes are needed because a later line can ask for more digits of a figure already
    // written above it. Take a centre of 10.0004 and a radius of 5.0004: written as 10 and 5 they
    // add to 15, but the sum is shown as 15.001. Both then get a fourth decimal, and the next pass
    // rewrites their own lines to match.
    s.steps = figures_.Settle([this] {
      std::vector<SolutionStep> steps;  // moved in: a list initializer would copy every formula
      for (SolutionStep (RosetteBuilder::*step)() : {&RosetteBuilder::Gauges, &RosetteBuilder::State,
                                                     &RosetteBuilder::Principal, &RosetteBuilder::MaxShear,
                                                     &RosetteBuilder::Angle})
        steps.push_back((this->*step)());
      // Hooke comes last so that leaving it out shifts no other step from its title.
      if (s_) steps.push_back(Hooke());
      return steps;
    });
    // Titles go by position, so the order of the step methods above must stay that of
    // kRosetteStepTitles.
    for (std::size_t i = 0; i < s.steps.size(); ++i) s.steps[i].title = kRosetteStepTitles[i];
    return s;
  }

 private:
  // A figure worked out in an earlier step, as the steps write it.
  Expr Carried(Quantity q, double value) { return figures_.Of(q, value); }
  // Call these inside a line's substituted function, not before it: Figures::Line clears its list
  // of used figures, runs the function and reads from the list which figures may take another
  // digit. An expression made earlier would be missing from the list and keep its old digits.
  Expr StrainX() { return Carried(Quantity::kStrainX, e_.state.normalX); }
  Expr StrainY() { return Carried(Quantity::kStrainY, e_.state.normalY); }
  Expr ShearStrain() { return Carried(Quantity::kShearStrain, e_.state.shearXY); }
  Expr Centre() { return Carried(Quantity::kStrainAverage, circle_.average); }
  Expr Radius() { return Carried(Quantity::kStrainRadius, circle_.radius); }

  // A line whose value is the figure q: the window's row's text, or for a
  // figure in no box, the text the steps give it.
  SolutionLine Line(Expr lhs, Expr symbolic, const std::function<Expr()>& substituted, Quantity q, double value,
                    std::string windowText, std::string unit) {
    // q goes in twice, as the line's quantity and as its figure, which lets AddNotes take this
    // line's left side as the figure's name. windowText is used only when value is not finite;
    // otherwise figures_ writes the text.
    return figures_.Line(std::move(lhs), std::move(symbolic), substituted, q, q, value, std::move(windowText),
                         std::move(unit));
  }

  // εx · cos(θ)² + εy · sin(θ)² + γxy · sin(θ) · cos(θ)
  static Expr Gauge(Expr ex, Expr ey, Expr gxy, const Expr& theta) {
    // Shared by the general equation, the equations with typed angles and the check with solved
    // strains, so the three forms match term by term.
    return Sum({Times(std::move(ex), Squared(Function("cos", {theta}))),
                Times(std::move(ey), Squared(Function("sin", {theta}))),
                Times(Times(std::move(gxy), Function("sin", {theta})), Function("cos", {theta}))},
               {Op::kPlus, Op::kPlus});
  }

  SolutionStep Gauges() {
    SolutionStep step;
    const Expr general = Gauge(S("ex"), S("ey"), S("gxy"), S("t"));
    step.lines.push_back({Symbol(Letter::kEpsilon, "\u03B8"), general, {}, {}, {}, Quantity::kWorking});
    // The reading stands on the left and only the angle is filled in; the strains stay symbols
    // because they are the unknowns of the next step.
    for (int g = 0; g < 3; ++g)
      step.lines.push_back({reading_[g], Gauge(S("ex"), S("ey"), S("gxy"), Degrees(angle_[g])), {}, {}, {}, Quantity::kWorking});
    step.notes.push_back(Sentence("A gauge at {t} counter-clockwise from the x axis reads the normal strain along "
                                  "its own direction. Readings and strains are in microstrain."));
    return step;
  }

  SolutionStep State() {
    SolutionStep step;
    const StrainState& st = e_.state;
    // These three lines have no formula to check, as the simultaneous solution is not worked
    // through; the gauge equations below test their digits instead.
    step.lines.push_back(Line(S("ex"), {}, {}, Quantity::kStrainX, st.normalX, texts_[kStrainXRow], kMicrostrain));
    step.lines.push_back(Line(S("ey"), {}, {}, Quantity::kStrainY, st.normalY, texts_[kStrainYRow], kMicrostrain));
    step.lines.push_back(Line(S("gxy"), {}, {}, Quantity::kShearStrain, st.shearXY, texts_[kShearStrainRow], kMicrostrain));
    // Each gauge's equation with the solution put back gives its reading.
    for (int g = 0; g < 3; ++g) {
      // The reading is the known value here, and kWorking can never grow, so if the printed
      // strains miss it, they are what gets more digits. The function captures by reference, which
      // is fine because Line runs it before returning and does not keep it.
      const double reading = in_.readings.strains[g];
      step.lines.push_back(figures_.Line(
          Symbol(Letter::kEpsilon, kGauges[g]), {},
          [&] { return Gauge(StrainX(), StrainY(), ShearStrain(), Degrees(angle_[g])); }, Quantity::kWorking,
          Quantity::kWorking, reading, ShownText(reading, sep_), kMicrostrain));
    }
    step.notes.push_back(Sentence("Three equations in the three unknowns {ex}, {ey}, {gxy}, solved together; put "
                                  "back into each gauge's equation, the solution gives that gauge's reading."));
    return step;
  }

  SolutionStep Principal() {
    SolutionStep step;
    const Expr halfGamma = Over(S("gxy"), Whole(2));
    // For strains 400 and 200 with a shear strain of 150, the centre is 300 and the radius is the
    // root of 100² + 75², 125. The principal strains are then 425 and 175. Centre and radius have
    // no box in the window, so their text comes from ShownText rather than texts_.
    step.lines.push_back(Line(S("eavg"), Over(Plus(S("ex"), S("ey")), Whole(2)),
                              [&] { return Over(Plus(StrainX(), StrainY()), Whole(2)); }, Quantity::kStrainAverage,
                              circle_.average, ShownText(circle_.average, sep_), kMicrostrain));
    step.lines.push_back(Line(S("R"), Root(Plus(Squared(Minus(S("ex"), S("eavg"))), Squared(halfGamma))),
                              [&] { return Root(Plus(Squared(Minus(StrainX(), Centre())), Squared(Over(ShearStrain(), Whole(2))))); },
                              Quantity::kStrainRadius, circle_.radius, ShownText(circle_.radius, sep_), kMicrostrain));
    step.lines.push_back(Line(S("e1"), Plus(S("eavg"), S("R")), [&] { return Plus(Centre(), Radius()); },
                              Quantity::kStrain1, e_.principal1, texts_[kStrain1Row], kMicrostrain));
    step.lines.push_back(Line(S("e2"), Minus(S("eavg"), S("R")), [&] { return Minus(Centre(), Radius()); },
                              Quantity::kStrain2, e_.principal2, texts_[kStrain2Row], kMicrostrain));
    // As the rosette's circle draws it: the vertical axis counts half the
    // shear strain downward, its caption says so, and each label prints
    // its point as drawn.
    step.notes.push_back(Sentence("Mohr's circle of strain is the stress circle with {ex}, {ey} and half of {gxy} in "
                                  "place of {sx}, {sy} and {txy}: half the engineering shear strain. Its vertical axis "
                                  "counts that half downward, as its caption says: X at ({ex}, {gxy} / 2) and Y at "
                                  "({ey}, \u2212{gxy} / 2), as its labels print them. A positive {gxy} puts X below the "
                                  "axis, as a positive {txy} puts X at ({sx}, \u2212{txy}) on the stress circle, whose "
                                  "axis counts upward."));
    step.mark = {CirclePart::kCentreToPrincipal};
    return step;
  }

  SolutionStep MaxShear() {
    SolutionStep step;
    step.lines.push_back(Line(S("gmax"), Minus(S("e1"), S("e2")),
                              [&] {
                                // Uses the principal strains as the previous step wrote them: 425
                                // − 175 = 250 in the example there.
                                return Minus(Carried(Quantity::kStrain1, e_.principal1),
                                             Carried(Quantity::kStrain2, e_.principal2));
                              },
                              Quantity::kMaxShearStrain, e_.maxShear, texts_[kMaxShearStrainRow], kMicrostrain));
    step.notes.push_back(Sentence("The diameter of the strain circle, 2R: engineering shear strain is twice the "
                                  "circle's vertical coordinate."));
    step.mark = {CirclePart::kShearPoints};
    return step;
  }

  SolutionStep Angle() {
    SolutionStep step;
    const StrainState& st = e_.state;
    const Expr twoThetaP = Juxtaposed(Whole(2), S("tp"));
    // Must come before the arctangent, which would have two zero arguments here. The line takes
    // the window's own text and bypasses figures_, so no number is recorded for this angle.
    if (e_.anyAngle) {
      // No arc leads anywhere on a point: no 2θp to halve, only words.
      step.lines.push_back({S("tp"), {}, {}, texts_[kStrainAngleRow], {}, Quantity::kStrainAngle, Quantity::kStrainAngle});
      step.notes.push_back(Sentence("{ex} = {ey} and {gxy} = 0: the strain circle is a single point, so there is no "
                                    "arc from X to halve. Every direction is a principal direction: the strain is "
                                    "the same along every line."));
      step.mark = {CirclePart::kPrincipalArc};
      return step;
    }
    const double d = st.normalX - circle_.average;
    const bool left = d < 0.0;
    const double halfShear = st.shearXY * 0.5;
    // The half-turn goes against the sign of the shear, which keeps the doubled angle within 90°
    // of zero. For strains 200 and 400 with shear strain 150, atan2(75, −100) is 143.13°; minus
    // 180° it is −36.87°, so the angle is −18.435°. With shear strain −150 the arctangent is
    // −143.13° and 180° is added. X straight above or below the centre (d = 0) needs no turn.
    const Op turn = halfShear >= 0.0 ? Op::kMinus : Op::kPlus;
    auto withTurn = [&](Expr arctangent) {
      return left ? Sum({std::move(arctangent), Degrees(Whole(180))}, {turn}) : arctangent;
    };
    // Twice the stored angle rather than a fresh arctangent, so that the halving line below leads
    // back to the window's value.
    const double twice = 2.0 * e_.principalAngle;
    step.lines.push_back(Line(
        twoThetaP, withTurn(Function("atan2", {Over(S("gxy"), Whole(2)), Minus(S("ex"), S("eavg"))})),
        [&] { return withTurn(Function("atan2", {Over(ShearStrain(), Whole(2)), Minus(StrainX(), Centre())})); },
        Quantity::kDoubleStrainAngle, twice, ShownText(twice, sep_), "\u00B0"));
    step.lines.push_back(Line(S("tp"), Over(twoThetaP, Whole(2)),
                              [&] { return Over(Degrees(Carried(Quantity::kDoubleStrainAngle, twice)), Whole(2)); },
                              Quantity::kStrainAngle, e_.principalAngle, texts_[kStrainAngleRow], "\u00B0"));
    step.notes.push_back(Sentence(
        left ? "{ex} < {ey} puts X left of the centre: a half-turn brings {tp} within \u00B145\u00B0 of the x axis, "
               "and {e2} acts along it; {e1} along the direction 90\u00B0 from it."
             : "{e1} acts along the direction {tp}, counter-clockwise from the x axis; {e2} along the one 90\u00B0 "
               "from it."));
    // The shear is negated because a positive one puts X below the axis. For 400, 200 and 150 the
    // arc starts at −36.87° and sweeps +36.87° to 0°, the larger principal strain; in the case
    // turned by 180° it starts at −143.13° and sweeps −36.87° to −180°, the smaller one.
    const double fromX = std::atan2(-halfShear, d) * 180.0 / kStressPi;
    step.mark = {CirclePart::kPrincipalArc, fromX, ArcSweep(twice)};
    return step;
  }

  // Reads s_ and the two material numbers without a check, so call it only when stresses are
  // present.
  SolutionStep Hooke() {
    SolutionStep step;
    // Appears only in the substituted formulas, as does the factor 1000 on E; the symbolic ones
    // stay free of units, and the step's note explains both factors.
    const Expr micro = Power(Whole(10), -6);
    // E in MPa: the typed GPa times 1000.
    const auto modulus = [&] { return Times(modulus_, Whole(1000)); };
    const auto stiffness = [&](Expr e, Expr nu) { return Over(std::move(e), Minus(Whole(1), Squared(std::move(nu)))); };
    // a is the strain along the wanted stress and b the one across it. With E = 200 GPa, a ratio
    // of 0.3 and strains 400 and 200: 200000 / 0.91 · (400 + 0.3 · 200) · 10⁻⁶ = 101.099 MPa. nu
    // is copied at its first uses because it is needed twice.
    const auto normal = [&](Expr e, Expr nu, Expr a, Expr b) {
      return Times(Times(stiffness(std::move(e), nu), Plus(std::move(a), Times(nu, std::move(b)))), micro);
    };
    const auto shearModulus = [&](Expr e, Expr nu) { return Over(std::move(e), Times(Whole(2), Plus(Whole(1), std::move(nu)))); };
    step.lines.push_back(Line(S("sx"), Times(stiffness(S("E"), S("nu")), Plus(S("ex"), Times(S("nu"), S("ey")))),
                              [&] { return normal(modulus(), poisson_, StrainX(), StrainY()); }, Quantity::kStressX,
                              s_->normalX, texts_[kStressXRow], "MPa"));
    // The same law with the two strains exchanged: 200 + 0.3 · 400 = 320 gives 70.33 MPa in that
    // example.
    step.lines.push_back(Line(S("sy"), Times(stiffness(S("E"), S("nu")), Plus(S("ey"), Times(S("nu"), S("ex")))),
                              [&] { return normal(modulus(), poisson_, StrainY(), StrainX()); }, Quantity::kStressY,
                              s_->normalY, texts_[kStressYRow], "MPa"));
    // Worked out here because the stored stresses do not include G. It has to agree with the
    // line's own formula, since Figures checks the one against the other.
    const double g = in_.modulusGPa * kMicrostrainGigapascal.modulusToStress / (2.0 * (1.0 + in_.poissonsRatio));
    step.lines.push_back(Line(S("G"), shearModulus(S("E"), S("nu")), [&] { return shearModulus(modulus(), poisson_); },
                              Quantity::kShearModulus, g, ShownText(g, sep_), "MPa"));
    // G is in no box, so if the product misses the shown stress, G is tried with another digit
    // before the shear strain is.
    step.lines.push_back(Line(S("txy"), Times(S("G"), S("gxy")),
                              [&] { return Times(Times(Carried(Quantity::kShearModulus, g), ShearStrain()), micro); },
                              Quantity::kShearStress, s_->shearXY, texts_[kShearStressRow], "MPa"));
    step.notes.push_back(Sentence("Plane stress ({sz} = 0) in an isotropic material. E is taken in MPa (the GPa "
                                  "typed times 1000) and the strains as ratios (a microstrain is one millionth), "
                                  "so the stresses come out in MPa."));
    return step;
  }

  const RosetteSolutionInputs& in_;
  const StrainResults& e_;
  const std::optional<PlaneStress>& s_;
  std::string_view sep_;
  // The window's texts of the results: each line's value, digit for digit.
  std::array<std::string, kRosetteRowCount> texts_;
  // Keeps the extra digits granted to each figure from one pass to the next; a new one per pass
  // would never settle.
  Figures figures_;
  // Only its average and radius are read; the principal strains, the largest shear and the angle
  // come from e_.
  StressResults circle_;
  std::array<Expr, 3> angle_, reading_;
  Expr modulus_, poisson_;
};

}  // namespace

Solution RosetteSolution(const RosetteSolutionInputs& inputs, const StrainResults& strains,
                         const std::optional<PlaneStress>& stresses, std::string_view decimalSeparator) {
  return RosetteBuilder(inputs, strains, stresses, decimalSeparator).Build();
}

}  // namespace tq::analysis
