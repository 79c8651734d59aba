#include "SaveFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "QuotedText.h"

namespace {

[[noreturn]] void Fail(const QString& path, QString reason) {
  reason = reason.trimmed();
  while (reason.endsWith('.') || reason.endsWith(' ')) reason.chop(1);
  const std::string quoted = QuotedUserText(QFileInfo(path).absoluteFilePath().toStdString());
  throw std::runtime_error("Cannot create file " + quoted + ". " + reason.toStdString());
}

// 0, or the error that stopped it; short transfers and interruptions go on.
int ReadAt(int fd, char* data, qsizetype size, off_t at) {
  while (size > 0) {
    const ssize_t n = pread(fd, data, static_cast<size_t>(size), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;  // shorter than it was a moment ago
    data += n, size -= n, at += n;
  }
  return 0;
}

int WriteAt(int fd, const char* data, qsizetype size, off_t at) {
  while (size > 0) {
    const ssize_t n = pwrite(fd, data, static_cast<size_t>(size), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    data += n, size -= n, at += n;
  }
  return 0;
}

// Writes bytes over the existing file in place: 0, or the error, with the
// file as it was. Its new length is reserved before anything changes, so a
// full disk is met while nothing has; the old bytes that the new ones cover
// are kept and put back should anything fail after that.
int WriteInPlace(const QString& path, const QByteArray& bytes) {
  const int fd = open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  struct Closing {
    int fd;
    ~Closing() { close(fd); }
  } closing{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) return errno;
  const off_t oldSize = status.st_size;
  QByteArray covered(std::min<qsizetype>(oldSize, bytes.size()), Qt::Uninitialized);
  if (const int error = ReadAt(fd, covered.data(), covered.size(), 0)) return error;

  // A file-size limit is met before anything changes too, and without the
  // signal that would end the program.
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(bytes.size()) > limit.rlim_cur)
    return EFBIG;
  if (!bytes.isEmpty()) {
    int error = 0;
    do error = posix_fallocate(fd, 0, bytes.size());
    while (error == EINTR);
    if (error != 0) {
      // A reservation that failed part way may have lengthened the file.
      if (ftruncate(fd, oldSize) != 0) {
        // Then only zeros stand past the old end.
      }
      return error;
    }
  }
  auto restore = [&](int error) {
    // Over blocks the file already holds: this needs no new space. It is
    // the last thing to try, so its own failure is not looked at.
    if (WriteAt(fd, covered.constData(), covered.size(), 0) == 0 && ftruncate(fd, oldSize) == 0) fsync(fd);
    return error;
  };
  if (const int error = WriteAt(fd, bytes.constData(), bytes.size(), 0)) return restore(error);
  if (fsync(fd) != 0) return restore(errno);
  // Last, as it cannot be undone: the old file's tail beyond the new end.
  if (oldSize > bytes.size() && ftruncate(fd, bytes.size()) != 0) return restore(errno);
  return 0;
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
    if (const int error = WriteInPlace(path, bytes)) Fail(path, qt_error_string(error));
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
