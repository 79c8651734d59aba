#include "files/qt/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>
#include <string_view>

#include "analysis/text/QuotedText.h"
#include "files/InPlace.h"

namespace tq::files {

using namespace analysis;

namespace {

[[noreturn]] void Fail(const QString& path, QString reason) {
  reason = reason.trimmed();
  while (reason.endsWith('.') || reason.endsWith(' ')) reason.chop(1);
  const std::string quoted = QuotedUserText(QFileInfo(path).absoluteFilePath().toStdString());
  throw std::runtime_error("Cannot create file " + quoted + ". " + reason.toStdString());
}

}  // namespace

void SaveBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, so a full disk fails the write itself: a buffered save file
  // meets it only in the flush before renaming, and then puts the short
  // file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // No temporary file beside it (a folder the user may not add to): an
    // existing file is written in place.
    if (!QFileInfo(path).isFile()) Fail(path, file.errorString());
    const auto written =
        WriteInPlace(QFile::encodeName(path).constData(), std::string_view(bytes.constData(), bytes.size()));
    if (!written) Fail(path, qt_error_string(written.error()));
    return;
  }
  auto fail = [&] {
    const QString reason = file.errorString();
    // Nothing of a failed write is put in place.
    file.cancelWriting();
    Fail(path, reason);
  };
  // A write the disk has room for only part of returns short, with no error;
  // the next one meets the full disk and says so.
  for (qsizetype written = 0; written < bytes.size();) {
    const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) fail();
    written += n;
  }
  if (!file.commit()) fail();
}

}  // namespace tq::files
