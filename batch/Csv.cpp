/*
 * Finds where records end, splits a record into cells and turns cell text into its quoted form and
 * back. Both searches for a record end track only whether the quotes so far are odd or even, with
 * a memchr or rfind shortcut when no quote is in the way. A record passes through CsvRecordBody
 * first, then SplitCsvRecord, then CsvCellText for a cell's text. Cells are views, so the text
 * they were cut from must outlive them.
 */
#include "Csv.h"

#include <algorithm>
#include <cstring>

namespace {

const char* Find(const char* from, const char* to, char c) {
  return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
}

}  // namespace

std::size_t CsvRecordEnd(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* lf = Find(begin, end, '\n');
  if (lf == nullptr) return std::string_view::npos;
  // Most records hold no quote at all: then the first line feed ends them.
  if (Find(begin, lf, '"') == nullptr) return static_cast<std::size_t>(lf - begin) + 1;
  bool quoted = false;
  // Starts again at the beginning, since the line feed found above may be inside quotes: in a,"x
  // LF y" LF the one at index 4 is passed over and the result is 8.
  for (const char* p = begin; p < end; ++p) {
    if (*p == '"')
      quoted = !quoted;
    else if (*p == '\n' && !quoted)
      return static_cast<std::size_t>(p - begin) + 1;
  }
  return std::string_view::npos;
}

std::size_t CsvLastRecordEnd(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  if (Find(begin, end, '"') == nullptr) {
    const auto last = text.rfind('\n');
    return last == std::string_view::npos ? 0 : last + 1;
  }
  // Every quote toggles: a doubled one inside a quoted cell toggles twice.
  bool quoted = false;
  const char* lastEnd = begin;
  // Runs forward, because only the quotes before a line feed tell whether it ends a record: a LF
  // "b LF c gives 2.
  for (const char* p = begin; p < end; ++p) {
    if (*p == '"')
      quoted = !quoted;
    else if (*p == '\n' && !quoted)
      lastEnd = p + 1;
  }
  return static_cast<std::size_t>(lastEnd - begin);
}

std::string_view CsvRecordBody(std::string_view record) {
  if (!record.empty() && record.back() == '\n') record.remove_suffix(1);
  if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
  return record;
}

CsvProblem SplitCsvRecord(std::string_view body, std::vector<std::string_view>& cells, std::size_t& problemCell) {
  cells.clear();
  std::size_t i = 0;
  const std::size_t n = body.size();
  while (true) {
    const std::size_t start = i;
    if (i < n && body[i] == '"') {
      ++i;
      while (true) {
        const auto q = body.find('"', i);
        if (q == std::string_view::npos) {
          problemCell = cells.size();
          return CsvProblem::kUnterminatedQuote;
        }
        // In "a""b",c the quote at 2 has another at 3, so the search resumes at 4; the one at 5
        // closes the cell.
        if (q + 1 < n && body[q + 1] == '"') {
          i = q + 2;  // a doubled quote is one quote of text
          continue;
        }
        i = q + 1;
        break;
      }
      if (i < n && body[i] != ',') {
        problemCell = cells.size();
        return CsvProblem::kTextAfterQuote;
      }
    } else {
      // Cells are short: one pass over the bytes beats two searches.
      while (i < n && body[i] != ',') {
        if (body[i] == '"') {
          problemCell = cells.size();
          return CsvProblem::kStrayQuote;
        }
        ++i;
      }
    }
    cells.push_back(body.substr(start, i - start));
    // The test follows the push, so an empty body gives one empty cell and "a," gives two.
    if (i >= n) return CsvProblem::kNone;
    ++i;  // past the comma: a cell follows, even an empty last one
  }
}

// With a doubled quote the result points into scratch and lasts only until scratch is next
// changed.
std::string_view CsvCellText(std::string_view cell, std::string& scratch) {
  if (cell.size() < 2 || cell.front() != '"') return cell;
  const std::string_view inner = cell.substr(1, cell.size() - 2);
  if (inner.find('"') == std::string_view::npos) return inner;
  scratch.clear();
  for (std::size_t i = 0; i < inner.size(); ++i) {
    scratch += inner[i];
    if (inner[i] == '"') ++i;  // the second of a doubled pair
  }
  return scratch;
}

std::string CsvCell(std::string_view text) {
  // Without the cast, bytes above 127 would be negative where char is signed and count as blanks.
  const bool blankEdge = !text.empty() && (static_cast<unsigned char>(text.front()) <= ' ' ||
                                           static_cast<unsigned char>(text.back()) <= ' ');
  if (text.find_first_of(",\"\r\n") == std::string_view::npos && !blankEdge) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}
