#pragma once

// The rows of tensorquadrantix-batch: what the header says, and one output
// line from one input record. Pure, and the same for every thread: each
// thread has its own RowProcessor for its scratch space.

#include <tl/expected.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/criteria/FailureCriteria.h"
#include "programs/batch/Csv.h"

namespace tq::batch {

// The input columns the program reads; every other one passes through.
enum BatchColumn { kSx, kSy, kTxy, kAngle, kSz, kTyz, kTzx, kEa, kEb, kEc, kBatchColumnCount };

// What a missing value (an empty cell, or blanks only) in a column read means.
enum class EmptyCells { kError, kZero, kSkip };

struct BatchSettings {
  std::array<double, 3> rosette{0, 45, 90};  // gauge angles of ea, eb, ec, degrees
  bool rosetteGiven = false;                 // --rosette on the command line
  bool microstrain = false;                  // readings in microstrain
  bool elastic = false;                      // youngsModulus and poissonsRatio given
  double youngsModulus = 0, poissonsRatio = 0;
  bool keepGoing = false;  // a failed row gets its message in a last column "error"
  char delimiter = ',';       // between the cells written, and read but with whitespace
  bool whitespace = false;    // cells read are separated by runs of blanks and tabs
  int comment = kNoComment;   // a line starting with this byte is skipped
  std::size_t skipLines = 0;  // lines before the header (or the first row), skipped unread
  std::vector<std::string> names;  // the column names of an input without a header line
  std::array<std::optional<double>, kBatchColumnCount> constants;  // --set: a read column's value, the input lacking it
  bool decimalComma = false;  // numbers read and written with "," before their fraction
  EmptyCells empty = EmptyCells::kError;
  std::array<std::string, kBatchColumnCount> columnNames;  // --columns: the header's name of each read column, or empty
  std::vector<std::string> select;          // --select: the result columns written, in order; empty: all
  std::string prefix;                       // put before the name of every added column
  analysis::Material material;              // --sy, --syt, ...: the strengths given
  std::vector<analysis::Criterion> criteria;  // those they allow, in the order of their columns
  std::size_t maxRecordBytes = 16 << 20;    // a longer record ends the run
};

// How the input's records are written.
inline CsvDialect InputDialect(const BatchSettings& settings) {
  return {settings.whitespace ? kBlankRuns : settings.delimiter, settings.comment};
}

// True for a record that holds no row: an empty line, or blanks alone
// where cells are separated by blanks.
bool NoRecord(std::string_view body, const BatchSettings& settings);

// The name each read column has without --columns.
std::string_view BatchColumnName(BatchColumn column);
// The name a read column has in this run: its --columns name, or its own.
std::string WantedColumnName(const BatchSettings& settings, BatchColumn column);

// ASCII letters made small, whatever the locale: names are found and
// compared without their letter case.
std::string LowerCase(std::string_view text);

struct BatchLayout {
  std::array<int, kBatchColumnCount> at{};           // index in the record, -1 when absent
  std::array<std::string, kBatchColumnCount> names;  // as the header writes them, trimmed
  std::array<double, kBatchColumnCount> preset{};    // the values of the columns not read: 0, or --set's
  std::size_t cellCount = 0;
  std::string header;  // the input's own header as written out: standard CSV at the output's delimiter
  bool strains = false;   // ea, eb, ec read; sx, sy, txy from Hooke's law or not at all
  bool stresses = false;  // the plane and whole-state columns written
  std::vector<std::string_view> results;  // every result column this input gives, in their order
  std::vector<std::size_t> written;       // the indices in results written, in order (--select)
};

// The layout of a header record body (its line end removed), or of the
// --names given, when there are any, in its place; or why it cannot be used
// (needed columns missing or clashing, a malformed cell, an added column the
// input has already, a --select that names no result).
tl::expected<BatchLayout, std::string> ReadHeader(std::string_view body, const BatchSettings& settings);

// The output header: the input's own, then the names of the added columns.
std::string OutputHeader(const BatchLayout& layout, const BatchSettings& settings);

// A text from the input for a message: control characters escaped (\n,
// \x1b, the C1 controls as \u009b) and so is each byte of invalid UTF-8
// (\xff), a long one cut in the middle, so a message stays one short line
// that cannot steer the terminal.
std::string EscapedText(std::string_view text);
// The same in double quotes, a quote or backslash in it escaped.
std::string QuotedText(std::string_view text);

class RowProcessor {
 public:
  RowProcessor(const BatchLayout& layout, const BatchSettings& settings);

  // Appends the output line of one record body (line end removed) to out;
  // or fails with the reason (without the input's name and line), having
  // appended the row with the reason in the error column with keepGoing
  // (its results empty, or, where written results are beyond the double
  // range, those alone), nothing without.
  tl::expected<void, std::string> Row(std::string_view body, std::string& out);

  // True when the last failed row cannot be passed over even with
  // keepGoing: a quoted cell left open takes the rest of the input with it.
  bool FailureEndsTheRun() const { return endsRun_; }

 private:
  // Why a record's cells cannot be read: the message, whether every cell
  // is one a reader takes as it stands, and whether the rest of the input
  // goes with it (a quoted cell left open).
  struct CellsFault {
    std::string message;
    bool wellFormed;
    bool endsRun;
  };
  // A record body split into cells_, and the body without the empty cells
  // past the header's; or why not.
  tl::expected<std::string_view, CellsFault> SplitCells(std::string_view body);
  // The numbers of the read columns into v (the others keep theirs), or why
  // a cell has none; skip_ set for a missing value under --empty skip.
  tl::expected<void, std::string> ReadValues(std::array<double, kBatchColumnCount>& v);
  // The first count cells of the row as a standard reader takes them back.
  void AppendCells(std::string_view body, std::size_t count, std::string& out) const;
  // The cells of a row written with empty results after them.
  void PassThrough(std::string_view body, bool wellFormed, std::string& out);
  // A read column's number; 0 for a missing value under --empty zero, or
  // skip (skip_ then set).
  tl::expected<double, std::string> ReadCell(BatchColumn column);
  // A cell that is no number: a missing value by --empty, or the message.
  [[gnu::noinline]] tl::expected<double, std::string> NoNumber(BatchColumn column, std::string_view text);
  std::string ReadTexts() const;

  const BatchLayout& layout_;
  const BatchSettings& settings_;
  char separator_;                    // before a number's fraction
  std::vector<BatchColumn> present_;  // the columns the header has: the others keep their defaults
  std::string emptyResults_;          // the delimiters of a row without results
  bool inOrder_ = true;               // every result written, in its own order
  std::uint64_t writtenMask_ = 0;     // bit i: result i written
  bool skip_ = false;                 // a missing value under --empty skip
  bool rewrite_ = false;              // the row's cells are not written as they stand
  bool endsRun_ = false;
  std::vector<std::string_view> cells_;
  std::string scratch_;
};

}  // namespace tq::batch
