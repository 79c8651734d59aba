#pragma once

// A save onto an existing file, in a folder the user may not add files to,
// on a disk with no room left: the case where a file can only be written in
// place, and where a careless writer destroys the old one.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/support/ChildProcess.h"

// What a full-disk save in a child process came to.
enum FullDiskOutcome {
  kOldFileKept = 0,       // the save failed with the reason, the old file byte for byte as it was
  kNoErrorOrAnother = 1,  // the old file kept, but the save went through or gave another error
  kOldFileChanged = 2,
  kNotSetUp = 3,
};

namespace full_disk {

inline bool WriteFile(const std::string& path, const QByteArray& bytes, mode_t mode) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) return false;
  const bool written = write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  return close(fd) == 0 && written;
}

inline QByteArray ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A small file system of the child's own over folder; false where the
// system does not allow it (not root, or no new mount namespace).
inline bool MountSmallFileSystem(const std::string& folder) {
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
}

// Takes every free block of the file system that holds folder.
inline void Fill(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  const QByteArray block(4096, 'f');
  while (fd >= 0 && write(fd, block.constData(), block.size()) > 0) {
  }
  const char byte = 'f';
  while (fd >= 0 && write(fd, &byte, 1) > 0) {
  }
  if (fd >= 0) close(fd);
}

}  // namespace full_disk

// In a child process: folder/locked/name holds oldBytes and the user may
// write it, but not add to folder/locked; then the disk is full, and
// failsWith(its path, reason) saves onto it as the user and answers
// whether the save failed with an error giving reason. The full disk is a
// 64 KB tmpfs of the child's own where the system allows mounting one (as
// root; the save then runs as nobody), reason "No space left on device";
// elsewhere a file-size limit below the new file's size, reason "File too
// large". The new file must be larger than 4 KB and limitBytes.
inline FullDiskOutcome SaveOnFullDisk(const QString& folder, const QString& name, const QByteArray& oldBytes,
                                      rlim_t limitBytes,
                                      const std::function<bool(const QString&, const std::string&)>& failsWith) {
  const int code = ExitCodeInChild([&]() -> int {
    using namespace full_disk;
    const std::string base = QFile::encodeName(folder).toStdString();
    const bool root = geteuid() == 0;
    const bool tmpfs = root && MountSmallFileSystem(base);
    const std::string locked = base + "/locked", old = locked + "/" + QFile::encodeName(name).toStdString();
    // Nobody must reach the folder inside the test's own.
    if (root && !tmpfs && chmod(base.c_str(), 0755) != 0) return kNotSetUp;
    if (mkdir(locked.c_str(), 0755) != 0 || !WriteFile(old, oldBytes, 0644)) return kNotSetUp;
    if (root && chown(old.c_str(), 65534, 65534) != 0) return kNotSetUp;
    // Nobody adds to a root's folder of mode 755; the owner locks it by mode.
    if (!root && chmod(locked.c_str(), 0555) != 0) return kNotSetUp;
    std::string reason = "File too large";
    if (tmpfs) {
      Fill(base);
      reason = "No space left on device";
    } else {
      LimitFileSize(limitBytes);
    }
    if (!WithoutRootPrivileges()) return kNotSetUp;
    const bool failed = failsWith(QFile::decodeName(old.c_str()), reason);
    const QByteArray after = ReadFile(old);
    if (!root) chmod(locked.c_str(), 0755);  // for the parent to clean up
    if (after != oldBytes) {
      std::fprintf(stderr, "the old file now holds %lld bytes instead of %lld\n", static_cast<long long>(after.size()),
                   static_cast<long long>(oldBytes.size()));
      return kOldFileChanged;
    }
    return failed ? kOldFileKept : kNoErrorOrAnother;
  });
  return static_cast<FullDiskOutcome>(code);
}
