#include "programs/batch/Blocks.h"

#include <algorithm>
#include <utility>

#include "programs/batch/Csv.h"
#include "programs/batch/Records.h"

namespace tq::batch {

namespace {

// Small enough that a block's output, about eight times its input, is still
// in the cache when the writing stage hands it to the system.
constexpr std::size_t kBlockBytes = 64 * 1024;
// What a block's output may come to. Short rows (a few bytes each, all of
// them making a full line of results) grow far more than eight times: their
// blocks are cut smaller, so that the blocks in flight hold a few MB
// whatever the rows. The first blocks, read before any output is seen, are
// small for the same reason.
constexpr std::size_t kBlockOutputBytes = 512 * 1024;
constexpr std::size_t kSmallestBlockBytes = 4 * 1024;
constexpr std::size_t kFirstBlockBytes = 8 * 1024;

}  // namespace

std::size_t BlockBytesFor(std::size_t inBytes, std::size_t outBytes) {
  if (outBytes <= inBytes) return kBlockBytes;
  const double fitting =
      static_cast<double>(kBlockOutputBytes) * static_cast<double>(inBytes) / static_cast<double>(outBytes);
  return std::clamp(static_cast<std::size_t>(fitting), kSmallestBlockBytes, kBlockBytes);
}

BlockReader::BlockReader(InputBytes& input, CsvDialect dialect, std::size_t maxRecord)
    : input_(input), dialect_(dialect), maxRecord_(maxRecord), blockBytes_(kFirstBlockBytes) {}

tl::expected<bool, std::string> BlockReader::Next(Block& block) {
  // Copied, not swapped: the block keeps the room it grew to last time.
  block.in.assign(carry_);
  block.readFailure.clear();
  carry_.clear();
  if (failed_) return false;
  const std::size_t blockBytes = blockBytes_.load(std::memory_order_relaxed);
  std::size_t want = blockBytes, cut = 0;
  while (true) {
    while (!eof_ && block.in.size() < want) {
      const std::size_t old = block.in.size();
      block.in.resize(std::max(old + blockBytes / 4, want));
      const auto n = input_.Read(block.in.data() + old, block.in.size() - old);
      if (!n) return tl::unexpected(n.error());
      block.in.resize(old + *n);
      eof_ = *n == 0;
    }
    cut = eof_ ? block.in.size() : CsvLastRecordEnd(block.in, dialect_);
    if (cut > 0 || eof_) break;
    // One record longer than a block: read on until it ends, or until it
    // is longer than the bound.
    if (block.in.size() >= maxRecord_) {
      block.readFailure = OverLongRecord(std::string_view(block.in).substr(0, maxRecord_), maxRecord_, dialect_);
      block.in.clear();
      failed_ = true;
      return true;
    }
    want = std::min(block.in.size() * 2, maxRecord_);
  }
  carry_.assign(block.in, cut, std::string::npos);
  block.in.resize(cut);
  return !block.in.empty();
}

tl::expected<std::size_t, std::string> BlockReader::SkipLines(std::size_t count) {
  if (count == 0) return 0;
  std::string chunk(kBlockBytes, '\0');
  std::size_t skipped = 0;
  bool afterCr = false;  // the line end passed last is a CR: a LF right after it is its second half
  while (true) {
    const auto n = input_.Read(chunk.data(), chunk.size());
    if (!n) return tl::unexpected(n.error());
    if (*n == 0) {
      eof_ = true;
      return skipped;
    }
    std::size_t i = afterCr && chunk[0] == '\n' ? 1 : 0;
    afterCr = false;
    for (; i < *n && skipped < count; ++i) {
      if (chunk[i] != '\n' && chunk[i] != '\r') continue;
      ++skipped;
      if (chunk[i] == '\r') {
        if (i + 1 == *n) afterCr = true;
        else if (chunk[i + 1] == '\n') ++i;
      }
    }
    if (skipped == count && !(afterCr && i == *n)) {
      PutBack(chunk.substr(i, *n - i));
      return skipped;
    }
  }
}

void BlockReader::PutBack(std::string rest) {
  rest += carry_;
  carry_ = std::move(rest);
}

void MakeRows(Block& block, const BatchLayout& layout, const BatchSettings& settings) {
  block.out.clear();
  block.failed = false;
  block.failedRows = 0;
  RowProcessor rows(layout, settings);
  const auto visit = [&](std::string_view body, std::size_t line) {
    if (NoRecord(body, settings)) return true;
    if (auto done = rows.Row(body, block.out); !done) {
      if (!settings.keepGoing || rows.FailureEndsTheRun()) {
        block.message = std::move(done.error());
        block.failed = true;
        block.failedLine = line;
        return false;
      }
      ++block.failedRows;
    }
    return true;
  };
  const RecordsWalked walked = ForEachRecord(block.in, InputDialect(settings), settings.maxRecordBytes, visit);
  if (!walked.overLong.empty()) {
    block.message = walked.overLong;
    block.failed = true;
    block.failedLine = walked.lines;
  }
  block.lines = walked.lines;
}

std::unique_ptr<Block> BlockPool::Take() {
  {
    std::lock_guard lock(lock_);
    if (!blocks_.empty()) {
      std::unique_ptr<Block> block = std::move(blocks_.back());
      blocks_.pop_back();
      return block;
    }
  }
  return std::make_unique<Block>();
}

void BlockPool::Give(std::unique_ptr<Block> block) {
  std::lock_guard lock(lock_);
  blocks_.push_back(std::move(block));
}

}  // namespace tq::batch
