#include "analysis/solution/RosetteSolution.h"

#include <cmath>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/SolutionNumbers.h"
#include "analysis/text/ResultTexts.h"
#include "analysis/text/RosetteTexts.h"

namespace tq::analysis {

using namespace formula;

namespace {

Expr S(const char* name) { return *SymbolNamed(name); }

constexpr const char* kMicrostrain = "\u00B5\u03B5";
constexpr const char* kGauges[] = {"A", "B", "C"};

class RosetteBuilder {
 public:
  RosetteBuilder(const RosetteSolutionInputs& in, const StrainResults& e, const std::optional<PlaneStress>& s,
                 std::string_view sep)
      : in_(in), e_(e), s_(s), sep_(sep), texts_(RosetteTexts(e, s, sep)) {
    for (int g = 0; g < 3; ++g) {
      angle_[g] = TypedNumber(in.typed[g], in.readings.angles[g], sep);
      reading_[g] = TypedNumber(in.typed[3 + g], in.readings.strains[g], sep);
    }
    if (s) {
      modulus_ = TypedNumber(in.typed[6], in.modulusGPa, sep);
      poisson_ = TypedNumber(in.typed[7], in.poissonsRatio, sep);
    }
    // The strain circle is the stress circle of (εx, εy, γxy / 2), as the window draws it.
    circle_ = NextStressResults({e.state.normalX, e.state.normalY, e.state.shearXY * 0.5, 0.0}, StressResults{});
  }

  Solution Build() const {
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
    s.steps = {Gauges(), State(), Principal(), MaxShear(), Angle()};
    if (s_) s.steps.push_back(Hooke());
    for (std::size_t i = 0; i < s.steps.size(); ++i) s.steps[i].title = kRosetteStepTitles[i];
    return s;
  }

 private:
  std::string Shown(double v) const { return ShownText(v, sep_); }
  Expr Carried(double v, int decimals) const { return CarriedNumber(v, decimals, sep_); }
  SolutionLine Line(Expr lhs, Expr symbolic, const Substitution& substituted, std::string value,
                    Quantity q, std::string unit) const {
    return WorkedLine(std::move(lhs), std::move(symbolic), substituted, std::move(value), std::move(unit), q, sep_);
  }

  // εx · cos(θ)² + εy · sin(θ)² + γxy · sin(θ) · cos(θ)
  static Expr Gauge(Expr ex, Expr ey, Expr gxy, const Expr& theta) {
    return Sum({Times(std::move(ex), Squared(Function("cos", {theta}))),
                Times(std::move(ey), Squared(Function("sin", {theta}))),
                Times(Times(std::move(gxy), Function("sin", {theta})), Function("cos", {theta}))},
               {Op::kPlus, Op::kPlus});
  }

  SolutionStep Gauges() const {
    SolutionStep step;
    const Expr general = Gauge(S("ex"), S("ey"), S("gxy"), S("t"));
    step.lines.push_back({Symbol(Letter::kEpsilon, "\u03B8"), general, {}, {}, {}, Quantity::kWorking});
    for (int g = 0; g < 3; ++g)
      step.lines.push_back({reading_[g], Gauge(S("ex"), S("ey"), S("gxy"), Degrees(angle_[g])), {}, {}, {}, Quantity::kWorking});
    step.notes.push_back(Sentence("A gauge at {t} counter-clockwise from the x axis reads the normal strain along "
                                  "its own direction. Readings and strains are in microstrain."));
    return step;
  }

  SolutionStep State() const {
    SolutionStep step;
    const StrainState& st = e_.state;
    step.lines.push_back({S("ex"), {}, {}, texts_[kStrainXRow], kMicrostrain, Quantity::kStrainX});
    step.lines.push_back({S("ey"), {}, {}, texts_[kStrainYRow], kMicrostrain, Quantity::kStrainY});
    step.lines.push_back({S("gxy"), {}, {}, texts_[kShearStrainRow], kMicrostrain, Quantity::kShearStrain});
    // Each gauge's equation with the solution put back gives its reading.
    for (int g = 0; g < 3; ++g)
      step.lines.push_back(Line(Symbol(Letter::kEpsilon, kGauges[g]), {},
                                [&](int decimals) {
                                  return Gauge(Carried(st.normalX, decimals), Carried(st.normalY, decimals),
                                               Carried(st.shearXY, decimals), Degrees(angle_[g]));
                                },
                                Shown(in_.readings.strains[g]), Quantity::kWorking, kMicrostrain));
    step.notes.push_back(Sentence("Three equations in the three unknowns {ex}, {ey}, {gxy}, solved together; put "
                                  "back into each gauge's equation, the solution gives that gauge's reading."));
    return step;
  }

  SolutionStep Principal() const {
    SolutionStep step;
    const StrainState& st = e_.state;
    const Expr halfGamma = Over(S("gxy"), Whole(2));
    step.lines.push_back(Line(S("eavg"), Over(Plus(S("ex"), S("ey")), Whole(2)),
                              [&](int decimals) { return Over(Plus(Carried(st.normalX, decimals), Carried(st.normalY, decimals)), Whole(2)); },
                              Shown(circle_.average), Quantity::kWorking, kMicrostrain));
    step.lines.push_back(Line(S("R"), Root(Plus(Squared(Minus(S("ex"), S("eavg"))), Squared(halfGamma))),
                              [&](int decimals) {
                                return Root(Plus(Squared(Minus(Carried(st.normalX, decimals), Carried(circle_.average, decimals))),
                                                 Squared(Over(Carried(st.shearXY, decimals), Whole(2)))));
                              },
                              Shown(circle_.radius), Quantity::kWorking, kMicrostrain));
    step.lines.push_back(Line(S("e1"), Plus(S("eavg"), S("R")),
                              [&](int decimals) { return Plus(Carried(circle_.average, decimals), Carried(circle_.radius, decimals)); },
                              texts_[kStrain1Row], Quantity::kStrain1, kMicrostrain));
    step.lines.push_back(Line(S("e2"), Minus(S("eavg"), S("R")),
                              [&](int decimals) { return Minus(Carried(circle_.average, decimals), Carried(circle_.radius, decimals)); },
                              texts_[kStrain2Row], Quantity::kStrain2, kMicrostrain));
    step.notes.push_back(Sentence("Mohr's circle of strain is the stress circle with {ex}, {ey} and half of {gxy} in "
                                  "place of {sx}, {sy} and {txy}: half the engineering shear strain, drawn the same "
                                  "way, X at ({ex}, \u2212{gxy} / 2)."));
    step.mark = {CirclePart::kCentreToPrincipal};
    return step;
  }

  SolutionStep MaxShear() const {
    SolutionStep step;
    step.lines.push_back(Line(S("gmax"), Minus(S("e1"), S("e2")),
                              [&](int decimals) { return Times(Whole(2), Carried(circle_.radius, decimals)); },
                              texts_[kMaxShearStrainRow], Quantity::kMaxShearStrain, kMicrostrain));
    step.notes.push_back(Sentence("The diameter of the strain circle, 2R: engineering shear strain is twice the "
                                  "circle's vertical coordinate."));
    step.mark = {CirclePart::kShearPoints};
    return step;
  }

  SolutionStep Angle() const {
    SolutionStep step;
    const StrainState& st = e_.state;
    const Expr twoThetaP = Juxtaposed(Whole(2), S("tp"));
    if (e_.anyAngle) {
      step.lines.push_back({S("tp"), Over(twoThetaP, Whole(2)), {}, texts_[kStrainAngleRow], {}, Quantity::kStrainAngle});
      step.notes.push_back(Sentence("{ex} = {ey} and {gxy} = 0: the strain circle is a point, every direction "
                                    "is principal."));
      step.mark = {CirclePart::kPrincipalArc};
      return step;
    }
    const double d = st.normalX - circle_.average;
    const bool left = d < 0.0;
    const double halfShear = st.shearXY * 0.5;
    const Op turn = halfShear >= 0.0 ? Op::kMinus : Op::kPlus;
    auto withTurn = [&](Expr arctangent) {
      return left ? Sum({std::move(arctangent), Degrees(Whole(180))}, {turn}) : arctangent;
    };
    step.lines.push_back(Line(
        twoThetaP, withTurn(Function("atan2", {Over(S("gxy"), Whole(2)), Minus(S("ex"), S("eavg"))})),
        [&](int decimals) {
          return withTurn(Function("atan2", {Over(Carried(st.shearXY, decimals), Whole(2)),
                                             Minus(Carried(st.normalX, decimals), Carried(circle_.average, decimals))}));
        },
        Shown(2.0 * e_.principalAngle), Quantity::kWorking, "\u00B0"));
    step.lines.push_back(Line(S("tp"), Over(twoThetaP, Whole(2)),
                              [&](int decimals) { return Over(Degrees(Carried(2.0 * e_.principalAngle, decimals)), Whole(2)); },
                              texts_[kStrainAngleRow], Quantity::kStrainAngle, "\u00B0"));
    step.notes.push_back(Sentence(
        left ? "{ex} < {ey} puts X left of the centre: a half-turn brings {tp} within \u00B145\u00B0 of the x axis, "
               "and {e2} acts along it; {e1} along the direction 90\u00B0 from it."
             : "{e1} acts along the direction {tp}, counter-clockwise from the x axis; {e2} along the one 90\u00B0 "
               "from it."));
    const double fromX = std::atan2(-halfShear, d) * 180.0 / kStressPi;
    step.mark = {CirclePart::kPrincipalArc, fromX, std::fmod(2.0 * e_.principalAngle, 360.0)};
    return step;
  }

  SolutionStep Hooke() const {
    SolutionStep step;
    const StrainState& st = e_.state;
    const Expr micro = Power(Whole(10), -6);
    // E in MPa: the typed GPa times 1000.
    const auto modulus = [&] { return Times(modulus_, Whole(1000)); };
    const auto stiffness = [&](Expr e, Expr nu) { return Over(std::move(e), Minus(Whole(1), Squared(std::move(nu)))); };
    const auto normal = [&](Expr e, Expr nu, Expr a, Expr b) {
      return Times(Times(stiffness(std::move(e), nu), Plus(std::move(a), Times(nu, std::move(b)))), micro);
    };
    const auto shearModulus = [&](Expr e, Expr nu) { return Over(std::move(e), Times(Whole(2), Plus(Whole(1), std::move(nu)))); };
    step.lines.push_back(Line(S("sx"), Times(stiffness(S("E"), S("nu")), Plus(S("ex"), Times(S("nu"), S("ey")))),
                              [&](int decimals) { return normal(modulus(), poisson_, Carried(st.normalX, decimals), Carried(st.normalY, decimals)); },
                              texts_[kStressXRow], Quantity::kStressX, "MPa"));
    step.lines.push_back(Line(S("sy"), Times(stiffness(S("E"), S("nu")), Plus(S("ey"), Times(S("nu"), S("ex")))),
                              [&](int decimals) { return normal(modulus(), poisson_, Carried(st.normalY, decimals), Carried(st.normalX, decimals)); },
                              texts_[kStressYRow], Quantity::kStressY, "MPa"));
    const double g = in_.modulusGPa * kMicrostrainGigapascal.modulusToStress / (2.0 * (1.0 + in_.poissonsRatio));
    step.lines.push_back(Line(S("G"), shearModulus(S("E"), S("nu")), [&](int) { return shearModulus(modulus(), poisson_); },
                              Shown(g), Quantity::kWorking, "MPa"));
    step.lines.push_back(Line(S("txy"), Times(S("G"), S("gxy")),
                              [&](int decimals) { return Times(Times(Carried(g, decimals), Carried(st.shearXY, decimals)), micro); },
                              texts_[kShearStressRow], Quantity::kShearStress, "MPa"));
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
