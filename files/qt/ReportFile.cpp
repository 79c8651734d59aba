#include "files/qt/ReportFile.h"

#include <langinfo.h>

#include <QRegularExpression>

#include "analysis/report/Charset.h"
#include "analysis/report/Report.h"
#include "files/qt/SaveFile.h"

namespace tq::files {

using namespace analysis;

namespace {

// The locale's texts in the character set of the user's locale, which the
// application's start-up has set from the environment.
std::string Encoded(const QString& text) {
  return EncodeInCharset(text.toStdString(), nl_langinfo(CODESET));
}

bool IsTimeField(QChar c) { return QStringLiteral("hHmszaApP").contains(c); }

}  // namespace

QString ReportTimeFormat(const QString& longFormat) {
  QString format;
  bool quoted = false;
  for (qsizetype i = 0; i < longFormat.size(); ++i) {
    const QChar c = longFormat[i];
    if (c == '\'') quoted = !quoted;
    if (quoted || c == '\'' || c.unicode() > 0x7f || !c.isLetter() || IsTimeField(c)) {
      format += c;
    } else if (c == 'B' || c == 'b') {
      // A day period ("in the afternoon") Qt's formatter does not know:
      // the locale's AM/PM text says nearly as much.
      while (i + 1 < longFormat.size() && longFormat[i + 1] == c) ++i;
      format += QStringLiteral("AP");
    }
    // Anything else Latin is a time-zone field ('t') or a letter the
    // formatter would print as it stands: left out.
  }
  // Brackets the time zone stood in, and blanks doubled by its going. Empty
  // brackets inside others leave the outer ones empty: again until none is.
  static const QRegularExpression emptyBrackets(QStringLiteral("[\\[(]\\s*[\\])]"));
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (qsizetype before = -1; before != format.size();) {
    before = format.size();
    format.remove(emptyBrackets);
  }
  format.replace(blanks, QStringLiteral(" "));
  return format.trimmed();
}

QString ReportTimeText(const QDateTime& when, const QLocale& locale) {
  QString text = locale.toString(when.date(), QLocale::ShortFormat);
  const QTime time = when.time();
  if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
    text += ' ' + locale.toString(time, ReportTimeFormat(locale.timeFormat(QLocale::LongFormat)));
  return text;
}

void WriteReport(const QString& path, const StressInputs& inputs, const StressResults& results,
                 const QString& timeText, std::string_view decimalSeparator) {
  const QString separator = QString::fromUtf8(decimalSeparator.data(), static_cast<qsizetype>(decimalSeparator.size()));
  const std::string bytes =
      ReportBytes(ReportLines(inputs, results, Encoded(timeText), Encoded(separator)));
  SaveBytes(path, QByteArray::fromStdString(bytes));
}

void WriteTextLines(const QString& path, const QStringList& lines) {
  std::vector<std::string> encoded;
  encoded.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) encoded.push_back(Encoded(line));
  SaveBytes(path, QByteArray::fromStdString(ReportBytes(encoded)));
}

}  // namespace tq::files
