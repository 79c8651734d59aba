#include "programs/batch/BatchRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/rosette/StrainRosette.h"
#include "analysis/text/CellNumber.h"
#include "analysis/text/NumberText.h"
#include "analysis/text/QuotedText.h"
#include "analysis/text/ShortestText.h"
#include "analysis/wholestate/WholeStress.h"
#include "programs/batch/Csv.h"

namespace tq::batch {

using namespace analysis;

namespace {

constexpr std::array<std::string_view, kBatchColumnCount> kInputNames = {"sx", "sy", "txy", "angle", "sz",
                                                                         "tyz", "tzx", "ea", "eb", "ec"};
// The result columns by name, in the order they are written: a rosette's
// strains, then the stresses Hooke's law gives them (kHookeNames), then the
// stress results.
enum StrainResult : std::size_t { kEx, kEy, kGxy, kE1, kE2, kGmax, kPrincipalStrainAngle, kStrainResultCount };
enum StressResult : std::size_t {
  kAverage, kMaxNormal, kMinNormal, kMaxShear, kPrincipalAngle, kMaxShearAngle, kRotatedNormalX, kRotatedNormalY,
  kRotatedShear, kS1, kS2, kS3, kAbsMaxShear, kVonMises, kTresca, kStressResultCount
};
constexpr std::array<std::string_view, kStrainResultCount> kStrainNames = {"ex", "ey", "gxy", "e1", "e2", "gmax",
                                                                            "principal_strain_angle"};
constexpr std::string_view kHookeNames[] = {"sx", "sy", "txy"};
constexpr std::array<std::string_view, kStressResultCount> kStressNames = {
    "average",          "max_normal",       "min_normal",       "max_shear",     "principal_angle",
    "max_shear_angle",  "rotated_normal_x", "rotated_normal_y", "rotated_shear", "s1",
    "s2",               "s3",               "abs_max_shear",    "von_mises",     "tresca"};
// The factors of safety of the criteria the strengths given allow, in this
// order, and the one that governs.
constexpr std::array<std::string_view, 6> kFactorNames = {"fos_von_mises",     "fos_tresca",     "fos_coulomb_mohr",
                                                          "fos_modified_mohr", "fos_max_normal", "fos_mohr_coulomb"};
constexpr std::string_view kGoverningName = "governing";

std::string_view FactorColumn(Criterion criterion) {
  switch (criterion) {
    case Criterion::kVonMises: return kFactorNames[0];
    case Criterion::kTresca: return kFactorNames[1];
    case Criterion::kDuctileCoulombMohr:
    case Criterion::kBrittleCoulombMohr: return kFactorNames[2];
    case Criterion::kModifiedMohr: return kFactorNames[3];
    case Criterion::kMaxNormal: return kFactorNames[4];
    case Criterion::kMohrCoulomb: return kFactorNames[5];
  }
  return {};
}
constexpr std::size_t kResultCount =
    std::size(kStrainNames) + std::size(kHookeNames) + std::size(kStressNames) + std::size(kFactorNames) + 1;
// Every result of a row with a delimiter before it, a number at most
// kShortestTextMax characters, and the row's end.
constexpr std::size_t kResultsMax = (kResultCount + 2) * (kShortestTextMax + 1);
// A text in a message: at most this many bytes of it, the rest cut from its middle.
constexpr std::size_t kShownBytes = 60;

std::string CsvFaultText(const CsvFault& fault, std::string_view text) {
  const std::string where = "cell " + std::to_string(fault.cell + 1) + " " + QuotedText(text) + ": ";
  switch (fault.problem) {
    case CsvProblem::kUnterminatedQuote: return "a quoted cell is not closed";
    case CsvProblem::kStrayQuote: return where + "a quote inside a cell that does not start with one";
    case CsvProblem::kTextAfterQuote: return where + "text after the closing quote";
  }
  return {};
}

// A cell as a reader of the output takes it: without quotes, or quoted
// whole with every inner quote doubled.
bool WellFormedCell(std::string_view cell) {
  std::size_t open = 0;
  while (open < cell.size() && (cell[open] == ' ' || cell[open] == '\t')) ++open;
  if (open == cell.size() || cell[open] != '"') return cell.find('"') == std::string_view::npos;
  if (cell.size() - open < 2 || cell.back() != '"') return false;
  const std::string_view inner = cell.substr(open + 1, cell.size() - open - 2);
  for (std::size_t i = 0; i < inner.size(); ++i)
    if (inner[i] == '"' && (i + 1 == inner.size() || inner[++i] != '"')) return false;
  return true;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

bool OnlyBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Every control character escaped, so that a message cannot steer the
// terminal it is shown on: C0 and DEL as \xNN, the C1 controls (U+0080 to
// U+009F, CSI among them) as \u00NN, and each byte that is no part of a
// well-formed UTF-8 character as \xNN (a lone C1 byte included, which some
// terminals take as a control by itself).
void AppendEscaped(std::string_view text, bool quoted, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto hex = [&](const char* escape, unsigned value) {
    out += escape;
    out += kHex[value >> 4];
    out += kHex[value & 15];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\\': out += "\\\\"; continue;
      case '"':
        out += quoted ? "\\\"" : "\"";
        continue;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7f) {
      hex("\\x", byte);
    } else if (byte < 0x80) {
      out += c;
    } else if (char32_t code = 0; const std::size_t length = Utf8CharacterAt(text, i, code)) {
      if (code <= 0x9f)
        hex("\\u00", static_cast<unsigned>(code));
      else
        out.append(text.substr(i, length));
      i += length - 1;
    } else {
      hex("\\x", byte);
    }
  }
}

std::string Escaped(std::string_view text, bool quoted) {
  std::string out;
  const MiddleCut kept = CutInMiddle(text, kShownBytes, 0, CutUnit::kBytes);
  AppendEscaped(kept.head, quoted, out);
  if (kept.cut) {
    out += "...";
    AppendEscaped(kept.tail, quoted, out);
  }
  return out;
}

// The -d option that chooses delimiter, as a message names it.
std::string DelimiterAsTyped(char delimiter) {
  if (delimiter == '\t') return "-d '\\t'";
  return std::string("-d '") + delimiter + "'";
}

}  // namespace

std::string_view BatchColumnName(BatchColumn column) { return kInputNames[column]; }

bool NoRecord(std::string_view body, const BatchSettings& settings) {
  return body.empty() || (settings.whitespace && OnlyBlanks(body));
}

std::string WantedColumnName(const BatchSettings& settings, BatchColumn column) {
  const std::string& mapped = settings.columnNames[column];
  return mapped.empty() ? std::string(kInputNames[column]) : mapped;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string EscapedText(std::string_view text) { return Escaped(text, false); }

std::string QuotedText(std::string_view text) {
  std::string out(1, '"');
  out += Escaped(text, true);
  out += '"';
  return out;
}

namespace {

// The cells of a header body as split at delimiter: as they stand, and
// their texts; or why they cannot be split.
struct HeaderCells {
  std::vector<std::string_view> cells;
  std::vector<std::string> texts;
  bool blanksBeforeQuote = false;
};

tl::expected<HeaderCells, std::string> SplitHeader(std::string_view body, char delimiter) {
  HeaderCells header;
  if (const auto split = SplitCsvRecord(body, header.cells, delimiter, &header.blanksBeforeQuote); !split)
    return tl::unexpected("the header: " + CsvFaultText(split.error(), header.cells[split.error().cell]));
  std::string scratch;
  for (const std::string_view cell : header.cells) header.texts.emplace_back(CsvCellText(cell, scratch));
  return header;
}

// A byte-order mark is no part of the first name, whether quoted or not.
std::string_view WithoutByteOrderMark(std::string_view body) {
  return body.starts_with("\xEF\xBB\xBF") ? body.substr(3) : body;
}

// The read columns found by name among a header's texts into layout, or
// why the header cannot be read that way.
tl::expected<void, std::string> FindColumns(const std::vector<std::string>& texts, const BatchSettings& settings,
                                            BatchLayout& layout, std::vector<std::string>& lowerNames) {
  layout = BatchLayout{};
  layout.at.fill(-1);
  lowerNames.clear();
  layout.cellCount = texts.size();
  std::array<std::string, kBatchColumnCount> wanted;
  for (int c = 0; c < kBatchColumnCount; ++c)
    wanted[static_cast<std::size_t>(c)] = LowerCase(WantedColumnName(settings, static_cast<BatchColumn>(c)));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view name = TrimBlanks(texts[i]);
    lowerNames.push_back(LowerCase(name));
    for (int c = 0; c < kBatchColumnCount; ++c) {
      if (lowerNames.back() != wanted[static_cast<std::size_t>(c)]) continue;
      if (layout.at[c] >= 0)
        return tl::unexpected("the header names column " +
                              EscapedText(WantedColumnName(settings, static_cast<BatchColumn>(c))) + " twice");
      layout.at[c] = static_cast<int>(i);
      layout.names[c] = std::string(name);
    }
  }

  const auto shown = [&](BatchColumn c) {
    const std::string& mapped = settings.columnNames[c];
    return mapped.empty() ? std::string(kInputNames[c])
                          : EscapedText(mapped) + " (--columns " + std::string(kInputNames[c]) + "=" +
                                EscapedText(mapped) + ")";
  };
  for (int c = 0; c < kBatchColumnCount; ++c) {
    const auto& constant = settings.constants[static_cast<std::size_t>(c)];
    if (!constant) continue;
    if (layout.at[c] >= 0)
      return tl::unexpected("--set " + std::string(kInputNames[c]) + ": the header has the column " +
                            EscapedText(layout.names[c]) + " already");
    layout.preset[c] = *constant;
  }
  const auto missing = [&](std::initializer_list<BatchColumn> columns) {
    std::vector<std::string> names;
    for (BatchColumn c : columns)
      if (layout.at[c] < 0 && !settings.constants[c]) names.push_back(shown(c));
    return names;
  };
  const auto all = [&](std::initializer_list<BatchColumn> columns) {
    std::vector<std::string> names;
    for (BatchColumn c : columns) names.push_back(shown(c));
    return NameList(names);
  };
  const auto stressMissing = missing({kSx, kSy, kTxy});
  const auto strainMissing = missing({kEa, kEb, kEc});
  const bool anyStress = stressMissing.size() < 3, anyStrain = strainMissing.size() < 3;
  if (anyStress && anyStrain)
    return tl::unexpected("the stress columns " + all({kSx, kSy, kTxy}) + " and the strain columns " +
                          all({kEa, kEb, kEc}) + " exclude each other");
  if (!anyStress && !anyStrain)
    return tl::unexpected("the header has neither the stress columns " + all({kSx, kSy, kTxy}) +
                          " nor the strain columns " + all({kEa, kEb, kEc}));
  if (anyStress && !stressMissing.empty())
    return tl::unexpected("the header lacks the columns " + NameList(stressMissing));
  if (anyStrain && !strainMissing.empty())
    return tl::unexpected("the header lacks the columns " + NameList(strainMissing));
  layout.strains = anyStrain;
  return {};
}

// The indices in layout.results of the columns written: all, or those
// --select names, in its order.
tl::expected<void, std::string> SelectResults(const BatchSettings& settings, BatchLayout& layout) {
  if (settings.select.empty()) {
    for (std::size_t i = 0; i < layout.results.size(); ++i) layout.written.push_back(i);
    return {};
  }
  for (const std::string& wanted : settings.select) {
    const std::string lower = LowerCase(TrimBlanks(wanted));
    const auto found = std::find(layout.results.begin(), layout.results.end(), lower);
    if (found == layout.results.end()) {
      std::vector<std::string> names(layout.results.begin(), layout.results.end());
      return tl::unexpected("--select: " + QuotedText(wanted) + " is no result of this input; it gives " +
                            NameList(names));
    }
    const auto index = static_cast<std::size_t>(found - layout.results.begin());
    if (std::find(layout.written.begin(), layout.written.end(), index) != layout.written.end())
      return tl::unexpected("--select names " + std::string(*found) + " twice");
    layout.written.push_back(index);
  }
  return {};
}

// An added column with the name of one the input has would make two of
// one name, which readers of the output take apart differently.
tl::expected<void, std::string> CheckAddedNames(const BatchSettings& settings, const BatchLayout& layout,
                                                const std::vector<std::string>& lowerNames) {
  std::vector<std::string> added;
  for (std::size_t i : layout.written) added.push_back(settings.prefix + std::string(layout.results[i]));
  if (settings.keepGoing) added.push_back(settings.prefix + "error");
  for (const std::string& name : added) {
    if (std::find(lowerNames.begin(), lowerNames.end(), LowerCase(name)) == lowerNames.end()) continue;
    std::string message =
        "the input has a column " + QuotedText(name) + " already, which the results would add again; ";
    if (settings.prefix.empty())
      message += "--prefix names every added column (--prefix tq_ writes tq_" + name + ")";
    else
      message += "choose another --prefix";
    return tl::unexpected(std::move(message));
  }
  return {};
}


// The header written out: its cells at the output's delimiter, each as a
// standard reader takes it back; a byte-order mark kept before them.
std::string HeaderOut(std::string_view body, const HeaderCells& header, const BatchSettings& settings) {
  if (!settings.whitespace && !header.blanksBeforeQuote) return std::string(body);
  std::string out(body.data(), static_cast<std::size_t>(WithoutByteOrderMark(body).data() - body.data()));
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    if (i > 0) out += settings.delimiter;
    if (settings.whitespace)
      out += CsvCell(header.texts[i], settings.delimiter);
    else
      out += CsvStandardCell(header.cells[i]);
  }
  return out;
}

// Why a header cannot be read at its delimiter, with the delimiter it
// seems to have where another finds the columns: a semicolon or tab export
// read at commas is one long cell.
std::string WithLikelyDelimiter(std::string problem, std::string_view body, const BatchSettings& settings) {
  for (const char other : {',', ';', '\t', '|', kBlankRuns}) {
    if (other == InputDialect(settings).delimiter) continue;
    const auto header = SplitHeader(body, other);
    BatchLayout ignored;
    std::vector<std::string> names;
    if (!header || !FindColumns(header->texts, settings, ignored, names)) continue;
    if (other == kBlankRuns) return problem + "; its cells seem separated by blanks: give --whitespace";
    problem += "; its cells seem separated by " + QuotedText(std::string_view(&other, 1)) + ": give " +
               DelimiterAsTyped(other);
    if (other == ';') problem += " (and --decimal-comma for numbers such as 2,5)";
    break;
  }
  return problem;
}

}  // namespace

tl::expected<BatchLayout, std::string> ReadHeader(std::string_view body, const BatchSettings& settings) {
  BatchLayout layout;
  std::vector<std::string> lowerNames;
  if (!settings.names.empty()) {
    if (auto found = FindColumns(settings.names, settings, layout, lowerNames); !found)
      return tl::unexpected("--names: " + found.error());
    for (std::size_t i = 0; i < settings.names.size(); ++i) {
      if (i > 0) layout.header += settings.delimiter;
      layout.header += CsvCell(settings.names[i], settings.delimiter);
    }
  } else {
    const std::string_view names = WithoutByteOrderMark(body);
    const auto header = SplitHeader(names, InputDialect(settings).delimiter);
    if (!header) return tl::unexpected(header.error());
    if (auto found = FindColumns(header->texts, settings, layout, lowerNames); !found)
      return tl::unexpected(WithLikelyDelimiter(std::move(found.error()), names, settings));
    layout.header = HeaderOut(body, *header, settings);
  }
  if (!layout.strains && (settings.rosetteGiven || settings.microstrain))
    return tl::unexpected(std::string(settings.rosetteGiven ? "--rosette" : "--microstrain") +
                          " applies to the strain columns ea, eb, ec, and the header has the stress columns instead");
  if (settings.elastic && !layout.strains)
    return tl::unexpected<std::string>(
        "--E and --nu turn strains into stresses, but the header has no strain columns ea, eb, ec");
  layout.stresses = !layout.strains || settings.elastic;

  if (layout.strains) {
    layout.results.assign(std::begin(kStrainNames), std::end(kStrainNames));
    if (settings.elastic) layout.results.insert(layout.results.end(), std::begin(kHookeNames), std::end(kHookeNames));
  }
  if (layout.stresses) layout.results.insert(layout.results.end(), std::begin(kStressNames), std::end(kStressNames));
  if (!settings.criteria.empty()) {
    if (!layout.stresses)
      return tl::unexpected<std::string>(
          "the strengths judge stresses, and the header has the strain columns ea, eb, ec without --E and --nu");
    for (const Criterion criterion : settings.criteria) layout.results.push_back(FactorColumn(criterion));
    layout.results.push_back(kGoverningName);
  }
  if (auto selected = SelectResults(settings, layout); !selected)
    return tl::unexpected(std::move(selected.error()));
  if (auto added = CheckAddedNames(settings, layout, lowerNames); !added)
    return tl::unexpected(std::move(added.error()));
  return layout;
}

std::string OutputHeader(const BatchLayout& layout, const BatchSettings& settings) {
  std::string out(layout.header);
  const auto add = [&](std::string_view name) {
    out += settings.delimiter;
    out += CsvCell(settings.prefix + std::string(name), settings.delimiter);
  };
  for (std::size_t i : layout.written) add(layout.results[i]);
  if (settings.keepGoing) add("error");
  out += '\n';
  return out;
}

RowProcessor::RowProcessor(const BatchLayout& layout, const BatchSettings& settings)
    : layout_(layout),
      settings_(settings),
      separator_(settings.decimalComma ? ',' : '.'),
      emptyResults_(layout.written.size(), settings.delimiter) {
  for (int c = 0; c < kBatchColumnCount; ++c)
    if (layout.at[c] >= 0) present_.push_back(static_cast<BatchColumn>(c));
  inOrder_ = layout.written.size() == layout.results.size() &&
             std::is_sorted(layout.written.begin(), layout.written.end());
  for (const std::size_t i : layout.written) writtenMask_ |= std::uint64_t{1} << i;
}

void RowProcessor::AppendCells(std::string_view body, std::size_t count, std::string& out) const {
  if (!rewrite_) {
    const std::string_view last = cells_[count - 1];
    out.append(body.data(), static_cast<std::size_t>(last.data() + last.size() - body.data()));
    return;
  }
  std::string scratch;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += settings_.delimiter;
    const std::string_view cell = cells_[i];
    if (!WellFormedCell(cell))
      // A cell with a stray quote written as it stands would mislead every
      // reader of the output: it is quoted, so its bytes read back as they were.
      out += CsvCell(cell, settings_.delimiter);
    else if (settings_.whitespace)
      AppendCsvCell(CsvCellText(cell, scratch), settings_.delimiter, out);
    else
      out += CsvStandardCell(cell);
  }
}

void RowProcessor::PassThrough(std::string_view body, bool wellFormed, std::string& out) {
  // The header's count of cells: a long row cut, a short one filled up, so
  // that the results and the message stand under their names.
  const std::size_t n = std::min(cells_.size(), layout_.cellCount);
  if (!wellFormed) rewrite_ = true;
  AppendCells(body, n, out);
  out.append(layout_.cellCount - n, settings_.delimiter);
  out += emptyResults_;
}

tl::expected<double, std::string> RowProcessor::ReadCell(BatchColumn column) {
  const std::string_view text = CsvCellText(cells_[static_cast<std::size_t>(layout_.at[column])], scratch_);
  double value = 0;
  if (ReadCellNumber(text, value, separator_)) return value;
  return NoNumber(column, text);
}

tl::expected<double, std::string> RowProcessor::NoNumber(BatchColumn column, std::string_view text) {
  const char separator = separator_;
  if (OnlyBlanks(text)) {
    switch (settings_.empty) {
      case EmptyCells::kZero: return 0.0;
      case EmptyCells::kSkip: skip_ = true; return 0.0;
      case EmptyCells::kError:
        return tl::unexpected("column " + EscapedText(layout_.names[column]) +
                              " is empty (--empty zero or skip takes it)");
    }
  }
  std::string message = "column " + EscapedText(layout_.names[column]) + ": " + QuotedText(text) + " is " +
                        NumberProblem(text, separator);
  double ignored = 0;
  if (!settings_.decimalComma && ReadCellNumber(text, ignored, ','))
    message += " (--decimal-comma reads a comma before the fraction)";
  return tl::unexpected(std::move(message));
}

std::string RowProcessor::ReadTexts() const {
  std::string out;
  std::string scratch;
  for (const BatchColumn c : present_) {
    if (!out.empty()) out += ", ";
    out += EscapedText(layout_.names[c]) + " " +
           QuotedText(CsvCellText(cells_[static_cast<std::size_t>(layout_.at[c])], scratch));
  }
  return out;
}

namespace {

// A row's results, written by pointer into room of a fixed size, then
// appended after the cells: resizing the output for them would first fill
// that room with zeros, row after row; the line's end with them. Each is written as it comes when all
// are written in their order; with --select they are kept, and only those
// selected written at the end, in their order.
class RowResults {
 public:
  RowResults(bool inOrder, char delimiter, char point) : inOrder_(inOrder), delimiter_(delimiter), point_(point) {}

  // A column left empty (the plane angles where every direction is principal).
  void Empty() {
    if (inOrder_)
      *end_++ = delimiter_;
    else
      empty_ |= std::uint64_t{1} << column_;
    ++column_;
  }
  // The column of a figure beyond the double range: left empty, and noted.
  void Unrepresentable() {
    blanked_ |= std::uint64_t{1} << column_;
    Empty();
  }
  // A word's column (the governing criterion), word being a static text.
  void Word(std::string_view word) {
    if (!inOrder_) {
      words_[column_] = word;
      wordMask_ |= std::uint64_t{1} << column_++;
      return;
    }
    ++column_;
    *end_++ = delimiter_;
    std::memcpy(end_, word.data(), word.size());
    end_ += word.size();
  }
  // A factor of safety: infinity, where the load line never reaches the
  // envelope, as "inf", which float readers take.
  void Factor(double value) {
    if (std::isfinite(value))
      Number(value);
    else
      Word("inf");
  }
  // A number's column; where its text starts, after the delimiter, or
  // nullptr when it is kept for later.
  const char* Number(double value) {
    if (!inOrder_) {
      values_[column_++] = value;
      return nullptr;
    }
    ++column_;
    *end_++ = delimiter_;
    const char* const text = end_;
    end_ = WriteShortestFloat(value, end_, point_);
    return text;
  }
  // A number's column with the text of an equal one written before.
  void Copy(const char* text, std::size_t length) {
    ++column_;
    *end_++ = delimiter_;
    std::memcpy(end_, text, length);
    end_ += length;
  }
  const char* end() const { return end_; }
  // Bit i set: result i (in the order of BatchLayout::results) is beyond
  // the double range.
  std::uint64_t Blanked() const { return blanked_; }

  // Every column's text, each after a delimiter, and the line's end: with
  // keepGoing the error column first, holding error.
  std::string_view Line(const BatchLayout& layout, bool keepGoing, std::string_view error) {
    if (!inOrder_)
      for (const std::size_t i : layout.written) {
        *end_++ = delimiter_;
        if ((wordMask_ >> i) & 1) {
          std::memcpy(end_, words_[i].data(), words_[i].size());
          end_ += words_[i].size();
        } else if (((empty_ >> i) & 1) == 0) {
          end_ = WriteShortestFloat(values_[i], end_, point_);
        }
      }
    if (keepGoing) *end_++ = delimiter_;
    std::string_view line(room_, static_cast<std::size_t>(end_ - room_));
    if (error.empty()) {
      *end_++ = '\n';
      line = {room_, line.size() + 1};
    }
    return line;
  }

 private:
  static_assert(kResultCount <= 64, "a bit of each mask for each result");
  const bool inOrder_;
  const char delimiter_, point_;
  std::size_t column_ = 0;
  std::array<double, kResultCount> values_;  // kept for --select
  std::array<std::string_view, kResultCount> words_;
  std::uint64_t wordMask_ = 0;
  std::uint64_t empty_ = 0;
  std::uint64_t blanked_ = 0;
  char room_[kResultsMax];
  char* end_ = room_;
};

// Each Add... below writes a figure beyond the double range as an empty
// column, noted in RowResults::Blanked, and the rest as they are.

void AddFigure(double value, RowResults& results) {
  if (std::isfinite(value))
    results.Number(value);
  else
    results.Unrepresentable();
}

// A rosette's strains.
void AddStrains(const StrainResults& r, RowResults& results) {
  const double strains[] = {r.state.normalX, r.state.normalY, r.state.shearXY,     r.principal1,
                            r.principal2,    r.maxShear,      r.principalAngle};
  static_assert(std::size(strains) == kStrainResultCount);
  for (std::size_t i = 0; i < std::size(strains); ++i) {
    if (i == kPrincipalStrainAngle && r.anyAngle)
      results.Empty();
    else
      AddFigure(strains[i], results);
  }
}

// The stresses Hooke's law gives a rosette's strains, also put into v for
// the stress results.
void AddHookeStresses(const StrainResults& r, const BatchSettings& settings, std::array<double, kBatchColumnCount>& v,
                      RowResults& results) {
  // E and nu passed their check when the options were read: each stress is
  // Hooke's law's, and one beyond the double range is left out alone.
  const double ratio = settings.microstrain ? kMicrostrainToRatio : 1.0;
  const PlaneStress s = PlaneStressFromStrain(
      {r.state.normalX * ratio, r.state.normalY * ratio, r.state.shearXY * ratio}, settings.youngsModulus,
      settings.poissonsRatio);
  v[kSx] = s.normalX;
  v[kSy] = s.normalY;
  v[kTxy] = s.shearXY;
  for (std::size_t i = 0; i < 3; ++i) AddFigure(v[kSx + i], results);
}

// The plane state's nine results and the whole state's six. Each row on
// its own: the plane angles of a circle of radius zero are left empty,
// where the window shows "Any Angle". Every digit is printed, so every
// figure is the exact analysis's, not the window's, whose noise its three
// decimals hide.
// Returns the whole state's results, or none where a stress of Hooke's law
// is beyond the range.
std::optional<WholeStressResults> AddStresses(const std::array<double, kBatchColumnCount>& v, RowResults& results) {
  // Only a stress of Hooke's law can be beyond the range: nothing follows from it.
  for (const BatchColumn c : {kSx, kSy, kTxy}) {
    if (std::isfinite(v[c])) continue;
    for (std::size_t i = 0; i < kStressResultCount; ++i) results.Unrepresentable();
    return std::nullopt;
  }
  const StressResults p0 = ExactStressResults({v[kSx], v[kSy], v[kTxy], v[kAngle]});
  const WholeStressResults w = WholeStressValues({v[kSx], v[kSy], v[kSz], v[kTxy], v[kTyz], v[kTzx]}, p0);
  const double values[] = {p0.average,        p0.maxNormal,      p0.minNormal,      p0.maxShear,
                           p0.principalAngle, p0.maxShearAngle,  p0.rotatedNormalX, p0.rotatedNormalY,
                           p0.rotatedShear,   w.principal[0],    w.principal[1],    w.principal[2],
                           w.absMaxShear,     w.vonMises,        w.tresca};
  static_assert(std::size(values) == kStressResultCount);
  // The whole state's figures often repeat the plane's (s1 is max_normal
  // and s3 min_normal for principals of both signs, abs_max_shear then
  // max_shear): the text of an equal double is copied.
  struct Text {
    std::uint64_t bits;
    const char* at;
    std::size_t length;
  };
  std::array<Text, kMaxShear - kMaxNormal + 1> plane{};  // max_normal to max_shear: always written before s1
  for (std::size_t i = 0; i < std::size(values); ++i) {
    if (p0.anyAngle && (i == kPrincipalAngle || i == kMaxShearAngle)) {
      results.Empty();
      continue;
    }
    if (!std::isfinite(values[i])) {
      results.Unrepresentable();
      continue;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(values[i]);
    if (i >= kS1) {  // the whole state's figures
      const auto same =
          std::find_if(plane.begin(), plane.end(), [&](const Text& t) { return t.at != nullptr && t.bits == bits; });
      if (same != plane.end()) {
        results.Copy(same->at, same->length);
        continue;
      }
    }
    const char* const text = results.Number(values[i]);
    if (text != nullptr && i >= kMaxNormal && i <= kMaxShear)
      plane[i - kMaxNormal] = {bits, text, static_cast<std::size_t>(results.end() - text)};
  }
  return w;
}

// The factor of safety of each criterion asked for, and the governing one's
// name; all left out (as beyond the range) where the state is. The
// strengths were checked with the options, so every criterion judges a
// state in range: each is judged and written in turn, no verdict kept.
void AddFactors(const std::optional<WholeStressResults>& w, const BatchSettings& settings, RowResults& results) {
  if (!w || !WholeStressResultsRepresentable(*w)) {
    for (std::size_t i = 0; i <= settings.criteria.size(); ++i) results.Unrepresentable();
    return;
  }
  double least = INFINITY;
  Criterion governing = settings.criteria.front();
  for (const Criterion criterion : settings.criteria) {
    const double factor = FactorOfSafety(criterion, *w, settings.material);
    results.Factor(factor);
    if (factor < least) {
      least = factor;
      governing = criterion;
    }
  }
  results.Word(FactorColumn(governing).substr(4));  // without "fos_"
}

// "the result a is" or "the results a, b and c are": the names of the bits of blanked.
std::string BlankedNames(const std::vector<std::string_view>& names, std::uint64_t blanked) {
  std::vector<std::string_view> named;
  for (std::size_t i = 0; i < names.size(); ++i)
    if ((blanked >> i) & 1u) named.push_back(names[i]);
  if (named.size() == 1) return "the result " + std::string(named[0]) + " is";
  std::string out = "the results ";
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) out += i + 1 == named.size() ? " and " : ", ";
    out += named[i];
  }
  return out + " are";
}

}  // namespace

tl::expected<std::string_view, RowProcessor::CellsFault> RowProcessor::SplitCells(std::string_view body) {
  bool blanksBeforeQuote = false;
  const auto split = SplitCsvRecord(body, cells_, InputDialect(settings_).delimiter, &blanksBeforeQuote);
  rewrite_ = blanksBeforeQuote || settings_.whitespace;
  if (!split) {
    const CsvFault& fault = split.error();
    return tl::unexpected(CellsFault{CsvFaultText(fault, cells_[fault.cell]), false,
                                     fault.problem == CsvProblem::kUnterminatedQuote});
  }
  // Empty cells past the header's, as spreadsheets write a row's end, are
  // no cells; any other count of cells is the row's error.
  std::size_t count = cells_.size();
  while (count > layout_.cellCount && cells_[count - 1].empty()) --count;
  if (count != layout_.cellCount) {
    std::string message = std::to_string(count) + (count == 1 ? " cell" : " cells") + " where the header has " +
                          std::to_string(layout_.cellCount);
    if (count > layout_.cellCount)
      message += " (its last " + std::to_string(count - layout_.cellCount) + " not written)";
    return tl::unexpected(CellsFault{std::move(message), true, false});
  }
  if (count < cells_.size()) {
    const std::string_view last = cells_[count - 1];
    body = body.substr(0, static_cast<std::size_t>(last.data() + last.size() - body.data()));
  }
  return body;
}

tl::expected<void, std::string> RowProcessor::ReadValues(std::array<double, kBatchColumnCount>& v) {
  skip_ = false;
  for (const BatchColumn c : present_) {
    auto cell = ReadCell(c);
    if (!cell) return tl::unexpected(std::move(cell.error()));
    v[c] = *cell;
  }
  return {};
}

tl::expected<void, std::string> RowProcessor::Row(std::string_view body, std::string& out) {
  const char delimiter = settings_.delimiter;
  const auto failed = [&](bool wellFormed, std::string message) -> tl::expected<void, std::string> {
    if (settings_.keepGoing) {
      PassThrough(body, wellFormed, out);
      out += delimiter;
      out += CsvCell(message, delimiter);
      out += '\n';
    }
    return tl::unexpected(std::move(message));
  };
  auto cells = SplitCells(body);
  if (!cells) {
    CellsFault& fault = cells.error();
    if (!fault.endsRun) return failed(fault.wellFormed, std::move(fault.message));
    endsRun_ = true;
    return tl::unexpected(std::move(fault.message));
  }
  body = *cells;

  std::array<double, kBatchColumnCount> v = layout_.preset;
  if (auto read = ReadValues(v); !read) return failed(true, std::move(read.error()));
  if (skip_) {
    // A missing value under --empty skip: the row as it is, no results.
    PassThrough(body, true, out);
    if (settings_.keepGoing) out += delimiter;
    out += '\n';
    return {};
  }

  RowResults results(inOrder_, delimiter, separator_);
  if (layout_.strains) {
    const auto analysed = ExactRosetteResults({settings_.rosette, {v[kEa], v[kEb], v[kEc]}});
    if (!analysed) return failed(true, analysed.error() + " (" + ReadTexts() + ")");
    AddStrains(*analysed, results);
    if (settings_.elastic) AddHookeStresses(*analysed, settings_, v, results);
  }
  if (layout_.stresses) {
    const std::optional<WholeStressResults> w = AddStresses(v, results);
    if (!settings_.criteria.empty()) AddFactors(w, settings_, results);
  }
  // A written figure beyond the double range fails the row; the others
  // are written all the same under --keep-going, that one left empty.
  std::string message;
  if (const std::uint64_t blanked = results.Blanked() & writtenMask_; blanked != 0) {
    message = BlankedNames(layout_.results, blanked) + " out of range (" + ReadTexts() + ")";
    if (!settings_.keepGoing) return tl::unexpected(std::move(message));
  }
  if (rewrite_)
    AppendCells(body, layout_.cellCount, out);
  else
    out += body;
  out += results.Line(layout_, settings_.keepGoing, message);
  if (!message.empty()) {
    AppendCsvCell(message, delimiter, out);
    out += '\n';
    return tl::unexpected(std::move(message));
  }
  return {};
}

}  // namespace tq::batch
