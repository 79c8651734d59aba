#include "programs/batch/Csv.h"

#include <cstddef>
#include <cstring>

namespace tq::batch {

namespace {

const char* Find(const char* from, const char* to, char c) {
  return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
}

// The blanks a cell may have before its opening quote: never the delimiter.
bool IsBlank(char c, char delimiter) { return (c == ' ' || c == '\t') && c != delimiter; }

bool IsDelimiter(char c, char delimiter) { return delimiter == kBlankRuns ? c == ' ' || c == '\t' : c == delimiter; }

// Past the blanks at p, and the opening quote there if any: the text to
// scan as quoted then starts at the returned pointer.
const char* OpeningQuote(const char* p, const char* end, char delimiter, bool& quoted) {
  const char* q = p;
  while (q < end && IsBlank(*q, delimiter)) ++q;
  quoted = q < end && *q == '"';
  return quoted ? q + 1 : p;
}

// Past the closing quote of a quoted cell whose text starts at p, or
// nullptr when the text ends first. A quote as the last byte closes the
// cell at the end of a record body; in a block read on, it may be the first
// of a doubled pair whose second is not read yet.
const char* PastClosingQuote(const char* p, const char* end, bool lastCloses) {
  while (true) {
    const char* const q = Find(p, end, '"');
    if (q == nullptr) return nullptr;
    if (q + 1 == end) return lastCloses ? end : nullptr;
    if (q[1] != '"') return q + 1;
    p = q + 2;  // a doubled quote is one quote of text
  }
}

// The first line end (CR or LF) in [p, end), or nullptr. Looked for in
// windows that grow: a file of lone CRs has no LF to find, and a search to
// the end of the block for each record would take it quadratic time.
const char* FirstLineEnd(const char* p, const char* end) {
  for (std::ptrdiff_t window = 256;; window *= 4) {
    const char* const stop = end - p > window ? p + window : end;
    const char* const lf = Find(p, stop, '\n');
    const char* const cr = Find(p, lf != nullptr ? lf : stop, '\r');
    if (cr != nullptr) return cr;
    if (lf != nullptr || stop == end) return lf;
    p = stop;
  }
}

// Past the line end at p: a CR LF is one; nullptr for a CR as the last
// byte, which ends a record only when crAtEndEnds.
const char* PastLineEnd(const char* p, const char* end, bool crAtEndEnds) {
  if (*p++ == '\n') return p;
  if (p < end) return *p == '\n' ? p + 1 : p;
  return crAtEndEnds ? p : nullptr;
}

struct Scan {
  const char* lastEnd = nullptr;  // just past the last line end outside quoted cells
  bool quoted = false;            // the text ends inside a quoted cell
};

// Walks text from a record's start cell by cell, stopping after the first
// record end when firstOnly.
Scan Walk(std::string_view text, CsvDialect dialect, bool firstOnly, bool crAtEndEnds) {
  const char delimiter = dialect.delimiter;
  const char* p = text.data();
  const char* const end = p + text.size();
  Scan scan;
  bool recordStart = true;
  while (p < end) {
    if (recordStart && dialect.comment != kNoComment && *p == static_cast<char>(dialect.comment)) {
      // A comment line is text to its end, quotes and all.
      const char* const lineEnd = FirstLineEnd(p, end);
      if (lineEnd == nullptr) break;
      p = PastLineEnd(lineEnd, end, crAtEndEnds);
      if (p == nullptr) break;
      scan.lastEnd = p;
      if (firstOnly) break;
      continue;
    }
    recordStart = false;
    bool quoted = false;
    p = OpeningQuote(p, end, delimiter, quoted);
    if (quoted) {
      p = PastClosingQuote(p, end, false);
      if (p == nullptr) {
        scan.quoted = true;
        return scan;
      }
    }
    // The rest of the cell, any quote in it text.
    while (p < end && !IsDelimiter(*p, delimiter) && *p != '\n' && *p != '\r') ++p;
    if (p == end) break;
    if (*p != '\n' && *p != '\r') {
      ++p;  // past the delimiter
      continue;
    }
    p = PastLineEnd(p, end, crAtEndEnds);
    if (p == nullptr) break;
    scan.lastEnd = p;
    recordStart = true;
    if (firstOnly) break;
  }
  return scan;
}

// The cells of a record separated by runs of blanks, as SplitCsvRecord.
tl::expected<void, CsvFault> SplitBlankRuns(std::string_view body, std::vector<std::string_view>& cells) {
  cells.clear();
  tl::expected<void, CsvFault> split;
  const auto note = [&](CsvProblem found) {
    if (split) split = tl::unexpected(CsvFault{found, cells.size()});
  };
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const char* p = body.data();
  const char* const end = p + body.size();
  while (p < end && blank(*p)) ++p;
  if (p == end) cells.emplace_back(p, 0);  // as an empty record is one empty cell
  while (p < end) {
    const char* const start = p;
    if (*p == '"') {
      const char* const closed = PastClosingQuote(p + 1, end, true);
      if (closed == nullptr) {
        note(CsvProblem::kUnterminatedQuote);
        p = end;
      } else {
        p = closed;
        if (p < end && !blank(*p)) note(CsvProblem::kTextAfterQuote);
      }
      while (p < end && !blank(*p)) ++p;
    } else {
      for (; p < end && !blank(*p); ++p)
        if (*p == '"') note(CsvProblem::kStrayQuote);
    }
    cells.emplace_back(start, static_cast<std::size_t>(p - start));
    while (p < end && blank(*p)) ++p;
  }
  return split;
}

}  // namespace

std::size_t CsvRecordEnd(std::string_view text, CsvDialect dialect) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* const lineEnd = FirstLineEnd(begin, end);
  if (lineEnd == nullptr) return std::string_view::npos;
  // Most records hold no quote at all: then the first line end ends them.
  const bool comment = dialect.comment != kNoComment && *begin == static_cast<char>(dialect.comment);
  if (comment || Find(begin, lineEnd, '"') == nullptr)
    return static_cast<std::size_t>(PastLineEnd(lineEnd, end, true) - begin);
  const Scan scan = Walk(text, dialect, true, true);
  return scan.lastEnd == nullptr ? std::string_view::npos : static_cast<std::size_t>(scan.lastEnd - begin);
}

std::size_t CsvLastRecordEnd(std::string_view text, CsvDialect dialect) {
  const char* const begin = text.data();
  if (Find(begin, begin + text.size(), '"') == nullptr) {
    // A CR as the last byte may be the first half of a CR LF: not yet an end.
    const std::string_view whole = text.ends_with('\r') ? text.substr(0, text.size() - 1) : text;
    const auto last = whole.find_last_of("\r\n");
    return last == std::string_view::npos ? 0 : last + 1;
  }
  const Scan scan = Walk(text, dialect, false, false);
  return scan.lastEnd == nullptr ? 0 : static_cast<std::size_t>(scan.lastEnd - begin);
}

bool CsvEndsInQuotedCell(std::string_view text, CsvDialect dialect) {
  return Walk(text, dialect, false, true).quoted;
}

std::string_view CsvRecordBody(std::string_view record) {
  if (!record.empty() && record.back() == '\n') record.remove_suffix(1);
  if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
  return record;
}

std::size_t CsvLineEnds(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++count;
  return count;
}

tl::expected<void, CsvFault> SplitCsvRecord(std::string_view body, std::vector<std::string_view>& cells,
                                            char delimiter, bool* blanksBeforeQuote) {
  if (delimiter == kBlankRuns) return SplitBlankRuns(body, cells);
  cells.clear();
  tl::expected<void, CsvFault> split;
  const auto note = [&](CsvProblem found) {
    if (split) split = tl::unexpected(CsvFault{found, cells.size()});
  };
  const char* p = body.data();
  const char* const end = p + body.size();
  while (true) {
    const char* const start = p;
    bool quoted = false;
    // Most cells start with neither a quote nor a blank: no look for one.
    if (p < end && (*p == '"' || *p == ' ' || *p == '\t')) p = OpeningQuote(p, end, delimiter, quoted);
    if (quoted) {
      if (blanksBeforeQuote != nullptr && *start != '"') *blanksBeforeQuote = true;
      const char* const closed = PastClosingQuote(p, end, true);
      if (closed == nullptr) {
        note(CsvProblem::kUnterminatedQuote);
        p = end;
      } else {
        p = closed;
        if (p < end && *p != delimiter) note(CsvProblem::kTextAfterQuote);
      }
      while (p < end && *p != delimiter) ++p;
    } else {
      // Cells are short: one pass over the bytes beats two searches.
      for (; p < end && *p != delimiter; ++p)
        if (*p == '"') note(CsvProblem::kStrayQuote);
    }
    cells.emplace_back(start, static_cast<std::size_t>(p - start));
    if (p >= end) return split;
    ++p;  // past the delimiter: a cell follows, even an empty last one
  }
}

std::string_view CsvQuotedCellText(std::string_view cell, std::string& scratch) {
  std::size_t open = 0;
  while (open < cell.size() && (cell[open] == ' ' || cell[open] == '\t')) ++open;
  if (cell.size() - open < 2 || cell[open] != '"') return cell;
  const std::string_view inner = cell.substr(open + 1, cell.size() - open - 2);
  if (inner.find('"') == std::string_view::npos) return inner;
  scratch.clear();
  for (std::size_t i = 0; i < inner.size(); ++i) {
    scratch += inner[i];
    if (inner[i] == '"') ++i;  // the second of a doubled pair
  }
  return scratch;
}

std::string_view CsvStandardCell(std::string_view cell) {
  std::size_t open = 0;
  while (open < cell.size() && (cell[open] == ' ' || cell[open] == '\t')) ++open;
  return open < cell.size() && cell[open] == '"' ? cell.substr(open) : cell;
}

void AppendCsvCell(std::string_view text, char delimiter, std::string& out) {
  const bool blankEdge = !text.empty() && (static_cast<unsigned char>(text.front()) <= ' ' ||
                                           static_cast<unsigned char>(text.back()) <= ' ');
  const char special[] = {delimiter, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos && !blankEdge) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
}

std::string CsvCell(std::string_view text, char delimiter) {
  std::string out;
  AppendCsvCell(text, delimiter, out);
  return out;
}

}  // namespace tq::batch
