#include "analysis/text/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "analysis/text/ShortestText.h"

namespace tq::analysis {

namespace {

constexpr int kSignificant = 18;      // digits the rounding is judged on
constexpr int kGeneralDigits = 15;    // digits of the exponent form
constexpr double kGeneralFrom = 1e18;

// |value| as kSignificant decimal digits d0 d1 … and the power of ten of d0.
struct Decimal {
  std::array<char, kSignificant + 1> digits{};  // one spare for a carry
  int count = kSignificant;
  int exponent = 0;
};

// The position of the 19th significant digit in a scientific print.
const char* TailOf(const char* print) { return print + 2 + (kSignificant - 1); }

bool TailIsHalf(const char* tail, const char* end) {
  if (*tail != '5') return false;
  for (const char* p = tail + 1; p < end && *p != 'e'; ++p)
    if (*p != '0') return false;
  return true;
}

// The first kSignificant digits of a scientific print "d.ddd…e±x", cut off
// there, and the power of ten of its first digit.
Decimal LeadingDigits(const char* print, const char* end) {
  Decimal dec;
  dec.digits[0] = static_cast<char>(print[0] - '0');
  for (int i = 1; i < kSignificant; ++i) dec.digits[i] = static_cast<char>(print[i + 1] - '0');
  const char* e = print;
  while (e < end && *e != 'e') ++e;
  int exponent = 0;
  std::from_chars(e + 2, end, exponent);
  dec.exponent = e[1] == '-' ? -exponent : exponent;
  return dec;
}

void AddOneAtLastDigit(Decimal& dec) {
  int i = dec.count - 1;
  while (i >= 0 && dec.digits[i] == 9) dec.digits[i--] = 0;
  if (i >= 0) {
    ++dec.digits[i];
  } else {
    dec.digits[0] = 1;  // 9…9 became 10…0: one more leading digit
    ++dec.exponent;
  }
}

// The magnitude rounded to kSignificant digits, a half away from zero. The
// digits come from a 41-digit print, correctly rounded by to_chars; below
// the 18th they only decide the rounding. Where they read 5 0 0 … the value
// may be a true tie or a longer one rounded to look like one, so the exact
// print decides (a double has at most 767 significant digits); rounding
// the 18-digit print of to_chars instead would send a tie to the even digit.
Decimal ToDecimal(double magnitude) {
  std::array<char, 64> wide{};
  const auto w = std::to_chars(wide.data(), wide.data() + wide.size(), magnitude,
                               std::chars_format::scientific, 40);
  Decimal dec = LeadingDigits(wide.data(), w.ptr);
  bool up = *TailOf(wide.data()) >= '5';
  if (TailIsHalf(TailOf(wide.data()), w.ptr)) {
    std::array<char, 1200> exact{};
    const auto x = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                                 std::chars_format::scientific, 1100);
    if (x.ec == std::errc()) up = *TailOf(exact.data()) >= '5';
  }
  if (up) AddOneAtLastDigit(dec);
  return dec;
}

// Rounds the digits to keep of them, halves up (the magnitude is rounded, so
// up is away from zero). Returns false when nothing is left (rounds to zero).
bool RoundDigits(Decimal& dec, int keep) {
  if (keep >= dec.count) return true;
  if (keep < 0) return false;
  const bool up = dec.digits[keep] >= 5;
  if (keep == 0) {
    // Everything lies below the last kept place: 0.5 or more of it is one unit.
    if (!up) return false;
    dec.digits[0] = 1;
    dec.count = 1;
    ++dec.exponent;
    return true;
  }
  dec.count = keep;
  if (up) AddOneAtLastDigit(dec);
  return true;
}

int DecimalPlaces(std::string_view pattern) {
  const auto point = pattern.find('.');
  if (point == std::string_view::npos) return 0;
  int places = 0;
  for (char c : pattern.substr(point + 1))
    if (c == '#' || c == '0') ++places;
  return places;
}

std::string General(bool negative, Decimal dec, std::string_view sep) {
  RoundDigits(dec, kGeneralDigits);
  int last = dec.count;
  while (last > 1 && dec.digits[last - 1] == 0) --last;
  std::string out = negative ? "-" : "";
  out += static_cast<char>('0' + dec.digits[0]);
  if (last > 1) {
    out += sep;
    for (int i = 1; i < last; ++i) out += static_cast<char>('0' + dec.digits[i]);
  }
  out += 'E';
  out += std::to_string(dec.exponent);
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return "0";

  Decimal dec = ToDecimal(magnitude);
  if (magnitude >= kGeneralFrom) return General(negative, dec, decimalSeparator);

  const int places = DecimalPlaces(pattern);
  // Digits before the separator: exponent + 1 (zero or less below 1).
  if (!RoundDigits(dec, dec.exponent + 1 + places)) return "0";
  int intDigits = dec.exponent + 1;

  // Fraction digits present, trailing zeros dropped.
  int fracEnd = dec.count;
  while (fracEnd > std::max(intDigits, 0) && dec.digits[fracEnd - 1] == 0) --fracEnd;
  bool nonZero = false;
  for (int i = 0; i < dec.count; ++i) nonZero = nonZero || dec.digits[i] != 0;
  if (!nonZero) return "0";

  std::string out = negative ? "-" : "";
  if (intDigits <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < intDigits; ++i)
      out += static_cast<char>('0' + (i < dec.count ? dec.digits[i] : 0));
  }
  if (fracEnd > std::max(intDigits, 0)) {
    out += decimalSeparator;
    for (int i = intDigits; i < 0; ++i) out += '0';
    for (int i = std::max(intDigits, 0); i < fracEnd; ++i) out += static_cast<char>('0' + dec.digits[i]);
  }
  return out;
}

std::string ExactText(double value, std::string_view decimalSeparator) {
  char buf[kShortestTextMax];
  // WriteShortest takes finite values only; to_chars writes "inf" and "nan".
  const char* const end =
      std::isfinite(value) ? WriteShortest(value, buf) : std::to_chars(buf, buf + sizeof buf, value).ptr;
  std::string out;
  for (const char* p = buf; p < end; ++p) {
    if (*p == '.')
      out += decimalSeparator;
    else
      out += *p;
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool TryStrToFloat(std::string_view text, std::string_view decimalSeparator, double& value) {
  text = TrimBlanks(text);
  if (decimalSeparator.empty()) return false;
  // Rebuilt in the form from_chars reads: no '+', '.' as the separator.
  std::string plain;
  plain.reserve(text.size());
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t intDigits = 0, fracDigits = 0;
  long long firstSignificant = 0;  // power of ten of the first non-zero digit + 1
  bool seenNonZero = false;
  for (; i < text.size() && isDigit(text[i]); ++i, ++intDigits) {
    if (text[i] != '0' && !seenNonZero) seenNonZero = true;
    if (seenNonZero) ++firstSignificant;
    plain += text[i];
  }
  if (text.substr(i).starts_with(decimalSeparator)) {
    i += decimalSeparator.size();
    plain += '.';
    for (; i < text.size() && isDigit(text[i]); ++i, ++fracDigits) {
      if (!seenNonZero) {
        if (text[i] != '0')
          seenNonZero = true;
        else
          --firstSignificant;
      }
      plain += text[i];
    }
  }
  if (intDigits + fracDigits == 0) return false;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      plain += text[i];
      ++i;
    }
    std::size_t expDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++expDigits) {
      plain += text[i];
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (expDigits == 0) return false;
    if (expNegative) exponent = -exponent;
  }
  if (i != text.size()) return false;

  double parsed = 0.0;
  auto res = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  if (res.ptr != plain.data() + plain.size()) return false;
  if (res.ec == std::errc::result_out_of_range) {
    // Out of range one way or the other: tiny values are zero, huge ones are
    // refused (they cannot be stored as entered).
    if (!seenNonZero || firstSignificant + exponent < 0) {
      parsed = 0.0;
    } else {
      return false;
    }
  } else if (res.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace tq::analysis
