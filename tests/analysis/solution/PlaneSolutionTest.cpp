#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "analysis/solution/FormulaText.h"
#include "analysis/solution/PlaneSolution.h"
#include "analysis/solution/SolutionText.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/ResultTexts.h"
#include "tests/analysis/solution/SolutionChecks.h"

using namespace tq::analysis;
using namespace tq::analysis::formula;

namespace {

// A state as the user types it, with "." as the separator; each runs with
// "," too, its points turned to commas.
struct TypedState {
  const char* name;
  std::array<const char*, 4> typed;
};

const TypedState kStates[] = {
    {"default state, sx above sy, negative shear", {"100", "60", "-48", "30"}},
    {"sx above sy, positive shear", {"100", "60", "48", "30"}},
    {"sx below sy, positive shear", {"0", "100", "50", "-22.5"}},
    {"sx below sy, negative shear", {"0", "100", "-50", "22.5"}},
    {"pure positive shear, the max-shear angle past 90", {"0", "0", "50", "0"}},
    {"pure negative shear", {"0", "0", "-50", "10"}},
    {"equal normal stresses, negative shear", {"20", "20", "-50", "135"}},
    {"no shear, sx above sy", {"100", "60", "0", "15"}},
    {"no shear, sx below sy", {"60", "100", "0", "-15"}},
    {"negative zero shear, sx below sy", {"60", "100", "-0", "0"}},
    {"hydrostatic", {"50", "50", "0", "30"}},
    {"hydrostatic at zero", {"0", "0", "0", "0"}},
    {"compression, both negative", {"-80", "-20", "35", "200"}},
    {"typed with blanks, sign and exponent", {" 1.5e2 ", "+60", ".5", "100."}},
    {"decimals that round at the third place", {"0.1", "0.2", "0.3", "45"}},
    {"huge: general number form", {"1e18", "-3e17", "2.5e17", "33"}},
    {"huge beyond 1e100", {"1.5e100", "2e99", "-7e99", "100"}},
    {"huge hydrostatic", {"1e18", "1e18", "0", "0"}},
    {"tiny: every result rounds to 0", {"3e-4", "1e-4", "1e-4", "12.3456"}},
    {"tiny beyond 1e-150", {"2e-200", "-1e-200", "1e-200", "5"}},
    {"rotation beyond the range of sine", {"100", "60", "-48", "1e20"}},
    {"tiny, every figure of the panel 0", {"1e-4", "2e-4", "3e-4", "30"}},
    {"a halving that ends on a half: 18.435 / 2", {"100", "40", "10", "0"}},
    {"an average that ends on a half", {"100.001", "60", "-48", "30"}},
    {"sums of rounded figures one off in the last digit", {"123456.789", "-0.000123", "1e6", "0"}},
};

std::string WithSeparator(std::string text, const std::string& sep) {
  for (char& c : text)
    if (c == '.') c = sep[0];
  return text;
}

using Case = SeparatedCase<TypedState>;

// What the main window would hold after updating with the typed texts.
struct Window {
  std::array<std::string, kStressInputFieldCount> typed;
  StressInputs inputs;
  StressResults results;
  Solution solution;
};

Window Update(const Case& c) {
  Window w;
  for (int f = 0; f < kStressInputFieldCount; ++f) {
    w.typed[f] = WithSeparator(c.state.typed[f], c.sep);
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(w.typed[f], c.sep, v)) << w.typed[f];
    Field(w.inputs, static_cast<StressInputField>(f)) = v;
  }
  // An earlier, non-degenerate analysis leaves its angles: the degenerate
  // state must not show them.
  const StressResults earlier = NextStressResults({1, 2, 3, 4}, {});
  w.results = NextStressResults(w.inputs, earlier);
  w.solution = PlaneSolution(w.inputs, w.results, w.typed, c.sep);
  return w;
}

class PlaneStates : public ::testing::TestWithParam<Case> {};

TEST_P(PlaneStates, SevenStepsInOrderWithThePanelsTextForEveryResult) {
  const Window w = Update(GetParam());
  const auto panel = ResultTexts(w.results, GetParam().sep);
  const std::map<Quantity, ResultRow> rows = {
      {Quantity::kMaxNormal, kMaxNormalRow},           {Quantity::kMinNormal, kMinNormalRow},
      {Quantity::kMaxShear, kMaxShearRow},             {Quantity::kAverage, kAverageRow},
      {Quantity::kPrincipalAngle, kPrincipalAngleRow}, {Quantity::kMaxShearAngle, kMaxShearAngleRow},
      {Quantity::kRotatedNormalX, kRotatedNormalXRow}, {Quantity::kRotatedNormalY, kRotatedNormalYRow},
      {Quantity::kRotatedShear, kRotatedShearRow}};
  ASSERT_EQ(w.solution.steps.size(), std::size(kPlaneStepTitles));
  std::map<ResultRow, int> seen;
  for (std::size_t i = 0; i < w.solution.steps.size(); ++i) {
    const SolutionStep& step = w.solution.steps[i];
    EXPECT_EQ(step.title, kPlaneStepTitles[i]);
    for (const SolutionLine& line : step.lines) {
      if (const auto row = rows.find(line.quantity); row != rows.end()) {
        SCOPED_TRACE(step.title);
        ExpectTheWindowsTextOrSaidHow(w.solution, line, panel[row->second]);
        ++seen[row->second];
      }
    }
  }
  for (int row = 0; row < kResultRowCount; ++row) EXPECT_EQ(seen[static_cast<ResultRow>(row)], 1) << row;
}

TEST_P(PlaneStates, TheShownNumbersWorkedOutGiveTheShownValue) {
  ExpectEveryLineWorksOut(Update(GetParam()).solution);
}

// The radius is the max shear: one text, as every carried figure is the
// text its step showed; and each keeps four significant digits.
TEST_P(PlaneStates, EveryFigureHasOneTextAndKeepsItsSignificance) {
  const Window w = Update(GetParam());
  if (!RotationBeyondTrigRange(w.inputs.rotationAngle)) ExpectOneTextPerFigure(w.solution);
  const StressResults& r = w.results;
  const double stress = std::max({std::fabs(w.inputs.normalX), std::fabs(w.inputs.normalY), std::fabs(w.inputs.shearXY)});
  const std::map<Quantity, std::pair<double, double>> truths = {  // value, scale
      {Quantity::kAverage, {r.average, stress}},         {Quantity::kRadius, {r.radius, stress}},
      {Quantity::kMaxNormal, {r.maxNormal, stress}},     {Quantity::kMinNormal, {r.minNormal, stress}},
      {Quantity::kMaxShear, {r.radius, stress}},         {Quantity::kRotatedNormalX, {r.rotatedNormalX, stress}},
      {Quantity::kRotatedNormalY, {r.rotatedNormalY, stress}}, {Quantity::kRotatedShear, {r.rotatedShear, stress}},
      {Quantity::kPrincipalAngle, {r.principalAngle, 180}}, {Quantity::kMaxShearAngle, {r.maxShearAngle, 180}}};
  for (const SolutionStep& step : w.solution.steps)
    for (const SolutionLine& line : step.lines)
      if (const auto truth = truths.find(line.quantity); truth != truths.end())
        ExpectSignificance(step.title, line.value, truth->second.first, truth->second.second, GetParam().sep);
}

TEST_P(PlaneStates, EachSubstitutionHasTheShapeOfItsFormula) { ExpectSubstitutionsOfTheFormulasShape(Update(GetParam()).solution); }

TEST_P(PlaneStates, TheInputsStandAsTyped) {
  const Window w = Update(GetParam());
  const std::string given = FormulaText(w.solution.given, FormulaForm::kPlain, GetParam().sep);
  const std::string rotated =
      FormulaText(w.solution.steps.back().lines[0].substituted, FormulaForm::kPlain, GetParam().sep);
  for (int f = 0; f < kStressInputFieldCount; ++f) {
    const std::string typed = AsWritten(w.typed[f], GetParam().sep);
    EXPECT_NE(given.find(typed), std::string::npos) << typed << " in " << given;
    if (f != kRotationAngleField || !RotationBeyondTrigRange(w.inputs.rotationAngle)) {
      EXPECT_NE(rotated.find(typed), std::string::npos) << typed << " in " << rotated;
    }
  }
}

TEST_P(PlaneStates, TextMarkdownSpokenAndRichFormsHold) {
  const Solution s = Update(GetParam()).solution;
  ExpectPlainTextHandsBackTheValues(s);
  ExpectMathParses(MarkdownSolution(s));
  ExpectSpokenInWords(s);
  ExpectRichTextWellFormed(s);
}

// Where each step's arc ends, worked out from the circle as drawn: a point
// (σ, −τ) of the turned element, at angle atan2(−τx'y', σx' − σavg).
double AngleOf(double sigma, double minusTau, const StressResults& r) {
  return std::atan2(minusTau, sigma - r.average) * 180.0 / 3.14159265358979323846;
}

// The same direction, whole turns apart.
void ExpectSameDirection(double a, double b) {
  const double gap = std::remainder(a - b, 360.0);
  EXPECT_NEAR(gap, 0.0, 1e-6) << a << " against " << b;
}

TEST_P(PlaneStates, EachStepLightsItsPartAndTheArcsEndOnTheirPoints) {
  const Window w = Update(GetParam());
  const auto& steps = w.solution.steps;
  const CirclePart parts[] = {CirclePart::kCentre,       CirclePart::kRadius,      CirclePart::kPrincipalPoints,
                              CirclePart::kPrincipalArc, CirclePart::kShearPoints, CirclePart::kShearPoints,
                              CirclePart::kRotatedPoints};
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].mark.part, parts[i]) << steps[i].title;
  if (w.results.anyAngle) {
    for (const SolutionStep& step : steps) EXPECT_EQ(step.mark.arcSweep, 0.0) << "no arc on a point";
    return;
  }
  const StressResults& r = w.results;
  // Every arc starts at X, (σx, −τxy).
  const double x = AngleOf(w.inputs.normalX, -w.inputs.shearXY, r);
  for (int i : {3, 5, 6}) ExpectSameDirection(steps[i].mark.arcFrom, x);
  // 2θp ends on the σ axis, 2θs at the top or bottom.
  const double principalEnd = steps[3].mark.arcFrom + steps[3].mark.arcSweep;
  EXPECT_NEAR(std::sin(principalEnd * 3.14159265358979323846 / 180.0), 0.0, 1e-9);
  const double shearEnd = steps[5].mark.arcFrom + steps[5].mark.arcSweep;
  EXPECT_NEAR(std::cos(shearEnd * 3.14159265358979323846 / 180.0), 0.0, 1e-9);
  // 2θ ends on X' as the main window placed it.
  if (!RotationBeyondTrigRange(w.inputs.rotationAngle)) {
    ExpectSameDirection(steps[6].mark.arcFrom + steps[6].mark.arcSweep,
                        AngleOf(r.rotatedNormalX, -r.rotatedShear, r));
  }
  for (const SolutionStep& step : steps) EXPECT_LT(std::fabs(step.mark.arcSweep), 360.0);
  // A plane the same as the element's own (twice its angle as shown a
  // whole number of turns) has no arc; any other has one.
  const auto panel = ResultTexts(r, GetParam().sep);
  const auto wholeTurns = [&](double doubled) { return std::fmod(doubled, 360.0) == 0.0; };
  EXPECT_EQ(steps[3].mark.arcSweep == 0.0, wholeTurns(2 * ShownValue(panel[kPrincipalAngleRow], GetParam().sep)));
  EXPECT_EQ(steps[5].mark.arcSweep == 0.0, wholeTurns(2 * ShownValue(panel[kMaxShearAngleRow], GetParam().sep)));
  if (!RotationBeyondTrigRange(w.inputs.rotationAngle)) {
    EXPECT_EQ(steps[6].mark.arcSweep == 0.0, wholeTurns(2 * w.inputs.rotationAngle));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PlaneStates, ::testing::ValuesIn(UnderBothSeparators(kStates)), SeparatedCaseName<TypedState>);

// The default state worked by hand: centre (100 + 60) / 2 = 80, radius
// sqrt(20² + 48²) = 52, 2θp = atan2(−48, 20) = −67.38°.
TEST(PlaneSolution, TheDefaultStateReadsAsWorkedByHand) {
  const Window w = Update({{"default", {"100", "60", "-48", "30"}}, "."});
  const std::string text = PlainSolution(w.solution);
  for (const char* expected : {
           "Given: \u03C3x = 100, \u03C3y = 60, \u03C4xy = -48, \u03B8 = 30\u00B0\n",
           "1. Average stress\n"
           "   \u03C3avg = (\u03C3x + \u03C3y) / 2\n"
           "        = (100 + 60) / 2\n"
           "        = 80\n",
           "   R = \u221A((\u03C3x \u2212 \u03C3avg)\u00B2 + \u03C4xy\u00B2)\n"
           "     = \u221A((100 \u2212 80)\u00B2 + (-48)\u00B2)\n"
           "     = 52\n",
           "   2\u03B8p = atan2(\u03C4xy, \u03C3x \u2212 \u03C3avg)\n"
           "       = atan2(-48, 100 \u2212 80)\n"
           "       = -67.38\u00B0\n",
           "   \u03C3x' = (\u03C3x + \u03C3y) / 2 + (\u03C3x \u2212 \u03C3y) / 2 \u00B7 cos(2\u03B8) + \u03C4xy \u00B7 sin(2\u03B8)\n"
           "       = (100 + 60) / 2 + (100 \u2212 60) / 2 \u00B7 cos(2 \u00B7 30\u00B0) + (-48) \u00B7 sin(2 \u00B7 30\u00B0)\n"
           "       = 48.431\n",
       })
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
}

// One step on its own (Ctrl+C on it) reads as Copy as Text writes it:
// the first worked by hand, with its note, and every step the same text as
// in the whole.
TEST(PlaneSolution, OneStepReadsAsInTheWholeText) {
  const Window w = Update({{"default", {"100", "60", "-48", "30"}}, "."});
  EXPECT_EQ(PlainStep(w.solution.steps.at(0), 1, "."),
            "1. Average stress\n"
            "   \u03C3avg = (\u03C3x + \u03C3y) / 2\n"
            "        = (100 + 60) / 2\n"
            "        = 80\n"
            "   The centre of Mohr's circle, (\u03C3avg, 0) on the \u03C3 axis: halfway between the points X and Y.\n");
  const std::string whole = PlainSolution(w.solution);
  for (std::size_t i = 0; i < w.solution.steps.size(); ++i) {
    const std::string step = PlainStep(w.solution.steps[i], static_cast<int>(i) + 1, ".");
    EXPECT_NE(whole.find("\n\n" + step), std::string::npos) << step;
  }
}

// In the comma's locale a decimal comma must not read as a list separator.
TEST(PlaneSolution, ArgumentsAreSeparatedBySemicolonsWhereTheDecimalIsAComma) {
  const Window w = Update({{"comma", {"0.5", "100", "-50.25", "22.5"}}, ","});
  const std::string angle = FormulaText(w.solution.steps[3].lines[0].substituted, FormulaForm::kPlain, ",");
  EXPECT_NE(angle.find("atan2(-50,25; 0,5 \u2212 "), std::string::npos) << angle;
}

// Where σx − σavg < 0 the analysis takes a half-turn off atan2 (shear at
// least zero) or adds one; the line says which, and why.
TEST(PlaneSolution, TheQuadrantRuleIsWrittenIntoTheAngleLine) {
  struct Row {
    const char* name;
    std::array<const char*, 4> typed;
    const char* tail;
  };
  for (const Row& row : {Row{"left, shear up", {"0", "100", "50", "0"}, ") \u2212 180\u00B0"},
                         Row{"left, shear down", {"0", "100", "-50", "0"}, ") + 180\u00B0"},
                         Row{"right", {"100", "0", "50", "0"}, ")"}}) {
    const Window w = Update({{row.name, row.typed}, "."});
    const std::string angle = FormulaText(w.solution.steps[3].lines[0].substituted, FormulaForm::kPlain, ".");
    EXPECT_TRUE(angle.ends_with(row.tail)) << row.name << ": " << angle;
  }
}

// A shown average of 0 for 0.0002 would put the point X in the wrong place
// (atan2(1e-4, 3e-4) is 18.4°, not 45°): the angle line then carries the
// average with the digits it needs.
TEST(PlaneSolution, AFigureWhoseRoundingWouldMisleadIsCarriedWithTheDigitsItNeeds) {
  const Window w = Update({{"tiny", {"3e-4", "1e-4", "1e-4", "0"}}, "."});
  const std::string angle = FormulaText(w.solution.steps[3].lines[0].substituted, FormulaForm::kPlain, ".");
  const std::string lead = "atan2(1e-4, 3e-4 \u2212 ";
  ASSERT_TRUE(angle.starts_with(lead)) << angle;
  const std::string average = angle.substr(lead.size(), angle.size() - lead.size() - 1);
  EXPECT_NEAR(ShownValue(average, "."), w.results.average, 1e-9 * w.results.average) << angle;
  // The average's own step shows it so too, and says, once, that the panel shows 0.
  EXPECT_EQ(w.solution.steps[0].lines[0].value, average);
  EXPECT_NE(PlainStep(w.solution.steps[0], 1, ".").find("The results panel shows \u03C3avg as 0:"), std::string::npos);
  const std::string whole = PlainSolution(w.solution);
  EXPECT_EQ(whole.find("shows \u03C3avg as"), whole.rfind("shows \u03C3avg as")) << whole;
}

// Where the panel's text is true in every line, the steps show it digit
// for digit and say nothing of it.
TEST(PlaneSolution, TheDefaultStateIsThePanelsTextWithoutAWordOnRounding) {
  const Window w = Update({{"default", {"100", "60", "-48", "30"}}, "."});
  const std::string text = PlainSolution(w.solution);
  EXPECT_EQ(text.find("The results panel shows"), std::string::npos) << text;
}

// The circle of a hydrostatic state is one point: no arc from X to halve,
// so no 2θp; the step says in words that every direction is principal.
TEST(PlaneSolution, OnAPointEveryDirectionIsPrincipalInWords) {
  const Window w = Update({{"hydrostatic", {"50", "50", "0", "0"}}, "."});
  const std::string step = PlainStep(w.solution.steps.at(3), 4, ".");
  EXPECT_EQ(step.find("2\u03B8p"), std::string::npos) << step;
  EXPECT_NE(step.find("\u03B8p = Any Angle\n"), std::string::npos) << step;
  EXPECT_NE(step.find("Every direction is a principal direction"), std::string::npos) << step;
}

// Pure shear puts X at the bottom of the circle: the plane of greatest
// shear is the X face itself, θs = −180° the same plane as 0°, and no arc
// is lit; the step says so. The same for a negative shear at θs = 0.
TEST(PlaneSolution, WhereXIsAPointOfGreatestShearTheStepSaysSoAndLightsNoArc) {
  for (const char* shear : {"50", "-50"}) {
    const Window w = Update({{"pure shear", {"0", "0", shear, "0"}}, "."});
    const SolutionStep& step = w.solution.steps.at(5);
    EXPECT_EQ(step.mark.part, CirclePart::kShearPoints);
    EXPECT_EQ(step.mark.arcSweep, 0.0) << shear;
    EXPECT_NE(PlainStep(step, 6, ".").find("X itself stands at a point of greatest shear"), std::string::npos)
        << PlainStep(step, 6, ".");
  }
}

// 2θp = 18.435° halves to 9.2175°, which a student rounds to 9.218, while
// θp is 9.217: 2θp is written with the digit that tells them apart.
TEST(PlaneSolution, AHalvingIsWrittenWithTheDigitsThatMakeItTrue) {
  const Window w = Update({{"atan(1/3)", {"100", "40", "10", "0"}}, "."});
  const auto& lines = w.solution.steps.at(3).lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].value, "9.217");
  EXPECT_EQ(lines[0].value, "18.4349");
  EXPECT_EQ(FormulaText(lines[1].substituted, FormulaForm::kPlain, "."), "18.4349\u00B0 / 2");
}

}  // namespace
