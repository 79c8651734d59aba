#pragma once

// The rows of tensorquadrantix-batch: what the header says, and one output
// line from one input record. Pure, and the same for every thread: each
// thread has its own RowProcessor for its scratch space.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BatchSettings {
  std::array<double, 3> rosette{0, 45, 90};  // gauge angles of ea, eb, ec, degrees
  bool microstrain = false;                  // readings in microstrain
  bool elastic = false;                      // youngsModulus and poissonsRatio given
  double youngsModulus = 0, poissonsRatio = 0;
  bool keepGoing = false;  // a failed row gets its message in a last column "error"
};

// The input columns the program reads; every other one passes through.
enum BatchColumn { kSx, kSy, kTxy, kAngle, kSz, kTyz, kTzx, kEa, kEb, kEc, kBatchColumnCount };

struct BatchLayout {
  std::array<int, kBatchColumnCount> at{};           // index in the record, -1 when absent
  std::array<std::string, kBatchColumnCount> names;  // as the header writes them, trimmed
  std::size_t cellCount = 0;
  bool strains = false;   // ea, eb, ec read; sx, sy, txy from Hooke's law or not at all
  bool stresses = false;  // the plane and whole-state columns written
};

// The layout of a header record body (its line end removed), or why it
// cannot be used (needed columns missing or clashing, a malformed cell).
std::optional<std::string> ReadHeader(std::string_view body, const BatchSettings& settings, BatchLayout& layout);

// The output header: the input's own, then the names of the added columns.
std::string OutputHeader(std::string_view headerBody, const BatchLayout& layout, const BatchSettings& settings);

// A cell's number by the input boxes' rules with "." as the separator
// (TryStrToFloat), the common plain decimals read the short way.
bool ReadCellNumber(std::string_view text, double& value);

class RowProcessor {
 public:
  RowProcessor(const BatchLayout& layout, const BatchSettings& settings);

  // Appends the output line of one record body (line end removed) to out
  // and returns true; or returns false with the reason in message (without
  // the input's name and line), having appended the row with empty results
  // and the message in the error column with keepGoing, nothing without.
  bool Row(std::string_view body, std::string& out, std::string& message);

  // True when the last failed row cannot be passed over even with
  // keepGoing: a quoted cell left open takes the rest of the input with it.
  bool FailureEndsTheRun() const { return endsRun_; }

 private:
  bool Fail(std::string_view body, std::string& out);
  bool ReadCell(BatchColumn column, double& value, std::string& message);

  const BatchLayout& layout_;
  const BatchSettings& settings_;
  std::size_t resultColumns_ = 0;
  std::vector<BatchColumn> present_;  // the columns the header has: the others keep their defaults
  bool endsRun_ = false;
  std::vector<std::string_view> cells_;
  std::string scratch_;
};
