// Properties of the number texts, not just the absence of crashes, for any
// decimal separator a locale may have: ".", ",", the Arabic U+066B (two
// bytes in UTF-8) or any run of bytes that is not itself part of a number:
//  - a text the parser accepts gives a finite value;
//  - with another separator than ".", a text reads exactly as the same text
//    with "." in its place, and a text with a stray "." is refused;
//  - the shortest exact text of a value reads back as that very double;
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
#include <iterator>
#include <string>
#include <string_view>

#include "analysis/text/NumberText.h"

using namespace tq::analysis;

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

// The first byte picks the separator: 0 ".", 1 ",", 2 U+066B, and from 3
// on one to four bytes taken from the input.
struct Split {
  std::string separator;
  std::string_view rest;
};

bool PickSeparator(const std::uint8_t* data, std::size_t size, Split& split) {
  static constexpr std::string_view kKnown[] = {".", ",", "\xD9\xAB"};
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const unsigned pick = data[0] % 8;
  if (pick < std::size(kKnown)) {
    split.separator = kKnown[pick];
    split.rest = all.substr(1);
    return true;
  }
  const std::size_t length = 1 + (data[0] >> 3) % 4;
  if (size < 1 + length) return false;
  split.separator = all.substr(1, length);
  split.rest = all.substr(1 + length);
  // A separator made of digits, signs, exponent letters or blanks would be
  // part of the number or trimmed away with the blanks: no locale has one.
  for (const char c : split.separator)
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' ||
        static_cast<unsigned char>(c) <= ' ')
      return false;
  return true;
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckSeparatorIsPlain(std::string_view text, const std::string& sep, bool accepted, double parsed) {
  if (sep == ".") return;
  if (text.find('.') != std::string_view::npos) {
    if (sep.find('.') == std::string::npos) Check(!accepted, "a stray \".\" is refused");
    return;
  }
  std::string dotted(text);
  if (const auto at = dotted.find(sep); at != std::string::npos) dotted.replace(at, sep.size(), ".");
  double viaDot = 0;
  const bool dotAccepted = TryStrToFloat(dotted, ".", viaDot);
  Check(accepted == dotAccepted, "the separator reads as \".\" does");
  if (accepted) Check(SameDouble(parsed, viaDot), "the same value as with \".\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Split split;
  if (!PickSeparator(data, size, split)) return 0;
  const std::string& sep = split.separator;
  const std::string_view text = split.rest;

  double parsed = 0;
  gText = text;
  const bool accepted = TryStrToFloat(text, sep, parsed);
  CheckSeparatorIsPlain(text, sep, accepted, parsed);
  if (accepted) {
    gValue = parsed;
    Check(std::isfinite(parsed), "a legal text is finite");
    gText = ExactText(parsed, sep);
    double back = 0;
    Check(TryStrToFloat(gText, sep, back) && SameDouble(back, parsed), "the exact text reads back as the value");
    CheckFormat(parsed, kResultPattern, 3, sep);
  }
  if (text.size() >= 8) {
    double raw;
    std::memcpy(&raw, text.data(), sizeof raw);
    CheckFormat(raw, kResultPattern, 3, sep);
    CheckFormat(raw, kLabelPattern, 2, sep);
  }
  return 0;
}
