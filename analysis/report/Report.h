#pragma once

// The result report: 26 lines from the stored records, byte for byte. Pure;
// the caller hands in the texts that depend on the locale already in the
// report's 8-bit encoding.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/plane/StressAnalysis.h"

namespace tq::analysis {

inline constexpr int kReportLineCount = 26;
inline constexpr std::string_view kReportFilter = "Text files (*.txt)";
inline constexpr std::string_view kReportProposedName = "Mohr's Circle Results";

// timeText: the date and time of line 7; decimalSeparator: for the numbers.
std::vector<std::string> ReportLines(const StressInputs& inputs, const StressResults& results,
                                     std::string_view timeText, std::string_view decimalSeparator);

// Every line followed by CR LF, the last one too.
std::string ReportBytes(const std::vector<std::string>& lines);

// The chosen name, with ".txt" appended unless it already ends in ".txt" in
// any letter case.
std::string ReportFileName(std::string_view chosen);

}  // namespace tq::analysis
