#pragma once

// The blocks of tensorquadrantix-batch's pipeline: read as whole records,
// turned into output lines on any thread, then written in order.

#include <tl/expected.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "programs/batch/BatchRows.h"
#include "programs/batch/InputBytes.h"

namespace tq::batch {

// A stretch of whole records on its way through the pipeline, and what
// the rows stage made of it.
struct Block {
  std::string in;             // whole records; at the end of the input maybe an unfinished one
  std::size_t skippedLines = 0;  // the line ends before in, of records outside the share (--part)
  std::size_t lines = 0;      // the line ends in it, counted by the rows stage
  std::string out;
  std::size_t failedRows = 0;
  bool failed = false;  // a row that ends the run: out holds the lines before it
  std::size_t failedLine = 0;  // its line, counted from the block's first as 0
  std::string message;
  std::string readFailure;  // a record longer than the bound starts after in: the run ends there
};

// The input bytes of the next blocks, from what the last one made.
std::size_t BlockBytesFor(std::size_t inBytes, std::size_t outBytes);

// Reads blocks of whole records: what follows the last record end of a read
// is carried into the next block. A record is read on past a block up to
// maxRecord bytes and no further, so an unclosed quote costs that much
// memory at most, not the rest of the input.
class BlockReader {
 public:
  BlockReader(InputBytes& input, CsvDialect dialect, std::size_t maxRecord);

  // How many bytes a block should hold, from what the rows made of the last
  // one; read from another stage.
  void SetBlockBytes(std::size_t bytes) { blockBytes_.store(bytes, std::memory_order_relaxed); }

  // True with the next block, false at the end of the input; or the read
  // error. A block holding no records but a readFailure is the last.
  tl::expected<bool, std::string> Next(Block& block);

  // Puts back what follows the header, so the first block starts there.
  void PutBack(std::string rest);

  // Reads past the first count lines of the input, unread as records (a
  // solver's preamble need not be CSV): the count passed over, less than
  // count where the input ends first; or the read error.
  tl::expected<std::size_t, std::string> SkipLines(std::size_t count);

  // From here on, only the records that start at byte offsets from begin
  // up to (not including) end of the input: a share of a file cut into
  // parts. The records before begin are read and passed over (their line
  // ends counted in the next block's skippedLines), since only a walk from
  // a known record start tells a line end from one in a quoted cell; the
  // input is read no further than the end of the share's last record.
  void SetShare(std::uint64_t begin, std::uint64_t end);

 private:
  tl::expected<bool, std::string> ReadRecords(Block& block, std::size_t blockBytes);
  std::uint64_t NextStart() const { return read_ - carry_.size(); }

  InputBytes& input_;
  CsvDialect dialect_;
  std::size_t maxRecord_;
  bool eof_ = false;
  bool failed_ = false;
  std::string carry_;
  std::atomic<std::size_t> blockBytes_;
  std::uint64_t read_ = 0;  // the input's bytes read so far
  std::uint64_t shareBegin_ = 0;
  std::uint64_t shareEnd_ = UINT64_MAX;
};

// The rows stage: a block's records turned into its output lines, its
// failed rows counted, and a row that ends the run marked with its line.
void MakeRows(Block& block, const BatchLayout& layout, const BatchSettings& settings);

// Blocks are reused: a fresh multi-megabyte buffer for each would cost
// more in page faults than the rows cost to compute.
class BlockPool {
 public:
  std::unique_ptr<Block> Take();
  void Give(std::unique_ptr<Block> block);

 private:
  std::mutex lock_;
  std::vector<std::unique_ptr<Block>> blocks_;
};

}  // namespace tq::batch
