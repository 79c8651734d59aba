#include "programs/batch/InputBytes.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tq::batch {

struct InputBytes::Gzip {
  z_stream stream{};
  std::string in = std::string(64 * 1024, '\0');
  bool ended = false;  // the raw input is at its end
  bool memberDone = false;
};

InputBytes::InputBytes(int fd) : fd_(fd) {}

InputBytes::~InputBytes() {
  if (gzip_) inflateEnd(&gzip_->stream);
}

tl::expected<std::size_t, std::string> InputBytes::ReadRaw(char* to, std::size_t size) {
  if (headAt_ < head_.size()) {
    const std::size_t n = std::min(size, head_.size() - headAt_);
    std::memcpy(to, head_.data() + headAt_, n);
    headAt_ += n;
    return n;
  }
  while (true) {
    const ssize_t n = read(fd_, to, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    return tl::unexpected<std::string>(std::strerror(errno));
  }
}

tl::expected<std::size_t, std::string> InputBytes::Read(char* to, std::size_t size) {
  if (!sniffed_) {
    sniffed_ = true;
    // Two bytes tell gzip; a pipe may hand them over one at a time.
    char magic[2];
    std::size_t got = 0;
    while (got < 2) {
      const auto n = ReadRaw(magic + got, 2 - got);
      if (!n) return n;
      if (*n == 0) break;
      got += *n;
    }
    head_.assign(magic, got);
    if (got == 2 && static_cast<unsigned char>(magic[0]) == 0x1f && static_cast<unsigned char>(magic[1]) == 0x8b) {
      gzip_ = std::make_unique<Gzip>();
      // 16 + 15: a gzip wrapper around a window of up to 32 KiB.
      if (inflateInit2(&gzip_->stream, 16 + MAX_WBITS) != Z_OK) return tl::unexpected<std::string>("zlib cannot start");
    }
  }
  return gzip_ ? Inflate(to, size) : ReadRaw(to, size);
}

tl::expected<std::size_t, std::string> InputBytes::Inflate(char* to, std::size_t size) {
  Gzip& g = *gzip_;
  z_stream& z = g.stream;
  z.next_out = reinterpret_cast<Bytef*>(to);
  const auto room = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
  z.avail_out = room;
  while (z.avail_out > 0) {
    if (z.avail_in == 0 && !g.ended) {
      const auto n = ReadRaw(g.in.data(), g.in.size());
      if (!n) return n;
      g.ended = *n == 0;
      z.next_in = reinterpret_cast<Bytef*>(g.in.data());
      z.avail_in = static_cast<uInt>(*n);
    }
    if (g.memberDone) {
      // After a member's end: another member, or the end of the input.
      if (z.avail_in == 0 && g.ended) break;
      inflateReset(&z);
      g.memberDone = false;
    }
    if (z.avail_in == 0 && g.ended) return tl::unexpected<std::string>("the gzip data is cut off");
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      g.memberDone = true;
    } else if (status == Z_BUF_ERROR) {
      continue;  // more input wanted
    } else if (status != Z_OK) {
      return tl::unexpected(std::string("the gzip data is corrupt") +
                            (z.msg != nullptr ? std::string(" (") + z.msg + ")" : ""));
    }
    // Hand over what there is rather than wait for a pipe to fill the room.
    if (z.avail_out < room) break;
  }
  return static_cast<std::size_t>(room - z.avail_out);
}

}  // namespace tq::batch
