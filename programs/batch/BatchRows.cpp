#include "programs/batch/BatchRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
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
constexpr std::size_t kResultCount = std::size(kStrainNames) + std::size(kHookeNames) + std::size(kStressNames);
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

// The length of the well-formed UTF-8 character at text[at] and its code
// point, or 0 when the bytes there are none (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, past U+10FFFF).
std::size_t Utf8Character(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, lowest = 0x80, code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, lowest = 0x800, code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, lowest = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3fu);
  }
  if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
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
    } else if (char32_t code = 0; const std::size_t length = Utf8Character(text, i, code)) {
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

// The read columns found by name in a header split at delimiter into layout,
// or why the header cannot be read that way.
tl::expected<void, std::string> FindColumns(std::string_view body, const BatchSettings& settings, char delimiter,
                                            BatchLayout& layout, std::vector<std::string>& lowerNames) {
  layout = BatchLayout{};
  layout.at.fill(-1);
  lowerNames.clear();
  // A byte-order mark is no part of the first name, whether quoted or not.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  std::vector<std::string_view> cells;
  if (const auto split = SplitCsvRecord(body, cells, delimiter); !split)
    return tl::unexpected("the header: " + CsvFaultText(split.error(), cells[split.error().cell]));
  layout.cellCount = cells.size();
  std::string scratch;
  std::array<std::string, kBatchColumnCount> wanted;
  for (int c = 0; c < kBatchColumnCount; ++c)
    wanted[static_cast<std::size_t>(c)] = LowerCase(WantedColumnName(settings, static_cast<BatchColumn>(c)));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view name = TrimBlanks(CsvCellText(cells[i], scratch));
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
  const auto missing = [&](std::initializer_list<BatchColumn> columns) {
    std::vector<std::string> names;
    for (BatchColumn c : columns)
      if (layout.at[c] < 0) names.push_back(shown(c));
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

}  // namespace

tl::expected<BatchLayout, std::string> ReadHeader(std::string_view body, const BatchSettings& settings) {
  BatchLayout layout;
  std::vector<std::string> lowerNames;
  if (auto found = FindColumns(body, settings, settings.delimiter, layout, lowerNames); !found) {
    std::string& problem = found.error();
    // A semicolon or tab export read at commas is one long cell: say so.
    for (const char other : {',', ';', '\t', '|'}) {
      BatchLayout ignored;
      std::vector<std::string> names;
      if (other == settings.delimiter || !FindColumns(body, settings, other, ignored, names)) continue;
      problem += "; its cells seem separated by " + QuotedText(std::string_view(&other, 1)) + ": give " +
                 DelimiterAsTyped(other);
      if (other == ';') problem += " (and --decimal-comma for numbers such as 2,5)";
      break;
    }
    return tl::unexpected(std::move(problem));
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
  if (auto selected = SelectResults(settings, layout); !selected)
    return tl::unexpected(std::move(selected.error()));
  if (auto added = CheckAddedNames(settings, layout, lowerNames); !added)
    return tl::unexpected(std::move(added.error()));
  return layout;
}

std::string OutputHeader(std::string_view headerBody, const BatchLayout& layout, const BatchSettings& settings) {
  std::string out(headerBody);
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
  allInOrder_ = layout.written.size() == layout.results.size() && std::is_sorted(layout.written.begin(), layout.written.end());
}

void RowProcessor::PassThrough(std::string_view body, bool wellFormed, std::string& out) {
  // The header's count of cells: a long row cut, a short one filled up, so
  // that the results and the message stand under their names.
  const std::size_t n = std::min(cells_.size(), layout_.cellCount);
  if (wellFormed) {
    const std::string_view last = cells_[n - 1];
    out.append(body.data(), static_cast<std::size_t>(last.data() + last.size() - body.data()));
  } else {
    // A cell with a stray quote written as it stands would mislead every
    // reader of the output: it is quoted, so its bytes read back as they were.
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) out += settings_.delimiter;
      if (WellFormedCell(cells_[i]))
        out += cells_[i];
      else
        out += CsvCell(cells_[i], settings_.delimiter);
    }
  }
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
// that room with zeros, row after row.
class RowResults {
 public:
  explicit RowResults(char delimiter) : delimiter_(delimiter) {}

  // A column left empty.
  void Empty() { *end_++ = delimiter_; }
  // A number's column; where its text starts, after the delimiter.
  const char* Number(double value) {
    Empty();
    const char* const text = end_;
    end_ = WriteShortest(value, end_);
    return text;
  }
  // A column with the text of another.
  void Copy(const char* text, std::size_t length) {
    Empty();
    std::memcpy(end_, text, length);
    end_ += length;
  }
  char* begin() { return room_; }
  char* end() { return end_; }

 private:
  char delimiter_;
  char room_[kResultsMax];
  char* end_ = room_;
};

// Each Append... below returns the name of a result out of range, which
// ends the row, or nothing once every column is written.

// A rosette's strains.
std::string_view AppendStrains(const StrainResults& r, RowResults& results) {
  const double strains[] = {r.state.normalX, r.state.normalY, r.state.shearXY,     r.principal1,
                            r.principal2,    r.maxShear,      r.principalAngle};
  static_assert(std::size(strains) == kStrainResultCount);
  for (std::size_t i = 0; i < std::size(strains); ++i) {
    if (i == kPrincipalStrainAngle && r.anyAngle) {
      results.Empty();
      continue;
    }
    if (!std::isfinite(strains[i])) return kStrainNames[i];
    results.Number(strains[i]);
  }
  return {};
}

// The stresses Hooke's law gives a rosette's strains, also put into v for
// the stress results.
std::string_view AppendHookeStresses(const StrainResults& r, const BatchSettings& settings,
                                     std::array<double, kBatchColumnCount>& v, RowResults& results) {
  // E and nu passed their check when the options were read: only a stress
  // beyond the double range is refused here, by its column.
  const HookeUnits units{settings.microstrain ? kMicrostrainToRatio : 1.0, 1.0};
  const auto s = StressesFromStrains(r.state, settings.youngsModulus, settings.poissonsRatio, units);
  if (!s) {
    const HookeRefusal::What what = s.error().what;
    return kHookeNames[what == HookeRefusal::kNormalY ? 1 : what == HookeRefusal::kShearXY ? 2 : 0];
  }
  v[kSx] = s->normalX;
  v[kSy] = s->normalY;
  v[kTxy] = s->shearXY;
  for (std::size_t i = 0; i < 3; ++i) results.Number(v[kSx + i]);
  return {};
}

// The plane state's nine results and the whole state's six. Each row on
// its own: the plane angles of a circle of radius zero are left empty,
// where the window shows "Any Angle". Every digit is printed, so the angles
// and the turned element are the exact ones, not the window's, whose noise
// its three decimals hide.
std::string_view AppendStresses(const std::array<double, kBatchColumnCount>& v, RowResults& results) {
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
    if (!std::isfinite(values[i])) return kStressNames[i];
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(values[i]);
    if (i >= kS1) {  // the whole state's figures
      const auto same = std::find_if(plane.begin(), plane.end(), [&](const Text& t) { return t.bits == bits; });
      if (same != plane.end()) {
        results.Copy(same->at, same->length);
        continue;
      }
    }
    const char* const text = results.Number(values[i]);
    if (i >= kMaxNormal && i <= kMaxShear)
      plane[i - kMaxNormal] = {bits, text, static_cast<std::size_t>(results.end() - text)};
  }
  return {};
}

}  // namespace

tl::expected<std::string_view, RowProcessor::CellsFault> RowProcessor::SplitCells(std::string_view body) {
  if (const auto split = SplitCsvRecord(body, cells_, settings_.delimiter); !split) {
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

void RowProcessor::AppendLine(std::string_view body, char* results, char* end, std::string& out) const {
  const char delimiter = settings_.delimiter;
  // The shortest texts have a point, never a comma: the comma written in its
  // place is all a decimal comma takes.
  if (settings_.decimalComma) std::replace(results, end, '.', ',');
  out += body;
  if (allInOrder_) {
    out.append(results, static_cast<std::size_t>(end - results));
  } else {
    // Each result starts at a delimiter, which no number text holds.
    std::array<const char*, kResultCount + 1> starts{};
    std::size_t column = 0;
    for (const char* at = results; at < end; ++at)
      if (*at == delimiter) starts[column++] = at;
    starts[column] = end;
    for (const std::size_t i : layout_.written) out.append(starts[i], starts[i + 1]);
  }
  if (settings_.keepGoing) out += delimiter;
  out += '\n';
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

  std::array<double, kBatchColumnCount> v{};
  if (auto read = ReadValues(v); !read) return failed(true, std::move(read.error()));
  if (skip_) {
    // A missing value under --empty skip: the row as it is, no results.
    PassThrough(body, true, out);
    if (settings_.keepGoing) out += delimiter;
    out += '\n';
    return {};
  }

  RowResults results(delimiter);
  const auto outOfRange = [&](std::string_view name) {
    return failed(true, "the result " + std::string(name) + " is out of range (" + ReadTexts() + ")");
  };
  if (layout_.strains) {
    const auto analysed = AnalyseRosette({settings_.rosette, {v[kEa], v[kEb], v[kEc]}});
    if (!analysed) return failed(true, analysed.error() + " (" + ReadTexts() + ")");
    if (const std::string_view name = AppendStrains(*analysed, results); !name.empty()) return outOfRange(name);
    if (settings_.elastic)
      if (const std::string_view name = AppendHookeStresses(*analysed, settings_, v, results); !name.empty())
        return outOfRange(name);
  }
  if (layout_.stresses)
    if (const std::string_view name = AppendStresses(v, results); !name.empty()) return outOfRange(name);
  AppendLine(body, results.begin(), results.end(), out);
  return {};
}

}  // namespace tq::batch
