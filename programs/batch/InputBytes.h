#pragma once

// The bytes of the input, plain or gzip-compressed: a gzip stream is known
// by its first two bytes (1f 8b), not by the file's name, so a .gz file and
// gzip on standard input are read alike, through zlib. Several gzip members
// one after another (as `cat a.gz b.gz` makes) read as one stream, as gzip
// itself reads them. A gzip stream is inflated on a thread of its own, a
// few buffers ahead of the reader, so that the reading stage of the
// pipeline only hands on inflated bytes and the inflating runs beside the
// rows.

#include <tl/expected.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace tq::batch {

class InputBytes {
 public:
  explicit InputBytes(int fd);
  ~InputBytes();
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;

  // Up to size bytes into to: their count, 0 at the end of the input; or
  // why not (a read error, or gzip data that is corrupt or cut off).
  tl::expected<std::size_t, std::string> Read(char* to, std::size_t size);

  // Stops the inflating thread's reading ahead, so that the descriptor may
  // be closed while this is still alive. Read must not be called after.
  void StopReading();

 private:
  struct Gzip;
  struct Ahead;
  tl::expected<std::size_t, std::string> ReadRaw(char* to, std::size_t size);
  tl::expected<std::size_t, std::string> Inflate(char* to, std::size_t size);
  // The inflating thread's loop, and the reader's side of its buffers.
  void InflateAhead();
  tl::expected<std::size_t, std::string> ReadInflated(char* to, std::size_t size);

  int fd_;
  bool sniffed_ = false;
  std::string head_;  // the bytes read to tell the format, not yet handed on
  std::size_t headAt_ = 0;
  std::unique_ptr<Gzip> gzip_;
  std::unique_ptr<Ahead> ahead_;
  std::thread inflating_;
};

}  // namespace tq::batch
