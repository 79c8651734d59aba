#pragma once

// A file cut into parts for runs side by side (--part K/N): each part's
// share is a byte range, and its records are those that start in it, so
// that the parts together hold every record once, whatever the scheduler
// that runs them.

#include <tl/expected.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace tq::batch {

// Byte offsets from the input's present position: [begin, end).
struct FileShare {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

// The share of the part-th of parts (1-based) of the rest of the file open
// at fd, the N ranges as even as whole bytes allow; or why the input cannot
// be cut (not a regular file, as a pipe; gzip data, whose bytes cannot be
// reached without inflating all before them). name is the input's, for the
// message.
tl::expected<FileShare, std::string> ShareOfFile(int fd, std::size_t part, std::size_t parts,
                                                 const std::string& name);

}  // namespace tq::batch
