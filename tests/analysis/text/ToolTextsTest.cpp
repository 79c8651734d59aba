/*
 * Checks the texts and copyable tables for whole stress states and strain rosettes, and the short
 * number labels of the Tools windows. Two helpers supply ready-made results, so the text functions
 * are tested without running an analysis. The tests then vary what is optional, such as yield
 * strength, stresses or the results themselves, and look at which lines go blank, disappear or
 * stay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analysis/text/CoordinatePair.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/RosetteTexts.h"
#include "analysis/text/WholeStateTexts.h"

using namespace tq::analysis;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Figures of the plane state 100, 60, -48 with principal stresses near 132, 28 and 0, so I2 is 132
// * 28 = 3696. The first and second are nudged by 0.0004 and the third by -0.0001, to show that
// rounding hides this and leaves no "-0".
WholeStressResults SomeWholeState() {
  WholeStressResults r;
  r.principal = {132.0004, 27.9996, -0.0001};
  r.directions = {{{0.8320502943, -0.5547001962, 0}, {0.5547001962, 0.8320502943, 0}, {0, 0, 1}}};
  r.absMaxShear = 66;
  r.vonMises = 120.46576;
  r.tresca = 132;
  r.octahedralShear = 56.78795;
  r.invariant1 = 160;
  r.invariant2 = 3696;
  r.invariant3 = kInf;  // a cube of the stresses beyond the double range
  return r;
}

TEST(WholeStateTexts, FiguresRoundAsThePanelDoesAndWhatDoesNotFitSaysSo) {
  const auto texts = WholeStateTexts(SomeWholeState(), std::nullopt, ",");
  EXPECT_EQ(texts[kSigma1Row], "132");
  EXPECT_EQ(texts[kSigma2Row], "28");
  EXPECT_EQ(texts[kSigma3Row], "0");
  // Components are parted by semicolons, which stay distinct from a decimal comma.
  EXPECT_EQ(texts[kDirection1Row], "0,832; -0,555; 0");
  EXPECT_EQ(texts[kDirection3Row], "0; 0; 1");
  EXPECT_EQ(texts[kVonMisesRow], "120,466");
  EXPECT_EQ(texts[kOctahedralRow], "56,788");
  EXPECT_EQ(texts[kInvariant3Row], "out of range");
  EXPECT_EQ(texts[kSafetyVonMisesRow], "") << "no yield strength, no factors";
  EXPECT_EQ(texts[kSafetyTrescaRow], "");
}

// 250 over 120.46576 and over 132; a state without equivalent stress never
// yields.
TEST(WholeStateTexts, FactorsOfSafetyWithAYieldStrength) {
  const auto texts = WholeStateTexts(SomeWholeState(), 250.0, ".");
  EXPECT_EQ(texts[kSafetyVonMisesRow], "2.075");
  EXPECT_EQ(texts[kSafetyTrescaRow], "1.894");
  // Default results carry no equivalent stress, so the factor is expected as the infinity sign.
  const auto none = WholeStateTexts(WholeStressResults{}, 250.0, ".");
  EXPECT_EQ(none[kSafetyVonMisesRow], "\u221E");
  EXPECT_EQ(none[kSafetyTrescaRow], "\u221E");
  EXPECT_EQ(SafetyFactorText(kInf, "."), "\u221E");
  // Infinity is a meaningful factor here, but NaN is not a number to show and gets the same words
  // as an invariant that does not fit.
  EXPECT_EQ(SafetyFactorText(std::nan(""), "."), "out of range");
}

TEST(WholeStateTable, InputsThenTheResultsShownLineByLine) {
  // The order is x, y, z, then xy, yz, zx; the last shear of 0.0004 must print as 0.
  const StressTensor t{100, 60, 0, -48, 0, 0.0004};
  const WholeStressResults r = SomeWholeState();
  const std::string table = WholeStateTable(t, 250.0, &r, ".");
  EXPECT_TRUE(table.starts_with("Normal Stress \u03C3x\t100\nNormal Stress \u03C3y\t60\nNormal Stress \u03C3z\t0\n"
                                "Shear Stress \u03C4xy\t-48\nShear Stress \u03C4yz\t0\nShear Stress \u03C4zx\t0\n"
                                "Yield Strength (optional)\t250\nPrincipal Stress \u03C31\t132\n"))
      << table;
  EXPECT_NE(table.find("Direction of \u03C31 (x; y; z)\t0.832; -0.555; 0\n"), std::string::npos) << table;
  EXPECT_NE(table.find("Invariant I3\tout of range\n"), std::string::npos) << table;
  EXPECT_TRUE(table.ends_with("Factor of Safety (von Mises)\t2.075\nFactor of Safety (Tresca)\t1.894\n")) << table;

  // In the table a missing yield strength removes its input line and both factor lines, whereas
  // WholeStateTexts keeps those rows as empty strings.
  const std::string withoutYield = WholeStateTable(t, std::nullopt, &r, ".");
  EXPECT_EQ(withoutYield.find("Yield Strength"), std::string::npos) << withoutYield;
  EXPECT_EQ(withoutYield.find("Factor of Safety"), std::string::npos) << withoutYield;
  // "Principal" first occurs in the first result line, so the text before it is exactly the block
  // of inputs.
  EXPECT_EQ(WholeStateTable(t, std::nullopt, nullptr, "."), withoutYield.substr(0, withoutYield.find("Principal")))
      << "no results: the inputs alone";
}

// The figures agree with one another: the centre is (500 - 100) / 2 = 200 and the radius
// sqrt(300^2 + 100^2) = 316.228, giving 516.228 and -116.228. The largest shear strain is their
// difference, 632.456. The angle stays filled in even when anyAngle is set, so a text that ignored
// the flag would show 9.217.
StrainResults SomeStrains(bool anyAngle) {
  StrainResults s;
  s.state = {500, -100, 200};
  s.principal1 = 516.2277660168;
  s.principal2 = -116.2277660168;
  s.maxShear = 632.4555320337;
  s.principalAngle = 9.2174744;
  s.anyAngle = anyAngle;
  return s;
}

TEST(RosetteTexts, StrainsAlwaysStressesOnlyWithEAndNu) {
  const auto withStresses = RosetteTexts(SomeStrains(false), PlaneStress{103.2967, 10.98901, 15.38462}, ",");
  EXPECT_EQ(withStresses[kStrain1Row], "516,228");
  EXPECT_EQ(withStresses[kMaxShearStrainRow], "632,456");
  EXPECT_EQ(withStresses[kStrainAngleRow], "9,217");
  EXPECT_EQ(withStresses[kStressXRow], "103,297");
  EXPECT_EQ(withStresses[kShearStressRow], "15,385");
  // Without stresses the rows still exist but hold empty strings, so the row indices keep their
  // meaning.
  const auto strainsOnly = RosetteTexts(SomeStrains(true), std::nullopt, ".");
  EXPECT_EQ(strainsOnly[kStrainXRow], "500");
  EXPECT_EQ(strainsOnly[kStrainAngleRow], "Any Angle") << "its stored angle is stale";
  for (int row : {kStressXRow, kStressYRow, kShearStressRow}) EXPECT_EQ(strainsOnly[row], "") << row;
}

TEST(RosetteTable, TheLayoutAndTheBoxesAsTypedThenEveryResultLine) {
  // Three gauge angles come first, then the three readings, with Poisson's ratio last and left
  // empty. These readings give the helper's strains: the shear is 2 * 300 - (500 - 100) = 200. The
  // blanks around 500 must not reach the table.
  const std::array<std::string, kRosetteInputCount> typed = {"0", "45", "90", " 500 ", "300", "-100", "200", ""};
  const std::string table = RosetteTable("Custom", typed, SomeStrains(false), std::nullopt, ".");
  EXPECT_TRUE(table.starts_with("Layout\tCustom\nGauge A Angle (\u00B0)\t0\n")) << table;
  EXPECT_NE(table.find("Gauge A Reading (\u00B5\u03B5)\t500\n"), std::string::npos) << table;
  EXPECT_NE(table.find("Poisson's Ratio \u03BD\t\n"), std::string::npos) << table;
  EXPECT_NE(table.find("Principal Strain \u03B51 (\u00B5\u03B5)\t516.228\n"), std::string::npos) << table;
  EXPECT_TRUE(table.ends_with("Shear Stress \u03C4xy (MPa)\t\n")) << table;
  // Even with neither strains nor stresses the captions remain, each followed by a tab and no
  // value, so the table keeps its lines.
  const std::string none = RosetteTable("Custom", typed, std::nullopt, std::nullopt, ".");
  EXPECT_NE(none.find("Normal Strain \u03B5x (\u00B5\u03B5)\t\n"), std::string::npos) << none;
}

}  // namespace

// The Tools windows' circles label a number of any size by its significant
// digits: the label pattern's text where it holds the value, a bounded count
// of digits where it would not.
TEST(SignificantLabel, BoundedDigitsNeverZeroForAValue) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {73.7, "73.7"},                          // the label pattern's own text
      {-40557.98, "-40557.98"},                //
      {100000, "100000"},                      //
      {0, "0"},                                //
      {2854101966249684.5, "2.8541E15"},       // seventeen digits as six, trailing zeros dropped
      {-1063631.7803, "-1.06363E6"},           // nine digits as six
      {1e-9, "1E-9"},                          // 0 under the pattern
      {-3e-9, "-3E-9"},                        //
      {0.0123, "0.0123"},                      // the pattern's 0.01 would be 19 % off
      {0.000123, "0.000123"},                  //
      {1.5e-7, "1.5E-7"},                      //
      {1e300, "1E300"},                        //
  };
  for (const auto& c : cases) EXPECT_EQ(SignificantLabel(c.value, "."), c.text) << c.value;
  EXPECT_EQ(SignificantLabel(2854101966249684.5, ","), "2,8541E15");
  EXPECT_EQ(SignificantPair(1e-9, -2e-9, "."), "[1E-9,-2E-9]");
  // Under a decimal comma a comma between the two would make them one number.
  EXPECT_EQ(SignificantPair(17.0005, 93.629, "."), "[17,93.63]");
  // Both numbers are rounded before they are joined: 17.0005 becomes 17 and 93.629 becomes 93,63.
  EXPECT_EQ(SignificantPair(17.0005, 93.629, ","), "[17; 93,63]");
  // Any value reads back within six digits, and as a number in the boxes' rule.
  for (double v = 1e-12; v < 1e16; v *= 7.3) {
    double back = 0;
    const std::string text = SignificantLabel(-v, ".");
    // Stops at the first label that cannot be read, since back would say nothing about the label
    // then.
    ASSERT_TRUE(TryStrToFloat(text, ".", back)) << text;
    // Six significant digits are at most 5e-6 of the value off; the wider bound leaves room for
    // the pattern's fixed decimals, as with 17.0005 shown as 17, about 3e-5 off.
    EXPECT_NEAR(back, -v, 5e-4 * v) << text;
    // The longest form expected has a sign, six digits with a point and a negative two-digit
    // exponent: -1.06363E-12 is 12 characters.
    EXPECT_LE(text.size(), 12u) << text;
  }
}
