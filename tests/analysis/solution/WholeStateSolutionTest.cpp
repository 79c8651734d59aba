/*
 * Takes stress tensors typed as text through parsing, analysis and the worked solution, and holds
 * that solution against the texts of the result boxes. Update covers the whole path for one case
 * and returns inputs, results, box texts and solution together in a Window, so the parameterised
 * tests only have to inspect it. They look at the line texts, the arithmetic, the significance of
 * the figures, the shape of the substitutions, the roots of the cubic and the output forms. A last
 * test compares one plane state with figures worked by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "analysis/solution/WholeStateSolution.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/WholeStateTexts.h"
#include "tests/analysis/solution/SolutionChecks.h"

using namespace tq::analysis;

namespace {

// The six components and the yield strength as typed ("." turned to the
// separator of the run); an empty yield strength: none.
struct TypedTensor {
  const char* name;
  // Position carries the meaning: the normal stresses x, y and z, then the shears xy, yz and zx,
  // then the yield strength at index 6. Update reads the entries by these indices.
  std::array<const char*, 7> typed;
};

// The rows are chosen for their edge cases. A hydrostatic or unstressed state has zero von Mises
// and Tresca stress, so a safety factor would divide by zero. With 1e80 the cubes in the
// characteristic equation reach about 1e240, still inside the range of a double. Type new rows
// with a point, because Update swaps it for the separator of the run.
const TypedTensor kTensors[] = {
    {"the window's start, a plane state", {"100", "60", "0", "-48", "0", "0", ""}},
    {"plane state with a yield strength", {"100", "60", "0", "-48", "0", "0", "250"}},
    {"general state", {"50", "-20", "30", "10", "-15", "25", "300"}},
    {"sigma z outside the in-plane pair", {"10", "5", "100", "2", "0", "0", ""}},
    {"pure shear in three planes", {"0", "0", "0", "30", "40", "50", "100"}},
    {"hydrostatic: never yields", {"80", "80", "80", "0", "0", "0", "250"}},
    {"no stress at all", {"0", "0", "0", "0", "0", "0", "100"}},
    {"typed with blanks, sign, exponent, negative zero", {" 1.5e2 ", "+60", ".5", "-0", "0", "0", "250."}},
    {"decimals", {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "1.5"}},
    {"huge: general number form", {"1e18", "2e17", "-3e17", "1e17", "0", "5e16", "2e18"}},
    {"huge beyond 1e80", {"1e80", "-2e80", "5e79", "3e79", "1e79", "0", ""}},
    {"tiny", {"3e-4", "1e-4", "0", "1e-4", "2e-4", "0", "1e-3"}},
    {"a Tresca of rounded principal stresses one off", {"123456.789", "-0.000123", "0", "1e6", "0", "0", "2e6"}},
};

using Case = SeparatedCase<TypedTensor>;

// What the 3D window holds after an update with the typed texts, and the
// texts its result boxes show.
struct Window {
  // The texts after the separator swap, with their blanks, signs and exponents kept, since the
  // solution is built from them as well as from the parsed numbers.
  std::array<std::string, 7> typed;
  StressTensor tensor;
  WholeStressResults results;
  std::optional<double> yield;
  // Holds only quantities whose text is not empty, so the tests ask for no line where the window
  // shows nothing.
  std::map<Quantity, std::string> boxes;
  Solution solution;
};

// Builds the Window in dependency order: the parsed numbers give the tensor and yield strength,
// the tensor gives the results, and the box texts and the solution both come from those same
// results. A difference between a box and its line therefore comes from the texts and not from a
// second analysis.
Window Update(const Case& c) {
  Window w;
  double values[7] = {};
  for (int i = 0; i < 7; ++i) {
    std::string text = c.state.typed[i];
    // Only the first byte of the separator is used, so this works for one-byte separators such as
    // the comma: "0.1" becomes "0,1".
    for (char& ch : text)
      if (ch == '.') ch = c.sep[0];
    w.typed[i] = text;
    // An empty yield strength is not a number to parse. Leaving the loop here keeps it out of
    // TryStrToFloat, and w.yield then stays without a value.
    if (i == 6 && text.empty()) break;
    EXPECT_TRUE(TryStrToFloat(text, c.sep, values[i])) << text;
  }
  w.tensor = {values[0], values[1], values[2], values[3], values[4], values[5]};
  if (!w.typed[6].empty()) w.yield = values[6];
  w.results = AnalyseWholeStress(w.tensor);
  // The window's boxes show these texts; each has its line in the solution.
  const auto texts = WholeStateTexts(w.results, w.yield, c.sep);
  // Pairs the quantity that tags a solution line with the row of its box text. A new box needs an
  // entry here, or the tests below will not ask for its line.
  const std::pair<Quantity, WholeStateRow> boxes[] = {
      {Quantity::kPrincipal1, kSigma1Row},         {Quantity::kPrincipal2, kSigma2Row},
      {Quantity::kPrincipal3, kSigma3Row},         {Quantity::kAbsMaxShear, kAbsMaxShearRow},
      {Quantity::kVonMises, kVonMisesRow},         {Quantity::kTresca, kTrescaRow},
      {Quantity::kOctahedralShear, kOctahedralRow}, {Quantity::kInvariant1, kInvariant1Row},
      {Quantity::kInvariant2, kInvariant2Row},     {Quantity::kInvariant3, kInvariant3Row},
      {Quantity::kSafetyVonMises, kSafetyVonMisesRow}, {Quantity::kSafetyTresca, kSafetyTrescaRow}};
  for (const auto& [quantity, row] : boxes)
    if (!texts[row].empty()) w.boxes[quantity] = texts[row];
  w.solution = WholeStateSolution(w.tensor, w.results, w.yield, w.typed, c.sep);
  return w;
}

class WholeStates : public ::testing::TestWithParam<Case> {};

TEST_P(WholeStates, EveryBoxOfTheWindowHasItsLineWithTheSameText) {
  const Window w = Update(GetParam());
  const auto& steps = w.solution.steps;
  // A yield strength adds one step to the seven that are there without it. This is an ASSERT
  // because the loop below indexes the titles by step.
  ASSERT_EQ(steps.size(), w.yield ? 8u : 7u);
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].title, kWholeStateStepTitles[i]);
  std::map<Quantity, int> seen;
  for (const SolutionStep& step : steps)
    for (const SolutionLine& line : step.lines) {
      const auto box = w.boxes.find(line.quantity);
      // Lines whose quantity has no box, such as intermediate ones, are passed over.
      if (box == w.boxes.end()) continue;
      SCOPED_TRACE(step.title);
      ExpectTheWindowsTextOrSaidHow(w.solution, line, box->second);
      ++seen[line.quantity];
    }
  // Looking up a quantity that was not seen inserts a count of 0, so a missing line fails here
  // just as a repeated one does.
  for (const auto& [quantity, text] : w.boxes) EXPECT_EQ(seen[quantity], 1) << text;
}

TEST_P(WholeStates, TheShownNumbersWorkedOutGiveTheShownValue) { ExpectEveryLineWorksOut(Update(GetParam()).solution); }

TEST_P(WholeStates, EveryFigureHasOneTextAndKeepsItsSignificance) {
  const Window w = Update(GetParam());
  ExpectOneTextPerFigure(w.solution);
  const WholeStressResults& r = w.results;
  const StressTensor& t = w.tensor;
  // The largest stress component by magnitude serves as the scale for judging lost digits. A
  // result that nearly cancels to zero is thus measured against the stresses it came from and not
  // against itself.
  const double stress = std::max({std::fabs(t.normalX), std::fabs(t.normalY), std::fabs(t.normalZ),
                                  std::fabs(t.shearXY), std::fabs(t.shearYZ), std::fabs(t.shearZX)});
  // The first invariant is the sum of three normal stresses, so its magnitude can reach three
  // times the largest component, hence the scale 3 * stress. Quantities not listed here, such as
  // the second and third invariants, are not checked for significance in this test.
  const std::map<Quantity, std::pair<double, double>> truths = {  // value, scale
      {Quantity::kPrincipal1, {r.principal[0], stress}}, {Quantity::kPrincipal2, {r.principal[1], stress}},
      {Quantity::kPrincipal3, {r.principal[2], stress}}, {Quantity::kAbsMaxShear, {r.absMaxShear, stress}},
      {Quantity::kVonMises, {r.vonMises, stress}},       {Quantity::kTresca, {r.tresca, stress}},
      {Quantity::kOctahedralShear, {r.octahedralShear, stress}}, {Quantity::kInvariant1, {r.invariant1, 3 * stress}}};
  for (const SolutionStep& step : w.solution.steps)
    for (const SolutionLine& line : step.lines)
      if (const auto truth = truths.find(line.quantity); truth != truths.end())
        ExpectSignificance(step.title, line.value, truth->second.first, truth->second.second, GetParam().sep);
}

TEST_P(WholeStates, EachSubstitutionHasTheShapeOfItsFormula) { ExpectSubstitutionsOfTheFormulasShape(Update(GetParam()).solution); }

// Each shown root put into the characteristic equation as shown leaves no
// more than the rounding of the shown figures can.
TEST_P(WholeStates, TheShownRootsSolveTheShownCharacteristicEquation) {
  const Window w = Update(GetParam());
  const std::string& sep = GetParam().sep;
  // Relies on the characteristic equation being the first line of the second step; reordering the
  // steps or lines breaks this lookup.
  const SolutionLine& cubic = w.solution.steps[1].lines.at(0);
  const std::string text = FormulaText(cubic.substituted, FormulaForm::kPlain, sep);
  const double i1 = ShownValue(w.boxes.at(Quantity::kInvariant1), sep);
  const double i2 = ShownValue(w.boxes.at(Quantity::kInvariant2), sep);
  const double i3 = ShownValue(w.boxes.at(Quantity::kInvariant3), sep);
  for (Quantity q : {Quantity::kPrincipal1, Quantity::kPrincipal2, Quantity::kPrincipal3}) {
    const std::string& root = w.boxes.at(q);
    const double s = ShownValue(root, sep);
    // Evaluates the shown cubic with the shown root s in place of its unknown, so p is what the
    // equation leaves over. For I1 = 160, I2 = 3696, I3 = 0 and s = 132 that is 2299968 − 2787840
    // + 487872 = 0.
    PlainFormulaReader reader(text, sep, s);
    const auto p = reader.Value();
    ASSERT_TRUE(p) << text;
    // The derivative of s³ − I1·s² + I2·s − I3 by s, which tells how far a small error in the root
    // moves the result. For the root 132 above it is 52272 − 42240 + 3696 = 13728.
    const double slope = std::fabs(3 * s * s - 2 * i1 * s + i2);
    // First-order error bound: the half unit of each shown figure times the derivative of the
    // cubic by that figure, which is the slope for the root, s² for I1, |s| for I2 and 1 for I3.
    const double rounding = slope * HalfUnitShown(root) + s * s * HalfUnitShown(w.boxes.at(Quantity::kInvariant1)) +
                            std::fabs(s) * HalfUnitShown(w.boxes.at(Quantity::kInvariant2)) +
                            HalfUnitShown(w.boxes.at(Quantity::kInvariant3));
    // Allows for double arithmetic, in proportion to the largest term, because large terms cancel
    // near a root. Without it, roots that are shown exactly could fail on the last bits. With no
    // stress both bounds can be zero, and the comparison still admits a remainder of exactly zero.
    const double noise = 1e-12 * std::max({std::fabs(s * s * s), std::fabs(i1 * s * s), std::fabs(i2 * s), std::fabs(i3)});
    EXPECT_LE(std::fabs(*p), rounding + noise) << text << " at " << root;
  }
}

TEST_P(WholeStates, TextMarkdownSpokenAndRichFormsHold) {
  const Solution s = Update(GetParam()).solution;
  ExpectPlainTextHandsBackTheValues(s);
  ExpectMathParses(MarkdownSolution(s));
  ExpectSpokenInWords(s);
  ExpectRichTextWellFormed(s);
}

INSTANTIATE_TEST_SUITE_P(Table, WholeStates, ::testing::ValuesIn(UnderBothSeparators(kTensors)), SeparatedCaseName<TypedTensor>);

// Worked by hand for 100, 60, 0, −48 and a yield strength of 250:
// I1 = 160, I2 = 100·60 − 48² = 3696, I3 = 0; roots 132, 28, 0;
// σvM = √((40² + 60² + 100² + 6·48²) / 2) = √14512 = 120.46576;
// τoct = √29024 / 3 = 56.788; n = 250 / 120.465 = 2.075 and 250 / 132 = 1.894.
TEST(WholeStateSolution, ThePlaneStartStateReadsAsWorkedByHand) {
  const Window w = Update({{"start", {"100", "60", "0", "-48", "0", "0", "250"}}, "."});
  // Keyed by quantity, so if several lines share one, the last of them is kept.
  std::map<Quantity, std::string> values;
  for (const SolutionStep& step : w.solution.steps)
    for (const SolutionLine& line : step.lines) values[line.quantity] = line.value;
  const std::map<Quantity, std::string> expected = {
      {Quantity::kInvariant1, "160"},     {Quantity::kInvariant2, "3696"},      {Quantity::kInvariant3, "0"},
      {Quantity::kPrincipal1, "132"},     {Quantity::kPrincipal2, "28"},        {Quantity::kPrincipal3, "0"},
      {Quantity::kAbsMaxShear, "66"},     {Quantity::kVonMises, "120.466"},     {Quantity::kTresca, "132"},
      {Quantity::kOctahedralShear, "56.788"}, {Quantity::kSafetyVonMises, "2.075"}, {Quantity::kSafetyTresca, "1.894"}};
  for (const auto& [q, text] : expected) EXPECT_EQ(values[q], text);
  const std::string plain = PlainSolution(w.solution);
  // The zero third invariant is still written as "− 0", so the substituted line keeps every term
  // of the formula.
  EXPECT_NE(plain.find("= \u03C3\u00B3 \u2212 160\u03C3\u00B2 + 3696\u03C3 \u2212 0\n"), std::string::npos) << plain;
  // A negative number is put in brackets before it is squared, and products with zero are written
  // out too.
  EXPECT_NE(plain.find("= 100 \u00B7 60 + 60 \u00B7 0 + 0 \u00B7 100 \u2212 (-48)\u00B2 \u2212 0\u00B2 \u2212 0\u00B2\n"),
            std::string::npos)
      << plain;
}

}  // namespace
