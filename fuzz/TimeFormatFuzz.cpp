// The cleaner of a locale's long time format for the report, on any format
// string. Properties:
//  - outside quotes, every ASCII letter left is one Qt's time formatter
//    knows (h H m s z a A p P): nothing is printed as it stands;
//  - no hour, minute, second or millisecond field is lost or added;
//  - nothing outside quotes but letters, blanks and brackets goes, and
//    nothing quoted but blanks and brackets;
//  - cleaning a cleaned format changes nothing;
//  - Qt formats a time with it.
#include <QLocale>
#include <QString>
#include <QTime>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/qt/ReportFile.h"

using namespace tq::files;

namespace {

[[noreturn]] void Broken(const char* what, const QString& format, const QString& cleaned) {
  std::fprintf(stderr, "property broken: %s (format \"%s\", cleaned \"%s\")\n", what, qPrintable(format),
               qPrintable(cleaned));
  std::abort();
}

bool IsAsciiLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What stands outside quotes, as Qt's formatter reads them: a quote opens
// and closes literal text, two quotes in a row are one quote.
struct Fields {
  int counts[128] = {};  // ASCII letters outside quotes
  QString others;        // outside quotes: everything but letters, blanks and brackets
  QString quotedText;    // inside quotes: everything but blanks and brackets
  bool strayLetter = false;
};

Fields Unquoted(const QString& format) {
  Fields fields;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == '\'') {
      quoted = !quoted;
      continue;
    }
    const bool blankOrBracket = c.isSpace() || QStringLiteral("[]()").contains(c);
    if (quoted) {
      if (!blankOrBracket) fields.quotedText += c;
      continue;
    }
    if (IsAsciiLetter(c)) {
      ++fields.counts[c.unicode()];
      if (!QStringLiteral("hHmszaApP").contains(c)) fields.strayLetter = true;
    } else if (!blankOrBracket) {
      fields.others += c;
    }
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte says how the rest is read: UTF-8 (what locales hold) or
  // raw UTF-16, which reaches every QChar, lone surrogates included.
  if (size == 0) return 0;
  const char* rest = reinterpret_cast<const char*>(data + 1);
  const qsizetype length = static_cast<qsizetype>(size - 1);
  QString format;
  if (data[0] & 1) {
    std::u16string units(static_cast<std::size_t>(length / 2), u'\0');
    std::memcpy(units.data(), rest, units.size() * sizeof(char16_t));
    format = QString::fromStdU16String(units);
  } else {
    format = QString::fromUtf8(rest, length);
  }
  const QString cleaned = ReportTimeFormat(format);

  const Fields before = Unquoted(format), after = Unquoted(cleaned);
  if (after.strayLetter) Broken("a letter the formatter prints as it stands", format, cleaned);
  for (const char field : {'h', 'H', 'm', 's', 'z'})
    if (before.counts[int(field)] != after.counts[int(field)]) Broken("a time field lost or added", format, cleaned);
  if (before.others != after.others) Broken("something else than letters, blanks or brackets went", format, cleaned);
  if (before.quotedText != after.quotedText) Broken("quoted text changed", format, cleaned);
  if (ReportTimeFormat(cleaned) != cleaned) Broken("cleaning twice changes it", format, cleaned);
  (void)QLocale::c().toString(QTime(13, 5, 9, 250), cleaned);
  return 0;
}
