/*
 * Rules out inputs that cannot be entered at an arbitrary offset, then computes one part's byte
 * range.
 */
#include "programs/batch/FileShare.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tq::batch {

tl::expected<FileShare, std::string> ShareOfFile(int fd, std::size_t part, std::size_t parts,
                                                 const std::string& name) {
  struct stat file {};
  if (fstat(fd, &file) != 0) return tl::unexpected("cannot read \"" + name + "\": " + std::strerror(errno));
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (!S_ISREG(file.st_mode) || at < 0)
    return tl::unexpected("--part: " + name + " is no file that can be cut into parts (a pipe?); give the file itself");
  // With the position past the end, the negative difference would wrap to a huge size.
  const auto size = static_cast<std::uint64_t>(file.st_size > at ? file.st_size - at : 0);
  unsigned char magic[2] = {};
  // pread leaves the position where it was, so later reads still start there.
  if (pread(fd, magic, 2, at) == 2 && magic[0] == 0x1f && magic[1] == 0x8b)
    return tl::unexpected("--part: \"" + name +
                          "\" is compressed (gzip), which cannot be cut into parts; decompress it first");
  // size * k / parts without overflow.
  const auto offset = [&](std::uint64_t k) { return size / parts * k + size % parts * k / parts; };
  // Neighbours share a boundary: 10 bytes in 3 parts are cut at 0, 3, 6 and 10.
  return FileShare{offset(part - 1), offset(part)};
}

}  // namespace tq::batch
