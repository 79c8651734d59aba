// Properties of the number texts, not just the absence of crashes:
//  - a text the parser accepts gives a finite value;
//  - a formatted value is exactly the text of a reference that rounds the
//    value's exact decimal expansion by hand, ties included, so a rounding
//    fault of the formatter cannot hide behind the formatter's own judgement;
//  - the text parses back within half a unit of its last place.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "NumberText.h"

namespace {

double gValue = 0;
std::string gText;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s (value %.17g, text \"%s\")\n", what, gValue, gText.c_str());
    std::abort();
  }
}

// |value| written out exactly: every significant digit and the power of ten
// of the first. A double has at most 767 significant digits, all of which
// snprintf prints at this precision.
struct Exact {
  std::string digits;
  int exponent = 0;
};

Exact ExactDecimal(double magnitude) {
  static char buf[1200];
  std::snprintf(buf, sizeof buf, "%.1100e", magnitude);
  Exact e;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') e.digits += *p;
  e.exponent = std::atoi(p + 1);
  while (e.digits.size() > 1 && e.digits.back() == '0') e.digits.pop_back();
  return e;
}

// Keeps the first `keep` digits, a half going up; nothing is left when the
// value lies below half of the last kept place.
void RoundHalfUp(Exact& e, int keep) {
  if (keep >= static_cast<int>(e.digits.size())) return;
  if (keep < 0) {
    e.digits.clear();
    return;
  }
  const bool up = e.digits[keep] >= '5';
  e.digits.resize(keep);
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && e.digits[i] == '9') e.digits[i--] = '0';
  if (i >= 0) {
    ++e.digits[i];
  } else {
    e.digits.insert(e.digits.begin(), '1');
    ++e.exponent;
  }
}

std::string Reference(double value, int places, std::string_view sep) {
  const double m = std::fabs(value);
  if (m == 0) return "0";
  Exact e = ExactDecimal(m);
  RoundHalfUp(e, 18);
  std::string out = std::signbit(value) ? "-" : "";
  if (m >= 1e18) {
    RoundHalfUp(e, 15);
    while (e.digits.size() > 1 && e.digits.back() == '0') e.digits.pop_back();
    out += e.digits[0];
    if (e.digits.size() > 1) out += std::string(sep) + e.digits.substr(1);
    return out + "E" + std::to_string(e.exponent);
  }
  RoundHalfUp(e, e.exponent + 1 + places);
  if (e.digits.find_first_not_of('0') == std::string::npos) return "0";
  const int whole = e.exponent + 1;  // digits before the separator
  std::string integer, fraction;
  if (whole <= 0) {
    integer = "0";
    fraction = std::string(-whole, '0') + e.digits;
  } else {
    integer = e.digits.substr(0, std::min<std::size_t>(whole, e.digits.size()));
    integer.resize(whole, '0');
    if (static_cast<int>(e.digits.size()) > whole) fraction = e.digits.substr(whole);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  out += integer;
  if (!fraction.empty()) out += std::string(sep) + fraction;
  return out;
}

void CheckFormat(double value, std::string_view pattern, int places, std::string_view sep) {
  const std::string text = FormatFloat(pattern, value, sep);
  gValue = value;
  gText = text;
  if (!std::isfinite(value)) return;
  Check(text == Reference(value, places, sep), "the text of the exact expansion, rounded by hand");
  double back = 0;
  if (!TryStrToFloat(text, sep, back)) {
    // 15 digits of the very largest doubles round to 1.79769313486232E308,
    // past the double range: the parser rightly refuses that text.
    Check(std::fabs(value) > 1.797693134862315e308, "the text parses back");
    return;
  }
  // Reading the text back lands on the nearest double, up to half a spacing
  // of doubles away; the 18-digit judgement adds less than that.
  const double m = std::fabs(value);
  const double slack = std::nextafter(m, INFINITY) - m;
  const double half = m >= 1e18 ? 0.5 * std::pow(10.0, std::floor(std::log10(m)) - 14)  // of the 15th digit
                                 : 0.5 * std::pow(10.0, -places);
  Check(std::fabs(back - value) <= half * (1 + 1e-9) + slack, "the text within half a unit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view sep = (data[0] & 1) ? "," : ".";
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  double parsed = 0;
  if (TryStrToFloat(text, sep, parsed)) {
    Check(std::isfinite(parsed), "a legal text is finite");
    CheckFormat(parsed, kResultPattern, 3, sep);
  }
  if (size >= 9) {
    double raw;
    std::memcpy(&raw, data + 1, sizeof raw);
    CheckFormat(raw, kResultPattern, 3, sep);
    CheckFormat(raw, kLabelPattern, 2, sep);
  }
  return 0;
}
