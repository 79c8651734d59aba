#pragma once

// The records of a stretch of input walked one by one, their lines
// counted: the one walk of the header's search and of every block's rows.

#include <cstddef>
#include <string>
#include <string_view>

#include "programs/batch/Csv.h"

namespace tq::batch {

// The message for a record of more than bound bytes, whose first bound
// bytes are head: the same whether the reader or a worker finds it.
std::string OverLongRecord(std::string_view head, std::size_t bound, CsvDialect dialect);

// Where a walk through records ended.
struct RecordsWalked {
  std::size_t bytes = 0;  // of the records walked, the one visit stopped at included
  std::size_t lines = 0;  // the line ends in them
  bool stopped = false;   // visit returned false
  std::string overLong;   // the message for a record longer than the bound, which starts at bytes
};

// Calls visit(body, line) with each record of in in turn (the last one
// maybe unfinished) but comment lines: its body (the line end removed) and
// the line ends before it. Stops when visit returns false, or before a
// record longer than maxRecord bytes.
template <typename Visit>
RecordsWalked ForEachRecord(std::string_view in, CsvDialect dialect, std::size_t maxRecord, Visit&& visit) {
  RecordsWalked walked;
  while (walked.bytes < in.size()) {
    std::size_t end = CsvRecordEnd(in.substr(walked.bytes), dialect);
    if (end == std::string_view::npos) end = in.size() - walked.bytes;  // the last, unfinished
    const std::string_view record = in.substr(walked.bytes, end);
    if (end > maxRecord) {
      walked.overLong = OverLongRecord(record.substr(0, maxRecord), maxRecord, dialect);
      return walked;
    }
    const std::size_t line = walked.lines;
    walked.bytes += end;
    // Most records are one line; a quoted cell may hold more.
    const char last = record.back();
    walked.lines += (last == '\n' || last == '\r') && record.find('"') == std::string_view::npos
                        ? 1
                        : CsvLineEnds(record);
    if (dialect.comment != kNoComment && record[0] == static_cast<char>(dialect.comment)) continue;
    if (!visit(CsvRecordBody(record), line)) {
      walked.stopped = true;
      return walked;
    }
  }
  return walked;
}

}  // namespace tq::batch
