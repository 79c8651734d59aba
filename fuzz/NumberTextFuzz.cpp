// Properties of the number texts, not just the absence of crashes:
//  - a text the parser accepts gives a finite value;
//  - a formatted value never reads "-0", never has more decimals than its
//    pattern, and parses back within half a unit of its last place.
#include <cmath>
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

void CheckFormat(double value, std::string_view pattern, int places, std::string_view sep) {
  const std::string text = FormatFloat(pattern, value, sep);
  gValue = value;
  gText = text;
  if (!std::isfinite(value)) return;
  Check(text != "-0", "no negative zero");
  const bool general = std::fabs(value) >= 1e18;
  const auto at = text.find(sep);
  const auto exp = text.find('E');
  Check(general == (exp != std::string::npos), "exponent form exactly from 1e18 on");
  if (!general && at != std::string::npos)
    Check(text.size() - at - sep.size() <= static_cast<std::size_t>(places), "decimals within the pattern");
  double back = 0;
  if (!TryStrToFloat(text, sep, back)) {
    // 15 digits of the very largest doubles round to 1.79769313486232E308,
    // past the double range: the parser rightly refuses that text.
    Check(general && std::fabs(value) > 1.797693134862315e308, "the text parses back");
    return;
  }
  // Reading the text back lands on the nearest double, up to half a spacing
  // of doubles away; the 18-digit judgement adds less than that.
  const double m = std::fabs(value);
  const double slack = std::nextafter(m, INFINITY) - m;
  if (general) {
    const double half = 0.5 * std::pow(10.0, std::floor(std::log10(m)) - 14);  // of the 15th digit
    Check(std::fabs(back - value) <= half * (1 + 1e-9) + slack, "general form within half a unit");
  } else {
    const double half = 0.5 * std::pow(10.0, -places);
    Check(std::fabs(back - value) <= half * (1 + 1e-9) + slack, "fixed form within half a unit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view sep = (data[0] & 1) ? "," : ".";
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  double parsed = 0;
  if (TryStrToFloat(text, sep, parsed)) {
    Check(std::isfinite(parsed), "a legal text is finite");
    CheckFormat(parsed, "0.###", 3, sep);
  }
  if (size >= 9) {
    double raw;
    std::memcpy(&raw, data + 1, sizeof raw);
    CheckFormat(raw, "0.###", 3, sep);
    CheckFormat(raw, "0.##", 2, sep);
  }
  return 0;
}
