#pragma once

// The bytes of the input, plain or gzip-compressed: a gzip stream is known
// by its first two bytes (1f 8b), not by the file's name, so a .gz file and
// gzip on standard input are read alike, through zlib. Several gzip members
// one after another (as `cat a.gz b.gz` makes) read as one stream, as gzip
// itself reads them.

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

class InputBytes {
 public:
  explicit InputBytes(int fd);
  ~InputBytes();
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;

  // Up to size bytes into to: their count, 0 at the end of the input, or
  // -1 with error set (a read error, or gzip data that is corrupt or cut off).
  ssize_t Read(char* to, std::size_t size, std::string& error);

 private:
  struct Gzip;
  ssize_t ReadRaw(char* to, std::size_t size, std::string& error);
  ssize_t Inflate(char* to, std::size_t size, std::string& error);

  int fd_;
  bool sniffed_ = false;
  std::string head_;  // the bytes read to tell the format, not yet handed on
  std::size_t headAt_ = 0;
  std::unique_ptr<Gzip> gzip_;
};
