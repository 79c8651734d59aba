#include "BatchRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <variant>

#include "Csv.h"
#include "NumberText.h"
#include "ShortestText.h"
#include "StrainRosette.h"
#include "StressAnalysis.h"
#include "WholeStress.h"

namespace {

constexpr std::array<std::string_view, kBatchColumnCount> kInputNames = {"sx", "sy", "txy", "angle", "sz",
                                                                         "tyz", "tzx", "ea", "eb", "ec"};
constexpr std::string_view kStrainNames[] = {"ex", "ey", "gxy", "e1", "e2", "gmax"};
constexpr std::string_view kHookeNames[] = {"sx", "sy", "txy"};
constexpr std::string_view kStressNames[] = {
    "average",          "max_normal",       "min_normal",       "max_shear",     "principal_angle",
    "max_shear_angle",  "rotated_normal_x", "rotated_normal_y", "rotated_shear", "s1",
    "s2",               "s3",               "abs_max_shear",    "von_mises",     "tresca"};
// Every result of a row with a comma before it, a number at most
// kShortestTextMax characters, and the row's end.
constexpr std::size_t kResultsMax =
    (std::size(kStrainNames) + std::size(kHookeNames) + std::size(kStressNames) + 2) * (kShortestTextMax + 1);

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string CsvProblemText(CsvProblem problem, std::size_t cell) {
  const std::string where = "cell " + std::to_string(cell + 1) + ": ";
  switch (problem) {
    case CsvProblem::kUnterminatedQuote: return "a quoted cell is not closed";
    case CsvProblem::kStrayQuote: return where + "a quote inside a cell that does not start with one";
    case CsvProblem::kTextAfterQuote: return where + "text after the closing quote";
    default: return {};
  }
}

std::string NameList(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

// Powers of ten that are exact doubles.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal (an optional minus, digits with at most one point, no
// exponent, no blanks) of at most 15 digits: its digits are a whole number
// below 2^53 and its power of ten is exact, so one division rounds it
// correctly, the double from_chars and so TryStrToFloat would give. Such a
// text can be neither out of range nor need trimming. Anything else is left
// to TryStrToFloat.
bool PlainDecimal(std::string_view text, double& value) {
  if (text.empty() || text.size() > 17) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  const auto readDigits = [&] {
    const char* const from = p;
    for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p)
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
    return static_cast<int>(p - from);
  };
  const int whole = readDigits();
  int fraction = 0;
  if (p < end && *p == '.') {
    ++p;
    fraction = readDigits();
  }
  if (p != end || whole + fraction == 0 || whole + fraction > 15) return false;
  const double magnitude = static_cast<double>(digits) / kExactTens[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

// A text the reader refuses is either no number at all or one beyond the
// double range. Which: the same text with every digit made 0 has the same
// shape and is never out of range.
bool LooksLikeNumber(std::string_view text) {
  std::string zeros(text);
  for (char& c : zeros)
    if (c >= '1' && c <= '9') c = '0';
  double ignored = 0;
  return TryStrToFloat(zeros, ".", ignored);
}

}  // namespace

std::optional<std::string> ReadHeader(std::string_view body, const BatchSettings& settings, BatchLayout& layout) {
  layout = BatchLayout{};
  layout.at.fill(-1);
  std::vector<std::string_view> cells;
  std::size_t bad = 0;
  const CsvProblem problem = SplitCsvRecord(body, cells, bad);
  if (problem != CsvProblem::kNone) return "the header: " + CsvProblemText(problem, bad);
  layout.cellCount = cells.size();
  std::string scratch;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    std::string_view name = TrimBlanks(CsvCellText(cells[i], scratch));
    if (i == 0 && name.starts_with("\xEF\xBB\xBF")) name = TrimBlanks(name.substr(3));  // a byte-order mark
    const std::string lower = Lower(name);
    for (int c = 0; c < kBatchColumnCount; ++c) {
      if (lower != kInputNames[c]) continue;
      if (layout.at[c] >= 0) return "the header names column " + std::string(kInputNames[c]) + " twice";
      layout.at[c] = static_cast<int>(i);
      layout.names[c] = std::string(name);
    }
  }

  const auto missing = [&](std::initializer_list<BatchColumn> columns) {
    std::vector<std::string_view> names;
    for (BatchColumn c : columns)
      if (layout.at[c] < 0) names.push_back(kInputNames[c]);
    return names;
  };
  const auto stressMissing = missing({kSx, kSy, kTxy});
  const auto strainMissing = missing({kEa, kEb, kEc});
  const bool anyStress = stressMissing.size() < 3, anyStrain = strainMissing.size() < 3;
  if (anyStress && anyStrain)
    return std::string("the stress columns sx, sy, txy and the strain columns ea, eb, ec exclude each other");
  if (!anyStress && !anyStrain)
    return std::string("the header has neither the stress columns sx, sy, txy nor the strain columns ea, eb, ec");
  if (anyStress && !stressMissing.empty()) return "the header lacks the columns " + NameList(stressMissing);
  if (anyStrain && !strainMissing.empty()) return "the header lacks the columns " + NameList(strainMissing);
  layout.strains = anyStrain;
  if (settings.elastic && !layout.strains)
    return std::string("--E and --nu turn strains into stresses, but the header has no strain columns ea, eb, ec");
  layout.stresses = !layout.strains || settings.elastic;
  return std::nullopt;
}

std::string OutputHeader(std::string_view headerBody, const BatchLayout& layout, const BatchSettings& settings) {
  std::string out(headerBody);
  const auto add = [&out](std::string_view name) {
    out += ',';
    out += name;
  };
  if (layout.strains) {
    for (auto name : kStrainNames) add(name);
    if (settings.elastic)
      for (auto name : kHookeNames) add(name);
  }
  if (layout.stresses)
    for (auto name : kStressNames) add(name);
  if (settings.keepGoing) add("error");
  out += '\n';
  return out;
}

RowProcessor::RowProcessor(const BatchLayout& layout, const BatchSettings& settings)
    : layout_(layout), settings_(settings) {
  if (layout.strains) resultColumns_ += std::size(kStrainNames) + (settings.elastic ? std::size(kHookeNames) : 0);
  if (layout.stresses) resultColumns_ += std::size(kStressNames);
  for (int c = 0; c < kBatchColumnCount; ++c)
    if (layout.at[c] >= 0) present_.push_back(static_cast<BatchColumn>(c));
}

bool RowProcessor::Fail(std::string_view body, std::string& out) {
  if (!settings_.keepGoing) return false;
  out += body;
  // A short row is filled up, so that the results stand under their names.
  for (std::size_t n = std::max<std::size_t>(cells_.size(), 1); n < layout_.cellCount; ++n) out += ',';
  out.append(resultColumns_, ',');
  out += ',';
  return false;
}

bool ReadCellNumber(std::string_view text, double& value) {
  return PlainDecimal(text, value) || TryStrToFloat(text, ".", value);
}

bool RowProcessor::ReadCell(BatchColumn column, double& value, std::string& message) {
  const std::string_view text = CsvCellText(cells_[static_cast<std::size_t>(layout_.at[column])], scratch_);
  if (ReadCellNumber(text, value)) return true;
  message = "column " + layout_.names[column] + ": \"" + std::string(text) + "\" is " +
            (LooksLikeNumber(text) ? "out of range" : "not a number");
  return false;
}

bool RowProcessor::Row(std::string_view body, std::string& out, std::string& message) {
  const auto failed = [&] {
    Fail(body, out);
    if (settings_.keepGoing) {
      out += CsvCell(message);
      out += '\n';
    }
    return false;
  };
  std::size_t bad = 0;
  const CsvProblem problem = SplitCsvRecord(body, cells_, bad);
  if (problem == CsvProblem::kUnterminatedQuote) {
    message = CsvProblemText(problem, bad);
    endsRun_ = true;
    return false;
  }
  if (problem != CsvProblem::kNone) {
    message = CsvProblemText(problem, bad);
    return failed();
  }
  if (cells_.size() != layout_.cellCount) {
    message = std::to_string(cells_.size()) + (cells_.size() == 1 ? " cell" : " cells") + " where the header has " +
              std::to_string(layout_.cellCount);
    return failed();
  }

  std::array<double, kBatchColumnCount> v{};
  for (const BatchColumn c : present_)
    if (!ReadCell(c, v[c], message)) return failed();

  // The results are written by pointer into room of a fixed size, then
  // appended after the cells: resizing the output for them would first fill
  // that room with zeros, row after row.
  char results[kResultsMax];
  char* p = results;
  const auto number = [&](double value) {
    *p++ = ',';
    p = WriteShortest(value, p);
  };
  const auto outOfRange = [&](std::string_view name) {
    message = "the result " + std::string(name) + " is out of range";
    return failed();
  };

  if (layout_.strains) {
    const auto analysed = AnalyseRosette({settings_.rosette, {v[kEa], v[kEb], v[kEc]}});
    if (const auto* why = std::get_if<std::string>(&analysed)) {
      message = *why;
      return failed();
    }
    const StrainResults& r = std::get<StrainResults>(analysed);
    const double strains[] = {r.state.normalX, r.state.normalY, r.state.shearXY, r.principal1, r.principal2, r.maxShear};
    for (std::size_t i = 0; i < std::size(strains); ++i) {
      if (!std::isfinite(strains[i])) return outOfRange(kStrainNames[i]);
      number(strains[i]);
    }
    if (settings_.elastic) {
      const double toRatio = settings_.microstrain ? 1e-6 : 1.0;
      const PlaneStress s = PlaneStressFromStrain(
          {r.state.normalX * toRatio, r.state.normalY * toRatio, r.state.shearXY * toRatio}, settings_.youngsModulus,
          settings_.poissonsRatio);
      v[kSx] = s.normalX;
      v[kSy] = s.normalY;
      v[kTxy] = s.shearXY;
      for (std::size_t i = 0; i < 3; ++i) {
        if (!std::isfinite(v[kSx + i])) return outOfRange(kHookeNames[i]);
        number(v[kSx + i]);
      }
    }
  }

  if (layout_.stresses) {
    // Each row on its own: the plane angles of a circle of radius zero are
    // left empty, where the window shows "Any Angle".
    const StressResults p0 = NextStressResults({v[kSx], v[kSy], v[kTxy], v[kAngle]}, StressResults{});
    const WholeStressResults w = WholeStressValues({v[kSx], v[kSy], v[kSz], v[kTxy], v[kTyz], v[kTzx]}, p0);
    const double values[] = {p0.average,        p0.maxNormal,      p0.minNormal,      p0.maxShear,
                             p0.principalAngle, p0.maxShearAngle,  p0.rotatedNormalX, p0.rotatedNormalY,
                             p0.rotatedShear,   w.principal[0],    w.principal[1],    w.principal[2],
                             w.absMaxShear,     w.vonMises,        w.tresca};
    // The whole state's figures often repeat the plane's (s1 is max_normal
    // and s3 min_normal for principals of both signs, abs_max_shear then
    // max_shear): the text of an equal double is copied.
    struct Text {
      std::uint64_t bits;
      const char* at;
      std::size_t length;
    };
    std::array<Text, 3> plane{};  // max_normal, min_normal, max_shear: always written before s1
    for (std::size_t i = 0; i < std::size(values); ++i) {
      if (p0.anyAngle && (i == 4 || i == 5)) {
        *p++ = ',';
        continue;
      }
      if (!std::isfinite(values[i])) return outOfRange(kStressNames[i]);
      const std::uint64_t bits = std::bit_cast<std::uint64_t>(values[i]);
      if (i >= 9) {
        const auto same = std::find_if(plane.begin(), plane.end(), [&](const Text& t) { return t.bits == bits; });
        if (same != plane.end()) {
          *p++ = ',';
          std::memcpy(p, same->at, same->length);
          p += same->length;
          continue;
        }
      }
      const char* const text = p + 1;  // after the comma
      number(values[i]);
      if (i >= 1 && i <= 3) plane[i - 1] = {bits, text, static_cast<std::size_t>(p - text)};
    }
  }
  if (settings_.keepGoing) *p++ = ',';
  *p++ = '\n';
  out += body;
  out.append(results, static_cast<std::size_t>(p - results));
  return true;
}
