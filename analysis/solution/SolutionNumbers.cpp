#include "analysis/solution/SolutionNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/text/NumberText.h"

namespace tq::analysis {

using namespace formula;

Expr TypedNumber(std::string_view typed, double stored, std::string_view sep) {
  std::string text(TrimBlanks(typed));
  // A separator with no decimal after it ("100.", "1.e5") reads, in a
  // formula, as punctuation: it goes, the digits stay.
  if (const auto at = text.find(sep); at != std::string::npos && !sep.empty()) {
    const auto after = at + sep.size();
    if (after == text.size() || text[after] == 'e' || text[after] == 'E') text.erase(at, sep.size());
  }
  double read = 0;
  if (!text.empty() && TryStrToFloat(text, sep, read) && read == stored && std::signbit(read) == std::signbit(stored))
    return Number(std::move(text), stored);
  return ExactNumber(stored, sep);
}

std::string ShownText(double value, std::string_view sep) { return FormatFloat(kResultPattern, value, sep); }

Expr ExactNumber(double value, std::string_view sep) { return Number(ExactText(value, sep), value); }

Expr Whole(int value) { return Number(std::to_string(value), value); }

namespace {

constexpr double kGeneralFrom = 1e18;     // where the result pattern turns to its general form
constexpr int kGeneralDigits = 15;        // its significant digits
constexpr int kFewestSignificant = 4;     // what a figure the steps write keeps at least
constexpr int kMostSignificant = 17;      // every digit a double has
constexpr double kRoundingOfZero = 1e-12;  // of its scale: what rounding leaves of a zero
// How near (of half a unit) a worked-out value must come to a half for it
// to be one: a result ending on 5 just past the shown digits is a half,
// which a student rounds away from zero, whichever side of it the binary
// value falls (18.435 / 2 = 9.2175 reads 9.218, never 9.217).
constexpr double kNearTheHalf = 1e-6;
constexpr int kMostPasses = 24;

int LeadingPlace(double magnitude) { return static_cast<int>(std::floor(std::log10(magnitude))); }

// A number's digits without leading or trailing zeros, and the power of
// ten of the first of them, read from a plain or exponent text with '.'.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

DecimalDigits DigitsOf(std::string_view text) {
  DecimalDigits d;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    d.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int exponent = 0;
  if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
    std::string_view power = text.substr(e + 1);
    if (!power.empty() && power[0] == '+') power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    text = text.substr(0, e);
  }
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string all(whole);
  if (point != std::string_view::npos) all += text.substr(point + 1);
  const auto first = all.find_first_not_of('0');
  if (first == std::string::npos) return d;  // zero
  d.exponent = exponent + static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
  const auto last = all.find_last_not_of('0');
  d.digits = all.substr(first, last - first + 1);
  return d;
}

// The digits laid out: from 1e18 on in the general form (E), below 0.001
// with an exponent after "e" where that is shorter, plainly otherwise.
std::string LaidOut(const DecimalDigits& d, std::string_view sep) {
  if (d.digits.empty()) return "0";
  // Appended piece by piece (GCC 12 warns, wrongly, on strings added to temporaries).
  std::string mantissa(1, d.digits[0]);
  if (d.digits.size() > 1) mantissa.append(sep).append(d.digits, 1);
  std::string out = d.negative ? "-" : "";
  if (d.exponent >= 18) return out.append(mantissa).append("E").append(std::to_string(d.exponent));
  std::string plain;
  if (d.exponent >= 0) {
    const auto whole = static_cast<std::size_t>(d.exponent) + 1;
    plain.append(d.digits, 0, whole);
    if (whole > d.digits.size()) plain.append(whole - d.digits.size(), '0');
    if (d.digits.size() > whole) plain.append(sep).append(d.digits, whole);
  } else {
    plain.append("0").append(sep).append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
  }
  std::string exponentForm = mantissa;
  exponentForm.append("e").append(std::to_string(d.exponent));
  return out.append(d.exponent < -3 && exponentForm.size() < plain.size() ? exponentForm : plain);
}

// Every digit of value: the shortest text that reads back as it.
std::string AllDigits(double value, std::string_view sep) { return LaidOut(DigitsOf(ExactText(value, ".")), sep); }

bool InAWindow(Quantity q) {
  switch (q) {
    case Quantity::kWorking:
    case Quantity::kRadius:
    case Quantity::kDoublePrincipalAngle:
    case Quantity::kDoubleMaxShearAngle:
    case Quantity::kStrainAverage:
    case Quantity::kStrainRadius:
    case Quantity::kDoubleStrainAngle:
    case Quantity::kShearModulus: return false;
    default: return true;
  }
}

}  // namespace

std::string RoundedText(double value, int place, std::string_view sep) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || !std::isfinite(value)) return ShownText(value, sep);
  if (magnitude >= kGeneralFrom) {
    const int significant = std::clamp(LeadingPlace(magnitude) - place + 1, 1, kMostSignificant);
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1).ptr;
    return LaidOut(DigitsOf(std::string_view(buf, static_cast<std::size_t>(end - buf))), sep);
  }
  const std::string pattern = place < 0 ? "0." + std::string(static_cast<std::size_t>(-place), '#') : "0";
  return LaidOut(DigitsOf(FormatFloat(pattern, value, ".")), sep);
}

double ArcSweep(double doubledDegrees) {
  const double sweep = std::fmod(doubledDegrees, 360.0);
  // Far below the thousandth of a degree a box shows: what pi's rounding
  // leaves of a whole turn.
  constexpr double kSameDirection = 1e-9;
  if (std::fabs(sweep) < kSameDirection || 360.0 - std::fabs(sweep) < kSameDirection) return 0.0;
  return sweep;
}

Figures::Figures(std::string_view sep, std::string window, std::function<double(Quantity)> scale)
    : sep_(sep), window_(std::move(window)), scale_(std::move(scale)) {}

Figures::Precision Figures::PrecisionOf(Quantity figure, double value) const {
  Precision p;
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || !std::isfinite(value) || magnitude <= kRoundingOfZero * scale_(figure)) {
    p.exact = true;  // the window's "0" for what is zero but for rounding
    return p;
  }
  const int lead = LeadingPlace(magnitude);
  const int window = magnitude >= kGeneralFrom ? lead - (kGeneralDigits - 1) : -3;
  const int fourth = lead - (kFewestSignificant - 1);
  p.place = window;
  if (window > fourth) {  // the window's text may keep fewer than four significant digits
    double shown = 0;
    TryStrToFloat(ShownText(value, "."), ".", shown);
    if (std::fabs(shown - value) > 0.5 * std::pow(10.0, fourth)) {
      p.place = fourth;
      p.panel = false;
    }
  }
  if (const auto more = extra_.find(figure); more != extra_.end() && more->second > 0) {
    p.place -= more->second;
    p.panel = false;
  }
  // A text of more digits rounds, as the window rounds, to the window's
  // text: -27.926496 is not written -27.9265, which reads -27.927.
  const std::string windowText = p.panel ? std::string() : ShownText(value, ".");
  for (;;) {
    if (lead - p.place + 1 >= kMostSignificant) {
      p.place = lead - (kMostSignificant - 1);
      p.exact = true;
    }
    if (p.panel || p.exact) return p;
    double read = value;
    TryStrToFloat(RoundedText(value, p.place, "."), ".", read);
    if (ShownText(read, ".") == windowText) return p;
    --p.place;
  }
}

const Figures::Written& Figures::WrittenOf(Quantity figure, double value) const {
  const auto more = extra_.find(figure);
  const int extra = more == extra_.end() ? 0 : more->second;
  auto& [key, written] = written_[figure];
  if (written.text.empty() || key.first != value || key.second != extra) {
    key = {value, extra};
    written.precision = PrecisionOf(figure, value);
    const Precision& p = written.precision;
    written.text = p.panel ? ShownText(value, sep_) : p.exact ? AllDigits(value, sep_) : RoundedText(value, p.place, sep_);
    written.read = value;
    TryStrToFloat(written.text, sep_, written.read);
  }
  return written;
}

std::string Figures::TextOf(Quantity figure, double value) const { return WrittenOf(figure, value).text; }

Expr Figures::Of(Quantity figure, double value) {
  used_.push_back(figure);
  values_[figure] = value;
  const Written& w = WrittenOf(figure, value);
  return Number(w.text, w.read);
}

bool Figures::Holds(const Expr& formula, Quantity figure, double value) const {
  const auto worked = Evaluate(formula);
  if (!worked || !std::isfinite(*worked)) return true;  // nothing a double can check
  const Written& w = WrittenOf(figure, value);
  const double half = 0.5 * std::pow(10.0, w.precision.place);
  const double off = std::fabs(*worked - w.read);
  if (off < half * (1.0 - kNearTheHalf)) return true;
  return off <= half * (1.0 + kNearTheHalf) && std::fabs(w.read) > std::fabs(*worked);  // a half, rounded away from zero
}

bool Figures::Grow(Quantity figure) {
  if (figure == Quantity::kWorking) return false;
  const auto value = values_.find(figure);
  if (value == values_.end() || WrittenOf(figure, value->second).precision.exact) return false;
  ++extra_[figure];
  return true;
}

SolutionLine Figures::Line(Expr lhs, Expr symbolic, const std::function<Expr()>& substituted, Quantity quantity,
                           Quantity figure, double value, std::string windowText, std::string unit) {
  SolutionLine line{std::move(lhs), std::move(symbolic), {}, {}, std::move(unit), quantity, figure};
  values_[figure] = value;
  const bool finite = std::isfinite(value);
  line.value = finite ? TextOf(figure, value) : std::move(windowText);
  if (!substituted) return line;
  used_.clear();
  line.substituted = substituted();
  if (!finite || frozen_ || Holds(line.substituted, figure, value)) return line;

  std::vector<Quantity> carried = used_;
  std::sort(carried.begin(), carried.end());
  carried.erase(std::unique(carried.begin(), carried.end()), carried.end());
  // A digit more of one carried figure, one that no window shows first (it
  // needs no word on how the window shows it); else of all of them, and
  // the next pass sees whether that was enough.
  std::stable_partition(carried.begin(), carried.end(), [](Quantity q) { return !InAWindow(q); });
  for (Quantity q : carried) {
    if (!Grow(q)) continue;
    used_.clear();
    Expr more = substituted();
    if (Holds(more, figure, value)) {
      line.substituted = std::move(more);
      grown_ = true;
      return line;
    }
    --extra_[q];
  }
  for (Quantity q : carried) grown_ = Grow(q) || grown_;
  return line;
}

std::vector<SolutionStep> Figures::Settle(const std::function<std::vector<SolutionStep>()>& build) {
  std::vector<SolutionStep> steps;
  frozen_ = false;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    grown_ = false;
    steps = build();
    if (!grown_) break;
  }
  if (grown_) {  // as true as the passes made it, and one text a figure
    frozen_ = true;
    steps = build();
  }
  AddNotes(steps);
  return steps;
}

void Figures::AddNotes(std::vector<SolutionStep>& steps) const {
  // The name of each box's figure: the line that shows it as that box.
  std::map<Quantity, Expr> names;
  for (const SolutionStep& step : steps)
    for (const SolutionLine& line : step.lines)
      if (line.quantity == line.figure && !names.count(line.figure)) names[line.figure] = line.lhs;
  std::map<Quantity, bool> said;
  for (SolutionStep& step : steps) {
    std::vector<std::pair<Expr, Expr>> rounded;  // name, as the window shows it
    for (const SolutionLine& line : step.lines) {
      const Quantity q = line.figure;
      if (!InAWindow(q) || said[q] || !names.count(q)) continue;
      said[q] = true;
      const auto value = values_.find(q);
      if (value == values_.end() || !std::isfinite(value->second)) continue;
      const std::string shown = ShownText(value->second, sep_);
      if (line.value != shown) rounded.emplace_back(names.at(q), Number(shown, value->second));
    }
    if (rounded.empty()) continue;
    std::vector<Expr> parts{Words(window_ + " shows ")};
    for (std::size_t i = 0; i < rounded.size(); ++i) {
      if (i > 0) parts.push_back(Words(i + 1 == rounded.size() ? " and " : ", "));
      parts.push_back(rounded[i].first);
      parts.push_back(Words(" as "));
      parts.push_back(rounded[i].second);
    }
    parts.push_back(Words(std::string(": the steps write ") + (rounded.size() > 1 ? "them" : "it") +
                          " with more digits, those that keep their arithmetic true."));
    step.notes.push_back(Row(std::move(parts)));
  }
}

Expr GivenRow(const std::vector<std::pair<Expr, Expr>>& symbolAndNumber) {
  std::vector<Expr> parts;
  for (const auto& [symbol, number] : symbolAndNumber) {
    if (!parts.empty()) parts.push_back(Words(", "));
    parts.push_back(Equation({symbol, number}));
  }
  return Row(std::move(parts));
}

}  // namespace tq::analysis
