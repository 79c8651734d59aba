// Properties of the CSV reader on any bytes, not just the absence of crashes:
//  - the record ends found one by one (LF, CR LF or CR) are the lines the
//    last-end search agrees with, and every record either splits or names
//    its problem;
//  - a record that splits is written back, cell by cell, to a record that
//    splits into the same texts;
//  - every cell's number is read the short way exactly as the input boxes'
//    rule reads it, but for cells with a control byte other than the tab,
//    which the boxes trim as blanks and a batch cell is no number with.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/text/CellNumber.h"
#include "analysis/text/NumberText.h"
#include "programs/batch/Csv.h"

using namespace tq::analysis;
using namespace tq::batch;

namespace {

void Check(bool ok, const char* what, std::string_view text) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s (\"%.*s\")\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
  }
}

bool HasControlByte(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7f) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0, lastWholeEnd = 0, wholeEndBefore = 0;
  std::vector<std::string_view> cells, again;
  std::string scratch, scratch2;
  while (pos < text.size()) {
    std::size_t end = CsvRecordEnd(text.substr(pos));
    const bool whole = end != std::string_view::npos;
    if (!whole) end = text.size() - pos;
    Check(end > 0, "a record takes at least one byte", text);
    const std::string_view record = text.substr(pos, end);
    if (whole) {
      Check(record.back() == '\n' || record.back() == '\r', "a whole record ends at a line end", record);
      wholeEndBefore = lastWholeEnd;
      lastWholeEnd = pos + end;
    }
    const auto split = SplitCsvRecord(CsvRecordBody(record), cells);
    if (split) {
      std::vector<std::string> texts;
      std::string rewritten;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        texts.emplace_back(CsvCellText(cells[i], scratch));
        if (i > 0) rewritten += ',';
        rewritten += CsvCell(texts.back());

        double quick = 0, boxes = 0;
        const bool a = ReadCellNumber(texts.back(), quick);
        const bool b = !HasControlByte(texts.back()) && TryStrToFloat(texts.back(), ".", boxes);
        Check(a == b, "the short way accepts what the boxes accept", texts.back());
        Check(!a || std::bit_cast<std::uint64_t>(quick) == std::bit_cast<std::uint64_t>(boxes),
              "the short way reads the same double", texts.back());
      }
      Check(SplitCsvRecord(rewritten, again).has_value(), "a written record splits", rewritten);
      Check(again.size() == texts.size(), "a written record has its cells", rewritten);
      for (std::size_t i = 0; i < again.size(); ++i)
        Check(CsvCellText(again[i], scratch2) == texts[i], "a written cell reads back", rewritten);
    } else {
      Check(split.error().cell <= cells.size(), "the problem cell follows the good ones", record);
      Check(split.error().problem != CsvProblem::kUnterminatedQuote || !whole, "an open quote runs to the end", record);
    }
    pos += end;
  }
  // A CR as the last byte may be the first half of a CR LF read on: the
  // last-end search leaves it, and its record, for then.
  const bool crLast = lastWholeEnd == text.size() && text.ends_with('\r');
  Check(CsvLastRecordEnd(text) == (crLast ? wholeEndBefore : lastWholeEnd), "the last record end is the last one found",
        text);
  return 0;
}
