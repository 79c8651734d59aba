/*
 * Takes a table of strain rosettes as a user might type them, runs each under both decimal
 * separators, and checks the worked solution built for it. Update turns one case into a Window:
 * typed texts, parsed numbers, strains, optional stresses, the box texts and the finished
 * Solution. The parameterised tests start from a fresh Window and hand its Solution to the shared
 * checks, so a new table row is covered by each of them. The last three tests fix the 500, 300,
 * -100 rosette at 0, 45 and 90 degrees and compare exact texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <variant>

#include "analysis/solution/RosetteSolution.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/RosetteTexts.h"
#include "tests/analysis/solution/SolutionChecks.h"

using namespace tq::analysis;

namespace {

// The rosette window's boxes as typed: three angles, three readings (µε),
// E (GPa) and ν, with "." turned to the separator of the run.
struct TypedRosette {
  const char* name;
  // Update relies on this order by index: 0 to 2 angles, 3 to 5 readings, 6 E, 7 ν. Only the last
  // two may be left empty.
  std::array<const char*, 8> typed;
};

// Names become test names with every character other than a letter or digit turned into an
// underscore, as in custom_30__90__150_comma, so two names must still differ after that change.
const TypedRosette kRosettes[] = {
    {"rectangular, the window's start", {"0", "45", "90", "500", "300", "-100", "200", "0.3"}},
    {"delta", {"0", "60", "120", "400", "-200", "100", "70", "0.33"}},
    {"custom 30, 90, 150", {"30", "90", "150", "100", "200", "-50", "210", "0.28"}},
    {"ex below ey", {"0", "45", "90", "-100", "300", "500", "200", "0.3"}},
    {"ex below ey, negative shear", {"0", "45", "90", "-100", "-300", "500", "200", "0.3"}},
    {"equal readings: any angle", {"0", "45", "90", "200", "200", "200", "200", "0.3"}},
    {"no strain", {"0", "60", "120", "0", "0", "0", "200", "0.3"}},
    {"angles below zero and beyond a half-turn", {"-45", "0", "225", "120", "-80", "40", "110", "0.5"}},
    {"typed with blanks, sign and exponent", {" 0 ", "+45", "90.", "5e2", ".3e3", "-1e2", "2e2", "0.3"}},
    {"huge readings: general number form", {"0", "45", "90", "5e18", "3e18", "-1e18", "200", "0.3"}},
    {"tiny readings", {"0", "45", "90", "3e-4", "1e-4", "1e-4", "200", "0.3"}},
    {"no E yet: strains without stresses", {"0", "60", "120", "400", "-200", "100", "", "0.3"}},
};

using Case = SeparatedCase<TypedRosette>;

// What the rosette window holds after analysing the typed boxes (strains
// in µε, E in GPa, stresses in MPa), and its boxes' texts.
struct Window {
  RosetteSolutionInputs inputs;
  StrainResults strains;
  std::optional<PlaneStress> stresses;  // none while E or nu is empty
  // Holds non-empty texts only; a quantity without an entry is not demanded of the solution.
  std::map<Quantity, std::string> boxes;
  Solution solution;
};

// Does the window's part of the work: parse, analyse, convert to stresses, format the boxes, then
// build the solution from those same results. It returns a value, so the fatal ASSERT macros
// cannot be used here; a failed EXPECT is recorded and the code runs on.
Window Update(const Case& c) {
  Window w;
  double v[8] = {};
  for (int i = 0; i < 8; ++i) {
    std::string text = c.state.typed[i];
    // Works on a copy, so the table keeps its points for the other separator: "90." is parsed as
    // "90," in the comma run. Only the first character of the separator is used.
    for (char& ch : text)
      if (ch == '.') ch = c.sep[0];
    // Stored before parsing, blanks and exponent included, because the gauge equations are later
    // compared with the typed text and not with the number.
    w.inputs.typed[i] = text;
    // An empty E or ν keeps its 0 in v; the check before the stress calculation keeps that 0 from
    // being used.
    if (i >= 6 && text.empty()) continue;
    EXPECT_TRUE(TryStrToFloat(text, c.sep, v[i])) << text;
  }
  w.inputs.readings = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
  w.inputs.modulusGPa = v[6];
  w.inputs.poissonsRatio = v[7];
  const auto analysed = AnalyseRosette(w.inputs.readings);
  EXPECT_TRUE(analysed.has_value());
  w.strains = analysed.value();
  if (!w.inputs.typed[6].empty() && !w.inputs.typed[7].empty()) {
    const auto stresses = StressesFromStrains(w.strains.state, v[6], v[7], kMicrostrainGigapascal);
    EXPECT_TRUE(stresses.has_value());
    w.stresses = stresses.value();
  }
  // The window's boxes show these texts; each has its line in the solution.
  const auto texts = RosetteTexts(w.strains, w.stresses, c.sep);
  const std::pair<Quantity, RosetteRow> boxes[] = {
      {Quantity::kStrainX, kStrainXRow},   {Quantity::kStrainY, kStrainYRow},
      {Quantity::kShearStrain, kShearStrainRow}, {Quantity::kStrain1, kStrain1Row},
      {Quantity::kStrain2, kStrain2Row},   {Quantity::kMaxShearStrain, kMaxShearStrainRow},
      {Quantity::kStrainAngle, kStrainAngleRow}, {Quantity::kStressX, kStressXRow},
      {Quantity::kStressY, kStressYRow},   {Quantity::kShearStress, kShearStressRow}};
  // The solution is held to the very strings formatted for the boxes, so a rounding difference
  // between the two shows up.
  for (const auto& [quantity, row] : boxes)
    if (!texts[row].empty()) w.boxes[quantity] = texts[row];
  w.solution = RosetteSolution(w.inputs, w.strains, w.stresses, c.sep);
  return w;
}

class Rosettes : public ::testing::TestWithParam<Case> {};

TEST_P(Rosettes, EveryBoxOfTheWindowHasItsLineWithTheSameText) {
  const Window w = Update(GetParam());
  const auto& steps = w.solution.steps;
  // Without stresses one step fewer is expected, and since titles are compared by index, the step
  // left out has to be the last. A wrong count stops the test before the loop can index past the
  // titles.
  ASSERT_EQ(steps.size(), std::size(kRosetteStepTitles) - (w.stresses ? 0 : 1));
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].title, kRosetteStepTitles[i]);
  std::map<Quantity, int> seen;
  for (const SolutionStep& step : steps)
    for (const SolutionLine& line : step.lines) {
      const auto box = w.boxes.find(line.quantity);
      if (box == w.boxes.end()) continue;
      SCOPED_TRACE(step.title);
      ExpectTheWindowsTextOrSaidHow(w.solution, line, box->second);
      ++seen[line.quantity];
    }
  // Looking up a quantity that was never seen inserts 0, so a missing line fails here just as a
  // doubled one does.
  for (const auto& [quantity, text] : w.boxes) EXPECT_EQ(seen[quantity], 1) << text;
}

// Each numeric result is worked out twice, once from the plain text read back and once from the
// expression itself, and both must round to the value shown.
TEST_P(Rosettes, TheShownNumbersWorkedOutGiveTheShownValue) { ExpectEveryLineWorksOut(Update(GetParam()).solution); }

TEST_P(Rosettes, EveryFigureHasOneTextAndKeepsItsSignificance) {
  const Window w = Update(GetParam());
  ExpectOneTextPerFigure(w.solution);
  // The largest absolute reading is the scale for rounding leftovers: with 500, a strain up to
  // 5e-10 counts as zero. With no strain the scale is 0 and the exact zeros are still skipped.
  double strain = 0;
  for (double reading : w.inputs.readings.strains) strain = std::max(strain, std::fabs(reading));
  const StrainResults& e = w.strains;
  // Unrounded results to hold the shown texts against. The tiny case needs this most: 3e-4 must be
  // shown to within 5e-8, where three decimals would leave 0.
  const std::map<Quantity, std::pair<double, double>> truths = {  // value, scale
      {Quantity::kStrainX, {e.state.normalX, strain}}, {Quantity::kStrainY, {e.state.normalY, strain}},
      {Quantity::kShearStrain, {e.state.shearXY, strain}}, {Quantity::kStrain1, {e.principal1, strain}},
      {Quantity::kStrain2, {e.principal2, strain}},     {Quantity::kMaxShearStrain, {e.maxShear, strain}}};
  for (const SolutionStep& step : w.solution.steps)
    for (const SolutionLine& line : step.lines)
      if (const auto truth = truths.find(line.quantity); truth != truths.end())
        ExpectSignificance(step.title, line.value, truth->second.first, truth->second.second, GetParam().sep);
}

TEST_P(Rosettes, EachSubstitutionHasTheShapeOfItsFormula) { ExpectSubstitutionsOfTheFormulasShape(Update(GetParam()).solution); }

// The gauge equations carry the angles and readings as typed.
TEST_P(Rosettes, EachGaugeEquationHasItsAngleAndReadingAsTyped) {
  const Window w = Update(GetParam());
  const auto& lines = w.solution.steps[0].lines;
  ASSERT_EQ(lines.size(), 4u);  // the general equation, then one a gauge
  for (int g = 0; g < 3; ++g) {
    const std::string equation = FormulaText(lines[1 + g].lhs, FormulaForm::kPlain, GetParam().sep) + " = " +
                                 FormulaText(lines[1 + g].symbolic, FormulaForm::kPlain, GetParam().sep);
    // AsWritten trims blanks and a trailing separator but keeps the notation: "90." is expected as
    // 90, while "5e2" stays 5e2.
    const std::string angle = AsWritten(w.inputs.typed[g], GetParam().sep);
    const std::string reading = AsWritten(w.inputs.typed[3 + g], GetParam().sep);
    EXPECT_TRUE(equation.starts_with(reading + " = ")) << equation;
    EXPECT_NE(equation.find("cos(" + angle + "\u00B0)"), std::string::npos) << equation;
  }
}

// A fatal failure inside one helper leaves only that helper, so the other forms are still checked.
TEST_P(Rosettes, TextMarkdownSpokenAndRichFormsHold) {
  const Solution s = Update(GetParam()).solution;
  ExpectPlainTextHandsBackTheValues(s);
  ExpectMathParses(MarkdownSolution(s));
  ExpectSpokenInWords(s);
  ExpectRichTextWellFormed(s);
}

// Twelve rosettes under two separators give 24 runs of each parameterised test.
INSTANTIATE_TEST_SUITE_P(Table, Rosettes, ::testing::ValuesIn(UnderBothSeparators(kRosettes)), SeparatedCaseName<TypedRosette>);

// Worked by hand for the rectangular rosette 500, 300, −100 µε, E 200 GPa,
// ν 0.3: εx = 500, εy = −100, γxy = 2·300 − 500 + 100 = 200; centre 200,
// radius √(300² + 100²) = 316.228; σx = 200000 / 0.91 · (500 − 30) · 10⁻⁶ =
// 103.297, σy = 200000 / 0.91 · (−100 + 150) · 10⁻⁶ = 10.989,
// τxy = 200000 / 2.6 · 200 · 10⁻⁶ = 15.385.
TEST(RosetteSolution, TheRectangularStartReadsAsWorkedByHand) {
  const Window w = Update({{"start", {"0", "45", "90", "500", "300", "-100", "200", "0.3"}}, "."});
  std::map<Quantity, std::string> values;
  // A quantity shown on several lines keeps the text of its last one.
  for (const SolutionStep& step : w.solution.steps)
    for (const SolutionLine& line : step.lines) values[line.quantity] = line.value;
  // The principal strains follow from centre and radius: 200 + 316.228 = 516.228 and 200 − 316.228
  // = −116.228, their difference being 632.456.
  const std::map<Quantity, std::string> expected = {
      {Quantity::kStrainX, "500"},   {Quantity::kStrainY, "-100"},       {Quantity::kShearStrain, "200"},
      {Quantity::kStrain1, "516.228"}, {Quantity::kStrain2, "-116.228"}, {Quantity::kMaxShearStrain, "632.456"},
      {Quantity::kStressX, "103.297"}, {Quantity::kStressY, "10.989"},   {Quantity::kShearStress, "15.385"}};
  for (const auto& [q, text] : expected) EXPECT_EQ(values[q], text);
  const std::string plain = PlainSolution(w.solution);
  // The leading indent and the closing line break are part of the match, so the equation must fill
  // its line with nothing after it.
  EXPECT_NE(plain.find("   300 = \u03B5x \u00B7 cos(45\u00B0)\u00B2 + \u03B5y \u00B7 sin(45\u00B0)\u00B2 + "
                       "\u03B3xy \u00B7 sin(45\u00B0) \u00B7 cos(45\u00B0)\n"),
            std::string::npos)
      << plain;
  // E is converted to MPa inside the formula as 200 · 1000, the factor 10⁻⁶ takes the strains out
  // of µε, and the negative strain stands in brackets after the product sign.
  EXPECT_NE(plain.find("= 200 \u00B7 1000 / (1 \u2212 0.3\u00B2) \u00B7 (500 + 0.3 \u00B7 (-100)) \u00B7 10\u207B\u2076\n"),
            std::string::npos)
      << plain;
}

// The strain circle as the rosette's circle draws it: half the shear
// strain counted downward, as its caption says, X labelled (εx, γxy / 2),
// [500,100] for the start; the text says the same, never the stress
// circle's (σx, −τxy) with γ in place of τ.
TEST(RosetteSolution, TheStrainCirclesConventionIsTheOneItsCircleDraws) {
  const Window w = Update({{"start", {"0", "45", "90", "500", "300", "-100", "200", "0.3"}}, "."});
  const std::string step = PlainStep(w.solution.steps.at(2), 3, ".");
  EXPECT_NE(step.find("counts that half downward, as its caption says: X at (\u03B5x, \u03B3xy / 2)"), std::string::npos)
      << step;
  EXPECT_EQ(step.find("(\u03B5x, \u2212\u03B3xy / 2)"), std::string::npos) << step;
}

// γmax = ε1 − ε2 is worked with ε1 and ε2 as shown, not as 2R.
TEST(RosetteSolution, TheMaxShearStrainIsWorkedAsItsFormulaIsWritten) {
  const Window w = Update({{"start", {"0", "45", "90", "500", "300", "-100", "200", "0.3"}}, "."});
  const SolutionLine& line = w.solution.steps.at(3).lines.at(0);
  // The value alone could not tell the two ways apart, since 2 · 316.228 also gives 632.456; the
  // substituted text does.
  EXPECT_EQ(FormulaText(line.substituted, FormulaForm::kPlain, "."), "516.228 \u2212 (-116.228)");
  EXPECT_EQ(line.value, "632.456");
}

}  // namespace
