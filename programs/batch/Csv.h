#pragma once

// Delimiter-separated values as RFC 4180 has them: records end at a line
// feed (CR LF or a bare LF), cells are split at the delimiter (a comma
// unless told otherwise), and a cell whose first byte, after any blanks, is
// a double quote runs to the matching closing quote, taking delimiters, line
// ends and doubled quotes ("") as text. A quote anywhere else is text to the
// record finder and that row's error to the splitter: one stray quote can
// never swallow the records after it. The blanks before an opening quote are
// those of spreadsheet exports ("sx", "sy"); they are dropped from its text.
//
// Hand-written: Debian's CSV library (libcsv) parses a stream cell by cell
// through callbacks, copying each cell; it cannot say where the records of a
// block end without parsing all of it on one thread, which is the step the
// parallel reader must do at memchr speed. Records without a quote are
// found by memchr alone; only one with a quote is walked cell by cell. Cells
// here are views into the block, copied only when a quoted one holds a
// doubled quote.

#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tq::batch {

// Where the record starting at text[0] ends: the index just past its line
// feed, or npos when text holds no line feed outside quoted cells (the
// record runs on past text, or it is the last one and has none).
std::size_t CsvRecordEnd(std::string_view text, char delimiter = ',');

// The end of the last whole record in text: the index just past the last
// line feed outside quoted cells, 0 when there is none. text must start at a
// record's beginning.
std::size_t CsvLastRecordEnd(std::string_view text, char delimiter = ',');

// True when text, starting at a record's beginning, ends inside a quoted
// cell: what tells an over-long record from a quote never closed.
bool CsvEndsInQuotedCell(std::string_view text, char delimiter = ',');

// A record without its line end: the CR of a CR LF removed.
std::string_view CsvRecordBody(std::string_view record);

enum class CsvProblem {
  kUnterminatedQuote,  // a quoted cell runs to the end of the text
  kStrayQuote,         // a quote inside a cell that did not start with one
  kTextAfterQuote,     // a closing quote followed by more than the delimiter or the end
};

// A malformed record: what is wrong, and in which cell (its index), which
// the message quotes.
struct CsvFault {
  CsvProblem problem;
  std::size_t cell;
};

// The cells of one record body, as they stand in it (quotes and blanks
// included), into cells (reused from record to record, so no allocation a
// row); every cell even after a fault, which is the first one met. A cell
// after a fault ends at the next delimiter, quotes in it taken as text.
tl::expected<void, CsvFault> SplitCsvRecord(std::string_view body, std::vector<std::string_view>& cells,
                                            char delimiter = ',');

// The text of a well-formed cell as split: a quoted one without its leading
// blanks and quotes and with each "" made one ", in scratch when it has any;
// others as they are.
std::string_view CsvQuotedCellText(std::string_view cell, std::string& scratch);
inline std::string_view CsvCellText(std::string_view cell, std::string& scratch) {
  // Most cells start with neither a quote nor a blank: they are their text.
  if (cell.empty() || (cell[0] != '"' && cell[0] != ' ' && cell[0] != '\t')) return cell;
  return CsvQuotedCellText(cell, scratch);
}

// A text as one cell: quoted when it holds the delimiter, a quote, a CR or
// a LF, or starts or ends with a blank (which a reader might trim).
std::string CsvCell(std::string_view text, char delimiter = ',');

}  // namespace tq::batch
