/*
 * Turns one analysis, its inputs and results, into the text of a report and then into the bytes to
 * store. ReportLines lays out the fixed wording and formatted figures as separate lines without
 * endings, and ReportBytes joins them and adds the endings. Nothing here touches a file or keeps
 * state between calls.
 */
#include "analysis/report/Report.h"

#include "analysis/text/FileNames.h"
#include "analysis/text/MakerData.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/ResultTexts.h"

namespace tq::analysis {

namespace {

// The count must not be negative: the cast would make it a huge size and the string constructor
// would throw.
std::string Stars(int count) { return std::string(static_cast<std::size_t>(count), '*'); }

}  // namespace

std::vector<std::string> ReportLines(const StressInputs& in, const StressResults& r,
                                     std::string_view timeText, std::string_view sep) {
  auto number = [sep](double v) { return FormatFloat(kResultPattern, v, sep); };
  const auto results = ResultTexts(r, sep);
  const std::string stars = Stars(60);

  std::vector<std::string> lines;
  // This sets capacity, not length. The pushes below must themselves add up to 26: 11 down to the
  // input heading, 4 inputs, a blank, the results heading and 9 results.
  lines.reserve(kReportLineCount);
  lines.push_back(stars);
  lines.push_back("*************** Tensorquadrantix version 1.0 ***************");
  lines.push_back("*** A program for plane stress analysis by Mohr's Circle ***");
  lines.push_back("************* developed by Quenvaril (" + std::string(kDeveloperNameGbk) + ") **************");
  lines.push_back(Stars(13) + std::string(11, ' ') + std::string(WebsiteAddress) + std::string(8, ' ') + Stars(15));
  lines.push_back(stars);
  lines.push_back("TIME: " + std::string(timeText));
  lines.push_back(stars);
  lines.push_back(stars);
  lines.push_back("");
  lines.push_back("INPUT PARAMETERS:");
  // The labels' spelling and blanks are the report's own.
  lines.push_back("Normal Stress in X Axis: " + number(in.normalX));
  lines.push_back("Normal Stress in Y Axis: " + number(in.normalY));
  lines.push_back("Shear Stress ( Taoxy ): " + number(in.shearXY));
  // The angle is printed from the stored input without WithoutWholeTurns, so 450 degrees is not
  // reduced to 90.
  lines.push_back("Rotatin Angle (in degree ): " + number(in.rotationAngle));
  lines.push_back("");
  lines.push_back("RESULTS:");
  lines.push_back("Max Normal Stress: " + results[kMaxNormalRow]);
  lines.push_back("Min Normal Stress: " + results[kMinNormalRow]);
  lines.push_back("Max Shear Stress: " + results[kMaxShearRow]);
  lines.push_back("Average Stress: " + results[kAverageRow]);
  lines.push_back("Principal Stress Plane Angle: " + results[kPrincipalAngleRow]);
  lines.push_back("Max Shear Stress Plane Angle: " + results[kMaxShearAngleRow]);
  lines.push_back("Normal Stress in X' Axis: " + results[kRotatedNormalXRow]);
  lines.push_back("Normal Stress in Y' Axis: " + results[kRotatedNormalYRow]);
  lines.push_back("Shear Stress ( Taox'y' ): " + results[kRotatedShearRow]);
  return lines;
}

// An empty line still yields its two bytes, while an empty list yields an empty string.
std::string ReportBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line;
    // The CR is already included, so a stream that translates LF to CR LF would double it; write
    // the bytes in binary mode.
    bytes += "\r\n";
  }
  return bytes;
}

std::string ReportFileName(std::string_view chosen) { return WithExtension(chosen, ".txt"); }

}  // namespace tq::analysis
