// tensorquadrantix-batch: the window's plane analysis, the whole stress
// state and the strain rosette for every row of a CSV file, as a filter.
//
// One ordered pipeline (oneTBB's parallel_pipeline): a serial stage reads
// blocks of whole records, a parallel stage turns each block into its
// output lines, and a serial in-order stage writes them. Memory is bounded
// by the blocks in flight, whatever the input's size.

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_pipeline.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BatchRows.h"
#include "Csv.h"
#include "NumberText.h"
#include "StrainRosette.h"
#include "WholeFile.h"

namespace {

constexpr const char* kProgram = "tensorquadrantix-batch";
// Small enough that a block's output, about eight times its input, is still
// in the cache when the writing stage hands it to the system.
constexpr std::size_t kBlockBytes = 64 * 1024;

void Complain(const std::string& text) {
  const std::string line = std::string(kProgram) + ": " + text + "\n";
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
};

// Reads blocks of whole records: what follows the last record end of a read
// is carried into the next block.
class BlockReader {
 public:
  explicit BlockReader(int fd) : fd_(fd) {}

  // False at the end of the input, or on a read error (error then set).
  bool Next(Block& block, std::string& error) {
    // Copied, not swapped: the block keeps the room it grew to last time.
    block.in.assign(carry_);
    carry_.clear();
    std::size_t cut = 0;
    while (true) {
      while (!eof_ && block.in.size() < kBlockBytes) {
        const std::size_t old = block.in.size();
        block.in.resize(std::max(old + kBlockBytes / 4, kBlockBytes));
        const ssize_t n = read(fd_, block.in.data() + old, block.in.size() - old);
        if (n < 0 && errno == EINTR) {
          block.in.resize(old);
          continue;
        }
        if (n < 0) {
          error = std::strerror(errno);
          return false;
        }
        block.in.resize(old + static_cast<std::size_t>(n));
        eof_ = n == 0;
      }
      cut = eof_ ? block.in.size() : CsvLastRecordEnd(block.in);
      if (cut > 0 || eof_) break;
      // One record longer than a block: read on until it ends.
      const std::size_t old = block.in.size();
      block.in.resize(old * 2);
      const ssize_t n = read(fd_, block.in.data() + old, old);
      if (n < 0 && errno != EINTR) {
        error = std::strerror(errno);
        return false;
      }
      block.in.resize(old + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
      eof_ = n == 0;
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
  int fd_;
  bool eof_ = false;
  std::string carry_;
};

// Where the output goes: standard output as it comes, or a file put in
// place whole at the end.
class Output {
 public:
  bool OpenFile(const std::string& path) {
    path_ = path;
    std::string error;
    if (file_.Open(path, error)) return toFile_ = true;
    Complain("cannot write \"" + path + "\": " + error);
    return false;
  }

  bool Write(std::string_view bytes) {
    std::string error;
    if (toFile_) {
      if (file_.Write(bytes, error)) return true;
      Complain("cannot write \"" + path_ + "\": " + error);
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
    std::string error;
    if (file_.Commit(error)) return true;
    Complain("cannot write \"" + path_ + "\": " + error);
    return false;
  }

 private:
  bool toFile_ = false;
  std::string path_;
  WholeFile file_;
};

std::optional<double> NumberOption(const std::string& name, const std::string& text) {
  double value = 0;
  if (TryStrToFloat(text, ".", value)) return value;
  Complain(name + ": \"" + text + "\" is not a number");
  return std::nullopt;
}

bool RosetteOption(const std::string& text, std::array<double, 3>& angles) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) {
    Complain("--rosette: \"" + text + "\" is not three angles A,B,C");
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    const auto angle = NumberOption("--rosette", parts[i]);
    if (!angle) return false;
    angles[i] = *angle;
  }
  if (const auto problem = RosetteLayoutProblem(angles)) {
    Complain("--rosette: " + *problem);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Principal stresses, the whole stress state and strain-gauge rosettes for every row of a CSV file.",
               kProgram};
  std::string input = "-", output, rosette = "0,45,90", youngs, poisson;
  bool keepGoing = false, microstrain = false;
  int jobs = 0;
  app.add_option("INPUT", input, "a CSV file; none or \"-\" reads standard input");
  app.add_option("-o,--output", output, "write the result to FILE, whole or not at all")->option_text("FILE");
  app.add_flag("--keep-going", keepGoing, "a failed row gets its message in a last column \"error\"; exit status 2");
  app.add_option("--rosette", rosette, "gauge angles in degrees of the columns ea, eb, ec (default 0,45,90)")
      ->option_text("A,B,C");
  app.add_flag("--microstrain", microstrain, "the strain readings are in microstrain");
  auto* eOption = app.add_option("--E", youngs, "Young's modulus, in the stress unit wanted out")->option_text("VALUE");
  auto* nuOption = app.add_option("--nu", poisson, "Poisson's ratio")->option_text("VALUE");
  eOption->needs(nuOption);
  nuOption->needs(eOption);
  // Not CLI::PositiveNumber: its message spells out the largest double.
  const CLI::Validator wholeAtLeastOne(
      [](std::string& text) {
        int n = 0;
        const char* const end = text.data() + text.size();
        const auto read = std::from_chars(text.data(), end, n);
        if (read.ec == std::errc() && read.ptr == end && n >= 1) return std::string();
        return "\"" + text + "\" is not a whole number of at least 1";
      },
      "N");
  app.add_option("-j,--jobs", jobs, "worker threads (default: all cores)")->check(wholeAtLeastOne)->option_text("N");
  app.set_version_flag("--version", std::string(kProgram) + " " TQ_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 1;
  }

  BatchSettings settings;
  settings.keepGoing = keepGoing;
  settings.microstrain = microstrain;
  if (!RosetteOption(rosette, settings.rosette)) return 1;
  if (!youngs.empty() || !poisson.empty()) {
    const auto e = NumberOption("--E", youngs);
    const auto nu = NumberOption("--nu", poisson);
    if (!e || !nu) return 1;
    if (const auto problem = ElasticConstantsProblem(*e, *nu)) {
      Complain(*problem);
      return 1;
    }
    settings.elastic = true;
    settings.youngsModulus = *e;
    settings.poissonsRatio = *nu;
  }

  const bool fromStdin = input == "-";
  const std::string name = fromStdin ? "(standard input)" : input;
  const int fd = fromStdin ? STDIN_FILENO : open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Complain("cannot open \"" + input + "\": " + std::strerror(errno));
    return 1;
  }
  Output out;
  if (!output.empty() && !out.OpenFile(output)) return 1;

  // The header: the first record that is not an empty line.
  BlockReader reader(fd);
  std::string readError;
  Block first;
  BatchLayout layout;
  std::string headerBody;
  std::size_t headerLine = 0;
  bool haveHeader = false;
  std::size_t line = 1;  // of the record looked at, then of the first row
  while (!haveHeader) {
    if (!reader.Next(first, readError)) {
      if (!readError.empty())
        Complain("cannot read \"" + name + "\": " + readError);
      else
        Report(name + ": the input is empty (no header line)");
      return 1;
    }
    std::size_t pos = 0;
    while (pos < first.in.size()) {
      std::size_t end = CsvRecordEnd(std::string_view(first.in).substr(pos));
      if (end == std::string_view::npos) end = first.in.size() - pos;
      const std::string_view record(first.in.data() + pos, end);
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
  if (const auto problem = ReadHeader(headerBody, settings, layout)) {
    Report(name + ":" + std::to_string(headerLine) + ": " + *problem);
    return 1;
  }
  if (!out.Write(OutputHeader(headerBody, layout, settings))) return 1;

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
                                       if (stop || !reader.Next(*block, readError)) {
                                         if (!readError.empty()) {
                                           Complain("cannot read \"" + name + "\": " + readError);
                                           status = 1;
                                         }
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
                  std::size_t end = CsvRecordEnd(in.substr(pos));
                  if (end == std::string_view::npos) end = in.size() - pos;  // the last, unfinished
                  const std::string_view record = in.substr(pos, end);
                  const std::string_view body = CsvRecordBody(record);
                  if (!body.empty() && !rows.Row(body, block->out, block->message)) {
                    if (!settings.keepGoing || rows.FailureEndsTheRun()) {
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
