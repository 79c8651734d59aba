#include "programs/batch/Blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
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
// The blocks read to pass over the records before a share.
constexpr std::size_t kSkippingBytes = 1024 * 1024;

// The first record of text (whole records, the first starting at text[0])
// that starts at or after limit: its offset (text's size when there is
// none) and the line ends before it, counted as the rows stage counts them.
struct RecordStart {
  std::size_t at = 0;
  std::size_t lines = 0;
};

RecordStart FirstRecordFrom(std::string_view text, std::uint64_t limit, CsvDialect dialect) {
  // Records passed over whole, without a quote or a carriage return, are
  // one a line feed: counted at memchr speed rather than walked one by one.
  if (limit >= text.size() && std::memchr(text.data(), '"', text.size()) == nullptr &&
      std::memchr(text.data(), '\r', text.size()) == nullptr) {
    RecordStart all{text.size(), 0};
    for (const char *at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at)
      ++all.lines;
    return all;
  }
  RecordStart first{text.size(), 0};
  const RecordsWalked walked =
      ForEachRecord(text, dialect, std::string_view::npos, [&](std::string_view body, std::size_t line) {
        const auto at = static_cast<std::size_t>(body.data() - text.data());
        if (at < limit) return true;
        first = {at, line};
        return false;
      });
  if (!walked.stopped) first.lines = walked.lines;
  return first;
}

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
  block.skippedLines = 0;
  while (true) {
    const std::uint64_t start = NextStart();
    if (start >= shareEnd_) {
      block.in.clear();
      block.readFailure.clear();
      return false;
    }
    const std::size_t blockBytes = blockBytes_.load(std::memory_order_relaxed);
    // Passing over records, bigger reads: nothing waits on them.
    const auto got = ReadRecords(block, start < shareBegin_ ? std::max(blockBytes, kSkippingBytes) : blockBytes);
    if (!got || !*got || block.in.empty()) return got;
    const std::uint64_t end = start + block.in.size();
    if (start >= shareBegin_ && end <= shareEnd_) return true;
    std::size_t from = 0, to = block.in.size();
    if (start < shareBegin_) {
      const RecordStart first = FirstRecordFrom(block.in, shareBegin_ - start, dialect_);
      from = first.at;
      block.skippedLines += first.lines;
    }
    if (end > shareEnd_) {
      const std::uint64_t limit = shareEnd_ - start > from ? shareEnd_ - start - from : 0;
      to = from + FirstRecordFrom(std::string_view(block.in).substr(from), limit, dialect_).at;
    }
    // What follows the share is left unread but for the share's last record.
    carry_.insert(0, block.in, to, std::string::npos);
    block.in.resize(to);
    block.in.erase(0, from);
    if (!block.in.empty()) return true;
  }
}

tl::expected<bool, std::string> BlockReader::ReadRecords(Block& block, std::size_t blockBytes) {
  // Copied, not swapped: the block keeps the room it grew to last time.
  block.in.assign(carry_);
  block.readFailure.clear();
  carry_.clear();
  if (failed_) return false;
  std::size_t want = blockBytes, cut = 0;
  while (true) {
    while (!eof_ && block.in.size() < want) {
      const std::size_t old = block.in.size();
      block.in.resize(std::max(old + blockBytes / 4, want));
      const auto n = input_.Read(block.in.data() + old, block.in.size() - old);
      if (!n) return tl::unexpected(n.error());
      block.in.resize(old + *n);
      read_ += *n;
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
    read_ += *n;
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

void BlockReader::SetShare(std::uint64_t begin, std::uint64_t end) {
  shareBegin_ = begin;
  shareEnd_ = end;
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
