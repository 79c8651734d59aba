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

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "files/WholeFile.h"
#include "programs/batch/BatchOptions.h"
#include "programs/batch/BatchRows.h"
#include "programs/batch/Blocks.h"
#include "programs/batch/FileShare.h"
#include "programs/batch/InputBytes.h"
#include "programs/batch/Records.h"

namespace tq::batch {

using namespace files;

namespace {

void Complain(const std::string& text) {
  const std::string line = std::string(kBatchProgram) + ": " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Report(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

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

// The header: the first record after the lines --skip passes over that is
// neither an empty line nor a comment, and the line the rows start at; or
// the whole message why there is none. With --names the input has no
// header: the rows start at once.
struct HeaderRecord {
  std::string body;
  std::size_t line = 0;
  std::size_t rowsLine = 0;
};

tl::expected<HeaderRecord, std::string> FindHeader(BlockReader& reader, const BatchSettings& settings,
                                                   const std::string& name) {
  const auto cannotRead = [&](const std::string& why) {
    return tl::unexpected(std::string(kBatchProgram) + ": cannot read \"" + name + "\": " + why);
  };
  const auto skipped = reader.SkipLines(settings.skipLines);
  if (!skipped) return cannotRead(skipped.error());
  if (*skipped < settings.skipLines && settings.names.empty())
    return tl::unexpected(name + ": the input ends within the " + std::to_string(settings.skipLines) +
                          " lines --skip passes over (no header line)");
  std::size_t line = 1 + *skipped;  // of the first record of the block
  if (!settings.names.empty()) return HeaderRecord{"", line, line};
  Block first;
  while (true) {
    const auto got = reader.Next(first);
    if (!got) return cannotRead(got.error());
    if (!*got) return tl::unexpected(name + ": the input is empty (no header line)");
    if (!first.readFailure.empty()) return tl::unexpected(name + ":" + std::to_string(line) + ": " + first.readFailure);
    HeaderRecord header;
    const RecordsWalked walked = ForEachRecord(first.in, InputDialect(settings), settings.maxRecordBytes,
                                               [&](std::string_view body, std::size_t at) {
                                                 if (NoRecord(body, settings)) return true;
                                                 header.body = std::string(body);
                                                 header.line = line + at;
                                                 return false;
                                               });
    if (!walked.overLong.empty())
      return tl::unexpected(name + ":" + std::to_string(line + walked.lines) + ": " + walked.overLong);
    line += walked.lines;
    if (walked.stopped) {
      header.rowsLine = line;
      reader.PutBack(first.in.substr(walked.bytes));
      return header;
    }
  }
}

// The writing stage: each block's lines in order, then whatever ended the
// run in it. The reading stage, which may run at the same time, asks it
// whether to stop and tells it of a read error.
class BlockWriter {
 public:
  BlockWriter(Output& out, const std::string& name, std::size_t firstLine)
      : out_(out), name_(name), blockLine_(firstLine) {}

  void Write(const Block& block) {
    blockLine_ += block.skippedLines;
    if (status_ != 0) return;
    if (!out_.Write(block.out)) {
      End();
    } else if (block.failed) {
      Report(name_ + ":" + std::to_string(blockLine_ + block.failedLine) + ": " + block.message);
      End();
    } else if (!block.readFailure.empty()) {
      Report(name_ + ":" + std::to_string(blockLine_ + block.lines) + ": " + block.readFailure);
      End();
    }
    failedRows_ += block.failedRows;
    blockLine_ += block.lines;
  }

  // A read error: no block after it is written.
  void ReadFailed() { status_ = 1; }
  bool Stopped() const { return stop_; }
  int Status() const { return status_; }
  std::size_t FailedRows() const { return failedRows_; }

 private:
  void End() {
    status_ = 1;
    stop_ = true;
  }

  Output& out_;
  const std::string& name_;
  std::size_t blockLine_;  // the line number of the block being written
  std::atomic<int> status_ = 0;
  std::atomic<bool> stop_ = false;
  std::size_t failedRows_ = 0;
};

// The three stages on worker threads, the blocks kept in order: read,
// rows, write.
void RunPipeline(BlockReader& reader, BlockWriter& writer, const BatchLayout& layout, const BatchSettings& settings,
                const std::string& name, int workers) {
  BlockPool pool;
  tbb::parallel_pipeline(
      static_cast<std::size_t>(2 * workers + 1),
      tbb::make_filter<void, Block*>(tbb::filter_mode::serial_in_order,
                                     [&](tbb::flow_control& flow) -> Block* {
                                       std::unique_ptr<Block> block = pool.Take();
                                       const auto got = writer.Stopped() ? tl::expected<bool, std::string>(false)
                                                                        : reader.Next(*block);
                                       if (!got) {
                                         Complain("cannot read \"" + name + "\": " + got.error());
                                         writer.ReadFailed();
                                       }
                                       if (!got || !*got) {
                                         flow.stop();
                                         return nullptr;
                                       }
                                       return block.release();
                                     }) &
          tbb::make_filter<Block*, Block*>(tbb::filter_mode::parallel,
                                           [&](Block* block) {
                                             MakeRows(*block, layout, settings);
                                             reader.SetBlockBytes(BlockBytesFor(block->in.size(), block->out.size()));
                                             return block;
                                           }) &
          tbb::make_filter<Block*, void>(tbb::filter_mode::serial_in_order, [&](Block* raw) {
            std::unique_ptr<Block> block(raw);
            writer.Write(*block);
            pool.Give(std::move(block));
          }));
}

// A descriptor 0, 1 or 2 the program was started without would be taken
// by the next file it opens, and standard input read from that file: each
// is held on /dev/null instead, and reading or writing a closed one is an
// error of its own. Which of the three were closed.
std::array<bool, 3> HoldClosedStandardStreams() {
  std::array<bool, 3> closed{};
  for (int fd = 0; fd < 3; ++fd) {
    closed[static_cast<std::size_t>(fd)] = fcntl(fd, F_GETFD) < 0 && errno == EBADF;
    if (closed[static_cast<std::size_t>(fd)]) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  return closed;
}

// The input's descriptor and the output opened, or -1 having said why not.
int OpenStreams(const BatchOptions& options, const std::array<bool, 3>& closedAtStart, Output& out) {
  const bool fromStdin = options.input == "-";
  const bool toStdout = options.output.empty() || options.output == "-";
  if (fromStdin && closedAtStart[0]) {
    Complain("cannot read the standard input: it is closed");
    return -1;
  }
  if (closedAtStart[1] && toStdout) {
    Complain("cannot write the standard output: it is closed");
    return -1;
  }
  const int fd = fromStdin ? STDIN_FILENO : open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Complain("cannot open \"" + options.input + "\": " + std::strerror(errno));
    return -1;
  }
  // "-" is standard output, as it is standard input for the input.
  if (!toStdout && !out.OpenFile(options.output)) return -1;
  return fd;
}

}  // namespace

}  // namespace tq::batch

using namespace tq::batch;

int main(int argc, char** argv) {
  const std::array<bool, 3> closedAtStart = HoldClosedStandardStreams();
  const auto options = ParseBatchOptions(argc, argv);
  if (!options) {
    std::fwrite(options.error().out.data(), 1, options.error().out.size(), stdout);
    std::fwrite(options.error().err.data(), 1, options.error().err.size(), stderr);
    return options.error().status;
  }
  const BatchSettings& settings = options->settings;
  const std::string name = options->input == "-" ? "(standard input)" : options->input;
  Output out;
  const int fd = OpenStreams(*options, closedAtStart, out);
  if (fd < 0) return 1;

  FileShare share{0, UINT64_MAX};
  if (options->parts > 0) {
    const auto cut = ShareOfFile(fd, options->part, options->parts, name);
    if (!cut) {
      Complain(cut.error());
      return 1;
    }
    share = *cut;
  }
  InputBytes bytes(fd);
  BlockReader reader(bytes, InputDialect(settings), settings.maxRecordBytes);
  const auto header = FindHeader(reader, settings, name);
  if (!header) {
    Report(header.error());
    return 1;
  }
  // Every part reads the header; the rows are its share's alone.
  reader.SetShare(share.begin, share.end);
  const auto layout = ReadHeader(header->body, settings);
  if (!layout) {
    Report(name + ":" + std::to_string(header->line) + ": " + layout.error());
    return 1;
  }
  // Only the first part writes the header, so the parts' outputs put together are one run's.
  const bool headerOut = !options->noHeaderOut && options->part <= 1;
  if (headerOut && !out.Write(OutputHeader(*layout, settings))) return 1;

  const int jobs = options->jobs;
  std::optional<tbb::global_control> threads;
  if (jobs > 0) threads.emplace(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(jobs));
  BlockWriter writer(out, name, header->rowsLine);
  RunPipeline(reader, writer, *layout, settings, name, jobs > 0 ? jobs : tbb::info::default_concurrency());

  bytes.StopReading();
  if (fd != STDIN_FILENO) close(fd);
  if (writer.Status() != 0) return writer.Status();  // an output file is not put in place
  if (!out.Finish()) return 1;
  const std::size_t failedRows = writer.FailedRows();
  if (failedRows > 0) {
    Report(name + ": " + std::to_string(failedRows) + (failedRows == 1 ? " row" : " rows") +
           " failed; see the column \"error\"");
    return 2;
  }
  return 0;
}
