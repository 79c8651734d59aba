/*
 * Builds the report's bytes in the locale's 8-bit encoding and saves them as one file. The caller
 * makes the time text first with ReportTimeText and hands it to WriteReport, which encodes it and
 * the separator, has the lines made from them and writes the result; each file step that fails
 * ends in the same exception.
 */
#include "ReportFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <stdexcept>

#include "Report.h"

namespace {

// The locale's 8-bit encoding; a character it cannot hold becomes "?".
std::string Encoded(const QString& text) {
  QStringEncoder encoder(QStringEncoder::System, QStringEncoder::Flag::Default);
  const QByteArray bytes = encoder.encode(text);
  return bytes.toStdString();
}

QString TimeWithoutZone(const QLocale& locale) {
  // The long form with seconds, less any time-zone field ('t').
  QString format;
  bool quoted = false;
  // A quoted 't' is literal text and stays. "HH:mm:ss t" becomes "HH:mm:ss " and the final trim
  // drops the blank.
  for (QChar c : locale.timeFormat(QLocale::LongFormat)) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && c == 't') continue;
    format += c;
  }
  return format.trimmed();
}

}  // namespace

QString ReportTimeText(const QDateTime& when, const QLocale& locale) {
  QString text = locale.toString(when.date(), QLocale::ShortFormat);
  const QTime time = when.time();
  // Milliseconds are not looked at, so 00:00:00.500 also counts as midnight.
  if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
    text += ' ' + locale.toString(time, TimeWithoutZone(locale));
  return text;
}

void WriteReport(const QString& path, const StressInputs& inputs, const StressResults& results,
                 const QString& timeText, std::string_view decimalSeparator) {
  const QString separator = QString::fromUtf8(decimalSeparator.data(), static_cast<qsizetype>(decimalSeparator.size()));
  const std::string bytes =
      ReportBytes(ReportLines(inputs, results, Encoded(timeText), Encoded(separator)));
  QSaveFile file(path);
  // Throws, so no caller needs a return after it; the unwinding destroys file, which discards the
  // uncommitted temporary.
  auto fail = [&] {
    QString reason = file.errorString().trimmed();
    while (reason.endsWith('.') || reason.endsWith(' ')) reason.chop(1);
    throw std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2")
                                 .arg(QFileInfo(path).absoluteFilePath(), reason)
                                 .toLocal8Bit()
                                 .toStdString());
  };
  if (!file.open(QIODevice::WriteOnly)) fail();
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) fail();
  // Buffered data may reach the disk only here, so a full disk can still show up at this step.
  if (!file.commit()) fail();
}
