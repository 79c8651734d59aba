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
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/rosette/StrainRosette.h"
#include "analysis/text/CellNumber.h"
#include "analysis/text/NumberText.h"
#include "files/WholeFile.h"
#include "programs/batch/BatchRows.h"
#include "programs/batch/Csv.h"
#include "programs/batch/InputBytes.h"

namespace {

constexpr const char* kProgram = "tensorquadrantix-batch";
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

std::optional<double> NumberOption(const std::string& name, const std::string& text) {
  double value = 0;
  if (ReadCellNumber(text, value)) return value;
  Complain(name + ": " + QuotedText(text) + " is " + NumberProblem(text));
  return std::nullopt;
}

// A comma-separated list, each item trimmed.
std::vector<std::string> ListOption(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    items.emplace_back(TrimBlanks(std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos
                                                                                                  : comma - start)));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// One byte, a tab also as "\t" or "tab", since a tab is awkward to type;
// never one that the text of a number may hold, which would split it.
std::optional<char> DelimiterOption(const std::string& text) {
  if (text == "\\t" || text == "tab") return '\t';
  if (text.size() == 1 && std::string_view("\"\n\r0123456789.+-eE").find(text[0]) == std::string_view::npos)
    return text[0];
  Complain("--delimiter: " + QuotedText(text) +
           " is not one byte other than a quote, a line end or a part of a number (a tab may be written \\t)");
  return std::nullopt;
}

// --columns sx=S11,sy=S22,...: the header's names of the read columns.
bool ColumnsOption(const std::string& text, BatchSettings& settings) {
  for (const std::string& item : ListOption(text)) {
    const auto equals = item.find('=');
    const std::string key = item.substr(0, equals == std::string::npos ? item.size() : equals);
    const std::string name(TrimBlanks(equals == std::string::npos ? "" : std::string_view(item).substr(equals + 1)));
    int column = -1;
    for (int c = 0; c < kBatchColumnCount; ++c)
      if (TrimBlanks(key) == BatchColumnName(static_cast<BatchColumn>(c))) column = c;
    if (column < 0 || name.empty()) {
      Complain("--columns: " + QuotedText(item) +
               " is not COLUMN=NAME with COLUMN one of sx, sy, txy, angle, sz, tyz, tzx, ea, eb, ec");
      return false;
    }
    std::string& mapped = settings.columnNames[static_cast<std::size_t>(column)];
    if (!mapped.empty()) {
      Complain("--columns names " + std::string(BatchColumnName(static_cast<BatchColumn>(column))) + " twice");
      return false;
    }
    mapped = name;
  }
  // Two read columns under one name would read one cell twice.
  for (int a = 0; a < kBatchColumnCount; ++a)
    for (int b = a + 1; b < kBatchColumnCount; ++b) {
      const auto named = [&](int c) {
        const std::string& mapped = settings.columnNames[static_cast<std::size_t>(c)];
        std::string name = mapped.empty() ? std::string(BatchColumnName(static_cast<BatchColumn>(c))) : mapped;
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return name;
      };
      if (named(a) != named(b)) continue;
      Complain("--columns: " + std::string(BatchColumnName(static_cast<BatchColumn>(a))) + " and " +
               std::string(BatchColumnName(static_cast<BatchColumn>(b))) + " would both read the column " +
               QuotedText(named(a)));
      return false;
    }
  return true;
}

// A count of bytes, with K, M or G for binary multiples.
std::optional<std::size_t> BytesOption(const std::string& text) {
  std::size_t n = 0;
  const char* const end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, n);
  std::size_t unit = 1;
  if (read.ec == std::errc() && read.ptr + 1 == end) {
    switch (*read.ptr) {
      case 'K': case 'k': unit = std::size_t{1} << 10; break;
      case 'M': case 'm': unit = std::size_t{1} << 20; break;
      case 'G': case 'g': unit = std::size_t{1} << 30; break;
      default: unit = 0;
    }
  }
  const bool whole = read.ec == std::errc() && (read.ptr == end || unit != 1);
  if (whole && unit != 0 && n >= 1 && n <= (std::size_t{1} << 40) / unit) return n * unit;
  Complain("--max-record-bytes: " + QuotedText(text) + " is not a count of bytes from 1 to 1T (K, M, G allowed)");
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
    Complain("--rosette: " + QuotedText(text) + " is not three angles A,B,C");
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    const auto angle = NumberOption("--rosette", parts[i]);
    if (!angle) return false;
    angles[i] = *angle;
  }
  if (const auto layout = CheckRosetteLayout(angles); !layout) {
    Complain("--rosette: " + layout.error());
    return false;
  }
  return true;
}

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

  CLI::App app{"Principal stresses, the whole stress state and strain-gauge rosettes for every row of a CSV file.",
               kProgram};
  std::string input = "-", output, rosette = "0,45,90", youngs, poisson;
  std::string delimiter = ",", columns, empty = "error", select, prefix, maxRecordBytes = "4M";
  bool keepGoing = false, microstrain = false, decimalComma = false, noHeaderOut = false;
  int jobs = 0;
  app.add_option("INPUT", input, "a CSV file; none or \"-\" reads standard input");
  app.add_option("-o,--output", output, "write the result to FILE, whole or not at all (\"-\": standard output)")
      ->option_text("FILE");
  app.add_flag("--no-header-out", noHeaderOut, "write the rows without the header line (for all parts but the first)");
  app.add_flag("--keep-going", keepGoing, "a failed row gets its message in a last column \"error\"; exit status 2");
  app.add_option("--rosette", rosette, "gauge angles in degrees of the columns ea, eb, ec (default 0,45,90)")
      ->option_text("A,B,C");
  app.add_flag("--microstrain", microstrain, "the strain readings are in microstrain");
  app.add_option("-d,--delimiter", delimiter, "the byte between cells (default \",\"; a tab as \\t)")->option_text("C");
  app.add_flag("--decimal-comma", decimalComma, "numbers have a comma before their fraction, in and out");
  app.add_option("--columns", columns, "the header's names of the columns read, e.g. sx=S11,sy=S22,txy=S12")
      ->option_text("COL=NAME,...");
  app.add_option("--empty", empty, "an empty cell in a column read: a row error, 0, or the row without results")
      ->check(CLI::IsMember({"error", "zero", "skip"}))
      ->option_text("error|zero|skip");
  app.add_option("--select", select, "write only these result columns, in this order")->option_text("NAME,...");
  app.add_option("--prefix", prefix, "put PFX before the name of every added column")->option_text("PFX");
  app.add_option("--max-record-bytes", maxRecordBytes, "a longer record ends the run (default 4M)")
      ->option_text("N");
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
  app.footer(
      "Columns read, found by name (letter case and blanks around it ignored): sx, sy, txy, or the strain readings\n"
      "ea, eb, ec; optionally angle, sz, tyz, tzx. Every other column passes through as it is.\n\n"
      "Exit status: 0 every row done; 1 an error (its message names the input, the line, the column and the\n"
      "text); 2 --keep-going passed over failed rows (see their column \"error\").");
  app.failure_message([](const CLI::App* parsed, const CLI::Error& error) {
    return std::string(kProgram) + ": " + CLI::FailureMessage::simple(parsed, error);
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 1;
  }

  BatchSettings settings;
  settings.keepGoing = keepGoing;
  settings.microstrain = microstrain;
  settings.rosetteGiven = app.count("--rosette") > 0;
  if (!RosetteOption(rosette, settings.rosette)) return 1;
  const auto delimiterByte = DelimiterOption(delimiter);
  if (!delimiterByte) return 1;
  settings.delimiter = *delimiterByte;
  settings.decimalComma = decimalComma;
  if (decimalComma && settings.delimiter == ',') {
    Complain("--decimal-comma: the cells are separated by commas too; give their delimiter, e.g. -d ';'");
    return 1;
  }
  if (!columns.empty() && !ColumnsOption(columns, settings)) return 1;
  settings.empty = empty == "zero" ? EmptyCells::kZero : empty == "skip" ? EmptyCells::kSkip : EmptyCells::kError;
  if (!select.empty()) settings.select = ListOption(select);
  settings.prefix = prefix;
  const auto bound = BytesOption(maxRecordBytes);
  if (!bound) return 1;
  settings.maxRecordBytes = *bound;
  if (!youngs.empty() || !poisson.empty()) {
    const auto e = NumberOption("--E", youngs);
    const auto nu = NumberOption("--nu", poisson);
    if (!e || !nu) return 1;
    if (const auto checked = CheckElasticConstants(*e, *nu); !checked) {
      Complain(checked.error());
      return 1;
    }
    settings.elastic = true;
    settings.youngsModulus = *e;
    settings.poissonsRatio = *nu;
  }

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
  if (!noHeaderOut && !out.Write(OutputHeader(headerBody, layout, settings))) return 1;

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
