#include "files/InPlace.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

namespace tq::files {

namespace {

using Done = tl::expected<void, int>;

// Fails with the error that stopped it; short transfers and interruptions go on.
Done ReadAt(int fd, char* data, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = pread(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return tl::unexpected(errno);
    if (n == 0) return tl::unexpected(EIO);  // shorter than it was a moment ago
    data += n, size -= static_cast<std::size_t>(n), at += n;
  }
  return {};
}

Done WriteAt(int fd, const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = pwrite(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return tl::unexpected(errno);
    data += n, size -= static_cast<std::size_t>(n), at += n;
  }
  return {};
}

}  // namespace

tl::expected<void, int> WriteInPlace(const char* path, std::string_view bytes) {
  const int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return tl::unexpected(errno);
  struct Closing {
    int fd;
    ~Closing() { close(fd); }
  } closing{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) return tl::unexpected(errno);
  const off_t oldSize = status.st_size;
  const off_t newSize = static_cast<off_t>(bytes.size());
  std::string covered(static_cast<std::size_t>(std::min(oldSize, newSize)), '\0');
  if (auto kept = ReadAt(fd, covered.data(), covered.size(), 0); !kept) return kept;

  // A file-size limit is met before anything changes too, and without the
  // signal that would end the program.
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(bytes.size()) > limit.rlim_cur)
    return tl::unexpected(EFBIG);
  if (!bytes.empty()) {
    int error = 0;
    do error = posix_fallocate(fd, 0, newSize);
    while (error == EINTR);
    if (error != 0) {
      // A reservation that failed part way may have lengthened the file.
      if (ftruncate(fd, oldSize) != 0) {
        // Then only zeros stand past the old end.
      }
      return tl::unexpected(error);
    }
  }
  auto restore = [&](int error) -> Done {
    // Over blocks the file already holds: this needs no new space. It is
    // the last thing to try, so its own failure is not looked at.
    if (WriteAt(fd, covered.data(), covered.size(), 0) && ftruncate(fd, oldSize) == 0) fsync(fd);
    return tl::unexpected(error);
  };
  if (auto written = WriteAt(fd, bytes.data(), bytes.size(), 0); !written) return restore(written.error());
  if (fsync(fd) != 0) return restore(errno);
  // Last, as it cannot be undone: the old file's tail beyond the new end.
  if (oldSize > newSize && ftruncate(fd, newSize) != 0) return restore(errno);
  return {};
}

}  // namespace tq::files
