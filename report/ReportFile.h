#pragma once

// Writing the report: the locale's date, time and separator in the locale's
// 8-bit encoding, and a file that is either wholly written or not touched.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <string_view>

#include "StressAnalysis.h"

// The date in the locale's short form, then, unless the time is exactly
// midnight, a blank and the time with seconds, without a time zone.
QString ReportTimeText(const QDateTime& when, const QLocale& locale);

// Writes the report to path through a temporary file beside it, renamed into
// place only when everything was written: a failure at any point leaves no
// half report and keeps an existing file. timeText and decimalSeparator (the
// one the panel uses, UTF-8) are written in the locale's 8-bit encoding.
// Throws std::runtime_error with "Cannot create file "<full path>". <reason>"
// on failure.
void WriteReport(const QString& path, const StressInputs& inputs, const StressResults& results,
                 const QString& timeText, std::string_view decimalSeparator);
