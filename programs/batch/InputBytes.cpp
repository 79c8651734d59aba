#include "programs/batch/InputBytes.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

namespace tq::batch {

namespace {

// What the inflating thread keeps ready: a few buffers of this size, about
// a megabyte, enough to ride out the reader's pauses while blocks are
// taken and handed on.
constexpr std::size_t kInflatedBytes = 256 * 1024;
constexpr int kInflatedBuffers = 4;

}  // namespace

struct InputBytes::Gzip {
  z_stream stream{};
  std::string in = std::string(64 * 1024, '\0');
  bool ended = false;  // the raw input is at its end
  bool memberDone = false;
};

// The buffers between the inflating thread and Read: empty ones for the
// thread to fill, full ones in order for Read. The last full one carries
// the end of the input or the error that ended it.
struct InputBytes::Ahead {
  struct Buffer {
    std::string bytes = std::string(kInflatedBytes, '\0');
    std::size_t size = 0;
    bool last = false;
    std::string error;
  };
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::unique_ptr<Buffer>> empty, full;
  bool stop = false;
  std::unique_ptr<Buffer> reading;  // Read's, handed on from readAt
  std::size_t readAt = 0;
  int wake[2] = {-1, -1};  // wakes the thread from a read that waits on a pipe
};

InputBytes::InputBytes(int fd) : fd_(fd) {}

InputBytes::~InputBytes() {
  StopReading();
  if (ahead_) {
    for (const int end : ahead_->wake)
      if (end >= 0) close(end);
  }
  if (gzip_) inflateEnd(&gzip_->stream);
}

void InputBytes::StopReading() {
  if (inflating_.joinable()) {
    {
      std::lock_guard hold(ahead_->lock);
      ahead_->stop = true;
    }
    ahead_->changed.notify_all();
    const char byte = 0;
    if (write(ahead_->wake[1], &byte, 1) < 0) {
      // The pipe is empty and ours: one byte always fits.
    }
    inflating_.join();
  }
}

tl::expected<std::size_t, std::string> InputBytes::ReadRaw(char* to, std::size_t size) {
  if (headAt_ < head_.size()) {
    const std::size_t n = std::min(size, head_.size() - headAt_);
    std::memcpy(to, head_.data() + headAt_, n);
    headAt_ += n;
    return n;
  }
  while (true) {
    if (ahead_) {
      // On the inflating thread: a pipe may hold it here; the end of the
      // run must not wait for the pipe.
      pollfd wait[2] = {{fd_, POLLIN, 0}, {ahead_->wake[0], POLLIN, 0}};
      if (poll(wait, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return tl::unexpected<std::string>(std::strerror(errno));
      }
      if (wait[1].revents != 0) return tl::unexpected<std::string>("stopped");
    }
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
      auto ahead = std::make_unique<Ahead>();
      if (pipe2(ahead->wake, O_CLOEXEC) != 0) return tl::unexpected<std::string>(std::strerror(errno));
      for (int i = 0; i < kInflatedBuffers; ++i) ahead->empty.push_back(std::make_unique<Ahead::Buffer>());
      ahead_ = std::move(ahead);
      inflating_ = std::thread([this] { InflateAhead(); });
    }
  }
  return gzip_ ? ReadInflated(to, size) : ReadRaw(to, size);
}

void InputBytes::InflateAhead() {
  Ahead& a = *ahead_;
  while (true) {
    std::unique_ptr<Ahead::Buffer> buffer;
    {
      std::unique_lock hold(a.lock);
      a.changed.wait(hold, [&] { return a.stop || !a.empty.empty(); });
      if (a.stop) return;
      buffer = std::move(a.empty.front());
      a.empty.pop_front();
    }
    const auto n = Inflate(buffer->bytes.data(), buffer->bytes.size());
    buffer->size = n ? *n : 0;
    buffer->last = !n || *n == 0;
    if (!n) buffer->error = n.error();
    const bool last = buffer->last;
    {
      std::lock_guard hold(a.lock);
      a.full.push_back(std::move(buffer));
    }
    a.changed.notify_all();
    if (last) return;
  }
}

tl::expected<std::size_t, std::string> InputBytes::ReadInflated(char* to, std::size_t size) {
  Ahead& a = *ahead_;
  while (!a.reading || a.readAt == a.reading->size) {
    // The last buffer stays: every later read gets the same end or error.
    if (a.reading && a.reading->last) {
      if (!a.reading->error.empty()) return tl::unexpected(a.reading->error);
      return 0;
    }
    std::unique_lock hold(a.lock);
    if (a.reading) a.empty.push_back(std::move(a.reading));
    a.changed.notify_all();
    a.changed.wait(hold, [&] { return !a.full.empty(); });
    a.reading = std::move(a.full.front());
    a.full.pop_front();
    a.readAt = 0;
  }
  const std::size_t n = std::min(size, a.reading->size - a.readAt);
  std::memcpy(to, a.reading->bytes.data() + a.readAt, n);
  a.readAt += n;
  return n;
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
