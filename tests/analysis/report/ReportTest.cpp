/*
 * Pins the exact text of a plane stress report, the naming of its output file and the conversion
 * of UTF-8 text to other charsets. Inputs pass through AnalyseStress into a results struct,
 * ReportLines turns both into lines, and ReportBytes joins those with CRLF endings. Time stamp and
 * decimal separator are passed in as arguments, so the expected text does not depend on clock or
 * locale.
 */
#include <gtest/gtest.h>

#include "analysis/report/Report.h"

using namespace tq::analysis;

namespace {

StressResults Analysed(const StressInputs& in) {
  StressResults r;
  AnalyseStress(in, r);
  return r;
}

TEST(Report, DefaultStateByteForByte) {
  // Round numbers by hand: the centre is (100+60)/2 = 80 and the radius sqrt(20² + 48²) = 52,
  // giving 132 and 28. The principal angle is atan(-96/40)/2 = -33.69, and the shear plane lies 45
  // degrees on, at 11.31.
  const StressInputs in{100, 60, -48, 30};
  const std::string bytes = ReportBytes(ReportLines(in, Analysed(in), "17.12.2026 14:03:22", "."));
  const std::string expected =
      "************************************************************\r\n"
      "*************** Tensorquadrantix version 1.0 ***************\r\n"
      "*** A program for plane stress analysis by Mohr's Circle ***\r\n"
      "************* developed by Quenvaril (\xC0\xA5\xCD\xDF\xEE\xA3) **************\r\n"
      "*************           tquad.example        ***************\r\n"
      "************************************************************\r\n"
      "TIME: 17.12.2026 14:03:22\r\n"
      "************************************************************\r\n"
      "************************************************************\r\n"
      "\r\n"
      "INPUT PARAMETERS:\r\n"
      "Normal Stress in X Axis: 100\r\n"
      "Normal Stress in Y Axis: 60\r\n"
      "Shear Stress ( Taoxy ): -48\r\n"
      "Rotatin Angle (in degree ): 30\r\n"
      "\r\n"
      "RESULTS:\r\n"
      "Max Normal Stress: 132\r\n"
      "Min Normal Stress: 28\r\n"
      "Max Shear Stress: 52\r\n"
      "Average Stress: 80\r\n"
      "Principal Stress Plane Angle: -33.69\r\n"
      "Max Shear Stress Plane Angle: 11.31\r\n"
      "Normal Stress in X' Axis: 48.431\r\n"
      "Normal Stress in Y' Axis: 111.569\r\n"
      "Shear Stress ( Taox'y' ): -41.321\r\n";
  EXPECT_EQ(bytes, expected);
  const auto lines = ReportLines(in, Analysed(in), "t", ".");
  ASSERT_EQ(lines.size(), 26u);
  // Index 6 is left out because the TIME line varies in length. Widths are counted in bytes.
  for (int i : {0, 1, 2, 3, 4, 5, 7, 8}) EXPECT_EQ(lines[i].size(), 60u) << "line " << i + 1;
}

TEST(Report, DegenerateStateAndCommaSeparator) {
  const StressInputs in{50, 50, 0, 30};
  StressResults r = Analysed({100.12345, 60, -48, 30});  // earlier angles, now stale
  // Clearing the flag means only the second AnalyseStress call can set it. Equal normal stresses
  // without shear give a circle of radius 0, so no plane is special and the old angles must not be
  // printed.
  r.anyAngle = false;
  AnalyseStress(in, r);
  const auto lines = ReportLines(in, r, "x", ",");
  EXPECT_EQ(lines[21], "Principal Stress Plane Angle: Any Angle");
  EXPECT_EQ(lines[22], "Max Shear Stress Plane Angle: Any Angle");
  EXPECT_EQ(lines[23], "Normal Stress in X' Axis: 50");
  EXPECT_EQ(lines[24], "Normal Stress in Y' Axis: 50");
  EXPECT_EQ(lines[25], "Shear Stress ( Taox'y' ): 0");
  const StressInputs precise{100.12345, 2.5, 0, 0};
  EXPECT_EQ(ReportLines(precise, Analysed(precise), "x", ",")[11], "Normal Stress in X Axis: 100,123");
}

TEST(ReportFileName, TxtInAnyCaseStaysElseTxtIsAppended) {
  // Only a final ".txt" counts, dot included: "txt" gains the suffix, while ".txt" stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"result", "result.txt"},           {"result.TXT", "result.TXT"},
      {"result.Txt", "result.Txt"},       {"result.text", "result.text.txt"},
      {"result.txt.bak", "result.txt.bak.txt"}, {"a", "a.txt"},
      {"txt", "txt.txt"},                 {".txt", ".txt"},
      {"/home/u/Mohr's Circle Results", "/home/u/Mohr's Circle Results.txt"}};
  for (auto [chosen, written] : cases) EXPECT_EQ(ReportFileName(chosen), written) << chosen;
}

}  // namespace

#include "analysis/report/Charset.h"

namespace {

TEST(EncodeInCharset, EightBitSetsTakeWhatTheyHoldAndAQuestionMarkForTheRest) {
  EXPECT_EQ(EncodeInCharset("3:20 \xCE\xBC.\xCE\xBC.", "ISO-8859-7"), "3:20 \xEC.\xEC.");
  // One question mark replaces a whole character, not each of its bytes. The literal is split
  // because "\xA51" would be read as a single hex escape.
  EXPECT_EQ(EncodeInCharset("\xE6\x97\xA5" "1\xCE\xBC", "ISO-8859-1"), "?1?");
  EXPECT_EQ(EncodeInCharset("caf\xC3\xA9", "CP1252"), "caf\xE9");
  EXPECT_EQ(EncodeInCharset("\xE6\x97\xA5", "UTF-8"), "\xE6\x97\xA5");
  EXPECT_EQ(EncodeInCharset("a\xFF" "b", "ISO-8859-1"), "a?b") << "a broken sequence";
  // An unknown charset name returns the text unchanged.
  EXPECT_EQ(EncodeInCharset("plain", "NO-SUCH-CHARSET"), "plain");
  // The two-byte character comes last, so output cut short on long input would fail the
  // comparison.
  const std::string longText(1000, 'x');
  EXPECT_EQ(EncodeInCharset(longText + "\xCE\xBC", "ISO-8859-7"), longText + "\xEC");
}

}  // namespace
