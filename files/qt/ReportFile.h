#pragma once

// Writing the report: the locale's date, time and separator in the locale's
// 8-bit encoding, and a file that is either wholly written or not touched.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <string_view>

#include "analysis/plane/StressAnalysis.h"

namespace tq::files {

// The date in the locale's short form, then, unless the time is exactly
// midnight, a blank and the time with seconds, without a time zone.
QString ReportTimeText(const QDateTime& when, const QLocale& locale);

// A locale's long time format without its time-zone field, the brackets
// around it, or letters Qt's formatter would print as they stand.
QString ReportTimeFormat(const QString& longFormat);

// Writes the report to path as SaveBytes writes a file: whole or not at
// all, with the "Cannot create file" error. timeText and decimalSeparator
// (the one the panel uses, UTF-8) are written in the locale's 8-bit
// encoding.
void WriteReport(const QString& path, const analysis::StressInputs& inputs, const analysis::StressResults& results,
                 const QString& timeText, std::string_view decimalSeparator);

// Writes lines of the locale's texts (a Tools window's inputs and results,
// say) to path as WriteReport writes the report: in the locale's 8-bit
// encoding, CR LF after every line, whole or not at all.
void WriteTextLines(const QString& path, const QStringList& lines);

}  // namespace tq::files
