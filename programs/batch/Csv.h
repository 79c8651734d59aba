#pragma once

// Delimiter-separated values as RFC 4180 has them, and as spreadsheets and
// solvers write them: records end at a line end outside quoted cells (LF,
// CR LF, or a lone CR as old Macintosh exports have it), cells are split at
// the delimiter (a comma unless told otherwise; or at runs of blanks and
// tabs, kBlankRuns), and a cell whose first byte, after any blanks, is a
// double quote runs to the matching closing quote, taking delimiters, line
// ends and doubled quotes ("") as text. A quote anywhere else is text to the
// record finder and that row's error to the splitter: one stray quote can
// never swallow the records after it. The blanks before an opening quote are
// those of spreadsheet exports ("sx", "sy"); they are dropped from its text.
// A line that starts with the comment byte, where one is given, is one
// record whatever quotes it holds.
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

// The delimiter that stands for runs of blanks and tabs, leading and
// trailing ones ignored: a byte no delimiter option can give.
inline constexpr char kBlankRuns = '\0';

// How the records of an input are written: the byte between cells, and the
// byte that starts a comment line (kNoComment: none).
inline constexpr int kNoComment = -1;
struct CsvDialect {
  CsvDialect(char delimiter = ',', int comment = kNoComment) : delimiter(delimiter), comment(comment) {}
  char delimiter;
  int comment;
};

// Where the record starting at text[0] ends: the index just past its line
// end, or npos when text holds no line end outside quoted cells (the record
// runs on past text, or it is the last one and has none). A CR as text's
// last byte ends a record: text must hold the rest of the input, or end at a
// record's end.
std::size_t CsvRecordEnd(std::string_view text, CsvDialect dialect = {});

// The end of the last whole record in text: the index just past the last
// line end outside quoted cells, 0 when there is none. text must start at a
// record's beginning; more may follow it, so a CR as its last byte, which
// may be the first half of a CR LF, ends no record yet.
std::size_t CsvLastRecordEnd(std::string_view text, CsvDialect dialect = {});

// True when text, starting at a record's beginning, ends inside a quoted
// cell: what tells an over-long record from a quote never closed.
bool CsvEndsInQuotedCell(std::string_view text, CsvDialect dialect = {});

// A record without its line end (LF, CR LF or CR).
std::string_view CsvRecordBody(std::string_view record);

// The line ends in a stretch of whole records, a CR LF counted once.
std::size_t CsvLineEnds(std::string_view text);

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
// blanksBeforeQuote, when given, tells whether a quoted cell had blanks
// before its opening quote, which a standard reader would take as text.
tl::expected<void, CsvFault> SplitCsvRecord(std::string_view body, std::vector<std::string_view>& cells,
                                            char delimiter = ',', bool* blanksBeforeQuote = nullptr);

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
// The same appended to out.
void AppendCsvCell(std::string_view text, char delimiter, std::string& out);

// A well-formed cell as split, in the form a standard reader takes back as
// the same text: as it stands but for blanks before an opening quote.
std::string_view CsvStandardCell(std::string_view cell);

}  // namespace tq::batch
