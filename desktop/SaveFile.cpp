#include "SaveFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

void SaveBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Where no temporary file can be made beside it (a folder the user may
  // not add to), the existing file is written in place.
  file.setDirectWriteFallback(true);
  auto fail = [&] {
    QString reason = file.errorString().trimmed();
    while (reason.endsWith('.') || reason.endsWith(' ')) reason.chop(1);
    // Nothing of a failed write is put in place.
    file.cancelWriting();
    throw std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2")
                                 .arg(QFileInfo(path).absoluteFilePath(), reason)
                                 .toLocal8Bit()
                                 .toStdString());
  };
  // Unbuffered, so a full disk fails the write itself: a buffered save file
  // meets it only in the flush before renaming, and then puts the short
  // file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail();
  if (file.write(bytes) != bytes.size()) fail();
  if (!file.commit()) fail();
}
