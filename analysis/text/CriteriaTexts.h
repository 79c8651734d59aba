#pragma once

// The failure criteria's texts: the material's captions, each criterion's
// factor of safety or why it cannot judge, the verdict in a sentence and
// the caption, tab, value lines Copy Results hands on; one place for the
// window, its worked solution and their tests.

#include <array>
#include <string>
#include <string_view>

#include "analysis/criteria/FailureCriteria.h"

namespace tq::analysis {

// The material's boxes, in this order.
enum MaterialField {
  kYieldField, kYieldTensionField, kYieldCompressionField, kUltimateTensionField, kUltimateCompressionField,
  kCohesionField, kFrictionAngleField, kPorePressureField, kMaterialFieldCount
};
inline constexpr std::array<const char*, kMaterialFieldCount> kMaterialCaptions = {
    "Yield Strength Sy",
    "Yield Strength in Tension Syt",
    "Yield Strength in Compression Syc",
    "Ultimate Tensile Strength Sut",
    "Ultimate Compressive Strength Suc",
    "Cohesion c",
    "Friction Angle \u03C6 (\u00B0)",
    "Pore Pressure u"};

// "Factor of Safety (von Mises)", as the 3D window captions its two.
std::string FactorCaption(Criterion criterion);

// The factor ("∞" where the load line never reaches the envelope), or why
// the criterion cannot judge.
std::string JudgementText(const Judgement& judgement, std::string_view decimalSeparator);

// One sentence: "Fails by von Mises: it yields at 0.84 of this load.",
// "Safe: von Mises governs, factor 1.364.", and the cases between.
std::string VerdictText(const Verdict& verdict, std::string_view decimalSeparator);

// The six components and the principal stresses of the state, the
// strengths given, each criterion's factor (or its refusal), the governing
// one, the critical plane of Mohr–Coulomb and the verdict: caption, tab,
// value lines.
std::string CriteriaTable(const StressTensor& tensor, const WholeStressResults& state, const Material& material,
                          const Verdict& verdict, std::string_view decimalSeparator);

}  // namespace tq::analysis
