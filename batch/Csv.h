#pragma once

// Comma-separated values as RFC 4180 has them: records end at a line feed
// (CR LF or a bare LF), cells are split at commas, and a cell that starts
// with a double quote runs to the matching closing quote, taking commas,
// line ends and doubled quotes ("") as text. A quote anywhere else is an
// error, so that the record ends of a text can be found by counting quotes
// alone, without splitting it into cells: that is what lets the reader cut
// its input into blocks for several threads.
//
// Hand-written: Debian's CSV library (libcsv) parses a stream cell by cell
// through callbacks, copying each cell; it cannot say where the records of a
// block end without parsing all of it on one thread, which is the step the
// parallel reader must do at memchr speed. Cells here are views into the
// block, copied only when a quoted one holds a doubled quote.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where the record starting at text[0] ends: the index just past its line
// feed, or npos when text holds no line feed outside quotes (the record
// runs on past text, or it is the last one and has none).
std::size_t CsvRecordEnd(std::string_view text);

// The end of the last whole record in text: the index just past the last
// line feed outside quotes, 0 when there is none. text must start at a
// record's beginning.
std::size_t CsvLastRecordEnd(std::string_view text);

// A record without its line end: the CR of a CR LF removed.
std::string_view CsvRecordBody(std::string_view record);

enum class CsvProblem {
  kNone,
  kUnterminatedQuote,  // a quoted cell runs to the end of the text
  kStrayQuote,         // a quote inside a cell that did not start with one
  kTextAfterQuote,     // a closing quote followed by more than a comma or the end
};

// The cells of one record body, as they stand in it (quotes included), into
// cells. On a problem, cells holds the cells before it and problemCell the
// index of the offending one.
CsvProblem SplitCsvRecord(std::string_view body, std::vector<std::string_view>& cells, std::size_t& problemCell);

// The text of a cell as split: a quoted one without its quotes and with
// each "" made one ", in scratch when it has any; others as they are.
std::string_view CsvCellText(std::string_view cell, std::string& scratch);

// A text as one cell: quoted when it holds a comma, a quote, a CR or a LF,
// or starts or ends with a blank (which a reader might trim).
std::string CsvCell(std::string_view text);
