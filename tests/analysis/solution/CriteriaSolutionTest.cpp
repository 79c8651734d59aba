// The failure criteria's worked solution over a table of states and
// materials: every line works out to its shown digits, each factor's line
// shows the window's text, each criterion's step takes the region that
// applies, and every form of the text holds.
#include "analysis/solution/CriteriaSolution.h"

#include <gtest/gtest.h>

#include "analysis/solution/SolutionText.h"
#include "analysis/text/CriteriaTexts.h"
#include "tests/analysis/solution/SolutionChecks.h"
#include "tests/support/Materials.h"

namespace {

struct CriteriaCase {
  const char* name;
  StressTensor tensor;
  std::array<const char*, 6> typed;
};

// The regions of the piecewise forms, a whole state, no load and tiny and
// huge stresses.
const CriteriaCase kStates[] = {
    {"start state", {100, 60, 0, -48, 0, 0}, {"100", "60", "0", "-48", "0", "0"}},
    {"all tension", {120, 40, 0, 0, 0, 0}, {"120", "40", "0", "0", "0", "0"}},
    {"across, tension larger", {80, -30, 0, 0, 0, 0}, {"80", "-30", "0", "0", "0", "0"}},
    {"across, compression larger", {40, -120, 0, 30, 0, 0}, {"40", "-120", "0", "30", "0", "0"}},
    {"all compression", {-50, -130, 0, 10, 0, 0}, {"-50", "-130", "0", "10", "0", "0"}},
    {"whole state", {50, -20, 30, 10, -15, 25}, {"50", "-20", "30", "10", "-15", "25"}},
    {"no load", {0, 0, 0, 0, 0, 0}, {"0", "0", "0", "0", "0", "0"}},
    {"tiny", {1e-4, 2e-4, 0, 3e-4, 0, 0}, {"1e-4", "2e-4", "0", "3e-4", "0", "0"}},
    {"huge", {1.5e9, -2e9, 0, 7e8, 0, 0}, {"1.5e9", "-2e9", "0", "7e8", "0", "0"}},
};

using Case = SeparatedCase<CriteriaCase>;

class CriteriaSolutions : public ::testing::TestWithParam<Case> {
 protected:
  struct Worked {
    WholeStressResults results;
    Verdict verdict;
    Solution solution;
  };
  // Every criterion, by a material that gives each its strengths, and a
  // pore pressure.
  static Worked Work(const Case& c) {
    using namespace materials;
    const Material m = Combined({Ductile(250), YieldingUnequally(200, 300), Brittle(150, 500), Frictional(40, 30, 10)});
    const std::array<std::string, 8> typedMaterial = {"250", "200", "300", "150", "500", "40", "30", "10"};
    std::array<std::string, 6> typed;
    for (int i = 0; i < 6; ++i) typed[i] = AsWritten(c.state.typed[i], c.sep);
    Worked w;
    w.results = AnalyseWholeStress(c.state.tensor);
    w.verdict = JudgeAll(std::vector(kAllCriteria.begin(), kAllCriteria.end()), w.results, m);
    w.solution = CriteriaSolution(c.state.tensor, w.results, m, w.verdict, typed, typedMaterial, c.sep);
    return w;
  }
};

TEST_P(CriteriaSolutions, TheShownNumbersWorkedOutGiveTheShownValue) {
  ExpectEveryLineWorksOut(Work(GetParam()).solution);
}

TEST_P(CriteriaSolutions, EveryFigureHasOneTextAndEachSubstitutionItsFormulasShape) {
  const Solution s = Work(GetParam()).solution;
  ExpectOneTextPerFigure(s);
  ExpectSubstitutionsOfTheFormulasShape(s);
}

// A step a criterion, titled by it, whose factor line shows the window's box.
TEST_P(CriteriaSolutions, EachCriterionsFactorIsTheWindowsText) {
  const Worked w = Work(GetParam());
  ASSERT_EQ(w.solution.steps.size(), w.verdict.judgements.size() + 2);
  for (std::size_t i = 0; i < w.verdict.judgements.size(); ++i) {
    const Judgement& j = w.verdict.judgements[i];
    const SolutionStep& step = w.solution.steps[i + 1];
    SCOPED_TRACE(step.title);
    const auto factor = std::find_if(step.lines.begin(), step.lines.end(), [](const SolutionLine& l) {
      return FormulaText(l.lhs, FormulaForm::kPlain, ".") == "n";
    });
    ASSERT_NE(factor, step.lines.end());
    ExpectTheWindowsTextOrSaidHow(w.solution, *factor, JudgementText(j, GetParam().sep));
  }
  EXPECT_EQ(FormulaText(w.solution.steps.back().notes[0], FormulaForm::kPlain, "."), VerdictText(w.verdict, GetParam().sep));
}

TEST_P(CriteriaSolutions, TextMarkdownSpokenAndRichFormsHold) {
  const Solution s = Work(GetParam()).solution;
  ExpectPlainTextHandsBackTheValues(s);
  ExpectMathParses(MarkdownSolution(s));
  ExpectSpokenInWords(s);
  ExpectRichTextWellFormed(s);
}

INSTANTIATE_TEST_SUITE_P(Table, CriteriaSolutions, ::testing::ValuesIn(UnderBothSeparators(kStates)),
                         SeparatedCaseName<CriteriaCase>);

// A criterion that cannot judge says why in its step, with no line; the
// regions are said as they apply.
TEST(CriteriaSolution, RefusalsAndRegionsInWords) {
  const StressTensor t{40, -120, 0, 0, 0, 0};
  const WholeStressResults r = AnalyseWholeStress(t);
  const Material m = materials::Brittle(150, 500);
  const std::vector<Criterion> asked = {Criterion::kVonMises, Criterion::kModifiedMohr};
  const Verdict v = JudgeAll(asked, r, m);
  const Solution s = CriteriaSolution(t, r, m, v, {"40", "-120", "0", "0", "0", "0"},
                                      {"", "", "", "150", "500", "", "", ""}, ".");
  const std::string text = PlainSolution(s);
  EXPECT_NE(text.find("Von Mises needs a yield strength Sy, a positive number: no factor."), std::string::npos) << text;
  EXPECT_TRUE(s.steps[1].lines.empty());
  EXPECT_NE(text.find("\u2212\u03C33 > \u03C31"), std::string::npos) << text;
  EXPECT_NE(text.find("n = 1 / ((Suc \u2212 Sut) \u00B7 \u03C31 / (Suc \u00B7 Sut) \u2212 \u03C33 / Suc)"), std::string::npos)
      << text;
}

}  // namespace
