// tensorquadrantix-batch: the window's plane analysis, the whole stress
// state and the strain rosette for every row of a CSV file, as a filter.
//
// One ordered pipeline (oneTBB's parallel_pipeline): a serial stage reads
// blocks of whole records, a parallel stage turns each block into its
// output lines, and a serial in-order stage writes them. Memory is bounded
// by the blocks in flight, whatever the input's size.

#include <fcntl.h>
#include <unistd.h>

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_pipeline.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/WholeFile.h"
#include "programs/batch/BatchOptions.h"
#include "programs/batch/BatchRows.h"
#include "programs/batch/Csv.h"
#include "programs/batch/InputBytes.h"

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

// The input bytes of the next blocks, from what the last one made.
std::size_t BlockBytesFor(std::size_t inBytes, std::size_t outBytes) {
  if (outBytes <= inBytes) return kBlockBytes;
  const double fitting = static_cast<double>(kBlockOutputBytes) * static_cast<double>(inBytes) / static_cast<double>(outBytes);
  return std::clamp(static_cast<std::size_t>(fitting), kSmallestBlockBytes, kBlockBytes);
}

void Complain(const std::string& text) {
  const std::string line = std::string(kBatchProgram) + ": " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Report(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

struct Block {
  std::string in;             // whole records; at the end of the input maybe an unfinished one
  std::size_t lines = 0;      // the line ends in it, counted by the rows stage
  std::string out;
  std::size_t failedRows = 0;
  bool failed = false;  // a row that ends the run: out holds the lines before it
  std::size_t failedLine = 0;  // its line, counted from the block's first as 0
  std::string message;
  std::string readFailure;  // a record longer than the bound starts after in: the run ends there
};

// The message for a record of more than bound bytes, whose first bound
// bytes are head: the same whether the reader or a worker finds it.
std::string OverLongRecord(std::string_view head, std::size_t bound, char delimiter) {
  std::string message = "a record longer than " + std::to_string(bound) + " bytes (--max-record-bytes)";
  if (CsvEndsInQuotedCell(head, delimiter)) message += ", a quoted cell still open there";
  return message;
}

// Reads blocks of whole records: what follows the last record end of a read
// is carried into the next block. A record is read on past a block up to
// maxRecord bytes and no further, so an unclosed quote costs that much
// memory at most, not the rest of the input.
class BlockReader {
 public:
  BlockReader(InputBytes& input, char delimiter, std::size_t maxRecord)
      : input_(input), delimiter_(delimiter), maxRecord_(maxRecord) {}

  // How many bytes a block should hold, from what the rows made of the last
  // one; read from another stage.
  void SetBlockBytes(std::size_t bytes) { blockBytes_.store(bytes, std::memory_order_relaxed); }

  // True with the next block, false at the end of the input; or the read
  // error. A block holding no records but a readFailure is the last.
  tl::expected<bool, std::string> Next(Block& block) {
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
      cut = eof_ ? block.in.size() : CsvLastRecordEnd(block.in, delimiter_);
      if (cut > 0 || eof_) break;
      // One record longer than a block: read on until it ends, or until it
      // is longer than the bound.
      if (block.in.size() >= maxRecord_) {
        block.readFailure = OverLongRecord(std::string_view(block.in).substr(0, maxRecord_), maxRecord_, delimiter_);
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

  // Puts back what follows the header, so the first block starts there.
  void PutBack(std::string rest) {
    rest += carry_;
    carry_ = std::move(rest);
  }

 private:
  InputBytes& input_;
  char delimiter_;
  std::size_t maxRecord_;
  bool eof_ = false;
  bool failed_ = false;
  std::string carry_;
  std::atomic<std::size_t> blockBytes_ = kFirstBlockBytes;
};

// Where the output goes: standard output as it comes, or a file put in
// place whole at the end.
class Output {
 public:
  bool OpenFile(const std::string& path) {
    path_ = path;
    const auto opened = file_.Open(path);
    if (opened) return toFile_ = true;
    Complain("cannot write \"" + path + "\": " + opened.error());
    return false;
  }

  bool Write(std::string_view bytes) {
    if (toFile_) {
      const auto written = file_.Write(bytes);
      if (written) return true;
      Complain("cannot write \"" + path_ + "\": " + written.error());
      return false;
    }
    while (!bytes.empty()) {
      const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        Complain(std::string("cannot write the standard output: ") + std::strerror(errno));
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  bool Finish() {
    if (!toFile_) return true;
    const auto committed = file_.Commit();
    if (committed) return true;
    Complain("cannot write \"" + path_ + "\": " + committed.error());
    return false;
  }

 private:
  bool toFile_ = false;
  std::string path_;
  WholeFile file_;
};

}  // namespace

int main(int argc, char** argv) {
  // A descriptor 0, 1 or 2 the program was started without would be taken
  // by the next file it opens, and standard input read from that file: each
  // is held on /dev/null instead, and reading or writing a closed one is an
  // error of its own.
  std::array<bool, 3> closedAtStart{};
  for (int fd = 0; fd < 3; ++fd) {
    closedAtStart[static_cast<std::size_t>(fd)] = fcntl(fd, F_GETFD) < 0 && errno == EBADF;
    if (closedAtStart[static_cast<std::size_t>(fd)]) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }

  auto options = ParseBatchOptions(argc, argv);
  if (!options) {
    std::fwrite(options.error().out.data(), 1, options.error().out.size(), stdout);
    std::fwrite(options.error().err.data(), 1, options.error().err.size(), stderr);
    return options.error().status;
  }
  const BatchSettings& settings = options->settings;
  const std::string& input = options->input;
  const std::string& output = options->output;
  const int jobs = options->jobs;

  const bool fromStdin = input == "-";
  const std::string name = fromStdin ? "(standard input)" : input;
  if (fromStdin && closedAtStart[0]) {
    Complain("cannot read the standard input: it is closed");
    return 1;
  }
  if (closedAtStart[1] && (output.empty() || output == "-")) {
    Complain("cannot write the standard output: it is closed");
    return 1;
  }
  const int fd = fromStdin ? STDIN_FILENO : open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Complain("cannot open \"" + input + "\": " + std::strerror(errno));
    return 1;
  }
  Output out;
  // "-" is standard output, as it is standard input for the input.
  if (!output.empty() && output != "-" && !out.OpenFile(output)) return 1;

  // The header: the first record that is not an empty line.
  InputBytes bytes(fd);
  BlockReader reader(bytes, settings.delimiter, settings.maxRecordBytes);
  Block first;
  BatchLayout layout;
  std::string headerBody;
  std::size_t headerLine = 0;
  bool haveHeader = false;
  std::size_t line = 1;  // of the record looked at, then of the first row
  while (!haveHeader) {
    const auto got = reader.Next(first);
    if (!got) {
      Complain("cannot read \"" + name + "\": " + got.error());
      return 1;
    }
    if (!*got) {
      Report(name + ": the input is empty (no header line)");
      return 1;
    }
    if (!first.readFailure.empty()) {
      Report(name + ":" + std::to_string(line) + ": " + first.readFailure);
      return 1;
    }
    std::size_t pos = 0;
    while (pos < first.in.size()) {
      std::size_t end = CsvRecordEnd(std::string_view(first.in).substr(pos), settings.delimiter);
      if (end == std::string_view::npos) end = first.in.size() - pos;
      const std::string_view record(first.in.data() + pos, end);
      if (end > settings.maxRecordBytes) {
        Report(name + ":" + std::to_string(line) + ": " +
               OverLongRecord(record.substr(0, settings.maxRecordBytes), settings.maxRecordBytes, settings.delimiter));
        return 1;
      }
      const std::string_view body = CsvRecordBody(record);
      pos += end;
      if (body.empty()) {
        line += static_cast<std::size_t>(std::count(record.begin(), record.end(), '\n'));
        continue;
      }
      headerBody = std::string(body);
      headerLine = line;
      line += static_cast<std::size_t>(std::count(record.begin(), record.end(), '\n'));
      reader.PutBack(first.in.substr(pos));
      haveHeader = true;
      break;
    }
  }
  if (auto header = ReadHeader(headerBody, settings)) {
    layout = std::move(*header);
  } else {
    Report(name + ":" + std::to_string(headerLine) + ": " + header.error());
    return 1;
  }
  if (!options->noHeaderOut && !out.Write(OutputHeader(headerBody, layout, settings))) return 1;

  std::optional<tbb::global_control> threads;
  if (jobs > 0) threads.emplace(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(jobs));
  const int workers = jobs > 0 ? jobs : tbb::info::default_concurrency();

  // Blocks are reused: a fresh multi-megabyte buffer for each would cost
  // more in page faults than the rows cost to compute.
  std::mutex poolLock;
  std::vector<std::unique_ptr<Block>> pool;
  std::atomic<bool> stop = false;
  std::atomic<int> status = 0;  // the reading and the writing stage may run at once
  std::size_t failedRows = 0;
  std::size_t blockLine = line;  // the line number of the block being written

  tbb::parallel_pipeline(
      static_cast<std::size_t>(2 * workers + 1),
      tbb::make_filter<void, Block*>(tbb::filter_mode::serial_in_order,
                                     [&](tbb::flow_control& flow) -> Block* {
                                       std::unique_ptr<Block> block;
                                       {
                                         std::lock_guard lock(poolLock);
                                         if (!pool.empty()) {
                                           block = std::move(pool.back());
                                           pool.pop_back();
                                         }
                                       }
                                       if (!block) block = std::make_unique<Block>();
                                       const auto got = stop ? tl::expected<bool, std::string>(false)
                                                             : reader.Next(*block);
                                       if (!got) {
                                         Complain("cannot read \"" + name + "\": " + got.error());
                                         status = 1;
                                       }
                                       if (!got || !*got) {
                                         flow.stop();
                                         return nullptr;
                                       }
                                       return block.release();
                                     }) &
          tbb::make_filter<Block*, Block*>(
              tbb::filter_mode::parallel,
              [&](Block* block) {
                block->out.clear();
                block->failed = false;
                block->failedRows = 0;
                RowProcessor rows(layout, settings);
                const std::string_view in = block->in;
                std::size_t pos = 0, line = 0;
                while (pos < in.size()) {
                  std::size_t end = CsvRecordEnd(in.substr(pos), settings.delimiter);
                  if (end == std::string_view::npos) end = in.size() - pos;  // the last, unfinished
                  const std::string_view record = in.substr(pos, end);
                  if (end > settings.maxRecordBytes) {
                    block->message = OverLongRecord(record.substr(0, settings.maxRecordBytes),
                                                    settings.maxRecordBytes, settings.delimiter);
                    block->failed = true;
                    block->failedLine = line;
                    break;
                  }
                  const std::string_view body = CsvRecordBody(record);
                  if (auto row = body.empty() ? tl::expected<void, std::string>() : rows.Row(body, block->out); !row) {
                    if (!settings.keepGoing || rows.FailureEndsTheRun()) {
                      block->message = std::move(row.error());
                      block->failed = true;
                      block->failedLine = line;
                      break;
                    }
                    ++block->failedRows;
                  }
                  // Most records are one line; a quoted cell may hold more.
                  line += record.back() == '\n' && record.find('"') == std::string_view::npos
                              ? 1
                              : static_cast<std::size_t>(std::count(record.begin(), record.end(), '\n'));
                  pos += end;
                }
                block->lines = line;
                reader.SetBlockBytes(BlockBytesFor(in.size(), block->out.size()));
                return block;
              }) &
          tbb::make_filter<Block*, void>(tbb::filter_mode::serial_in_order, [&](Block* raw) {
            std::unique_ptr<Block> block(raw);
            if (status == 0) {
              if (!out.Write(block->out)) {
                status = 1;
                stop = true;
              } else if (block->failed) {
                Report(name + ":" + std::to_string(blockLine + block->failedLine) + ": " + block->message);
                status = 1;
                stop = true;
              } else if (!block->readFailure.empty()) {
                Report(name + ":" + std::to_string(blockLine + block->lines) + ": " + block->readFailure);
                status = 1;
                stop = true;
              }
              failedRows += block->failedRows;
              blockLine += block->lines;
            }
            std::lock_guard lock(poolLock);
            pool.push_back(std::move(block));
          }));

  if (fd != STDIN_FILENO) close(fd);
  if (status != 0) return status;  // an output file is not put in place
  if (!out.Finish()) return 1;
  if (failedRows > 0) {
    Report(name + ": " + std::to_string(failedRows) + (failedRows == 1 ? " row" : " rows") +
           " failed; see the column \"error\"");
    return 2;
  }
  return 0;
}
