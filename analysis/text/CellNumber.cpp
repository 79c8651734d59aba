#include "analysis/text/CellNumber.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/text/NumberText.h"

namespace tq::analysis {

namespace {

// Powers of ten that are exact doubles.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal (an optional minus, digits with at most one separator, no
// exponent, no blanks) of at most 15 digits: its digits are a whole number
// below 2^53 and its power of ten is exact, so one division rounds it
// correctly, the double from_chars and so TryStrToFloat would give. Such a
// text can be neither out of range nor need trimming. Anything else is left
// to TryStrToFloat.
template <char separator>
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
  if (p < end && *p == separator) {
    ++p;
    fraction = readDigits();
  }
  if (p != end || whole + fraction == 0 || whole + fraction > 15) return false;
  const double magnitude = static_cast<double>(digits) / kExactTens[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

// Control bytes other than the tab are no blanks around a number: a cell
// holding one is something else, whatever digits stand beside it.
bool HasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
  });
}

}  // namespace

bool ReadCellNumber(std::string_view text, double& value, char decimalSeparator) {
  if (decimalSeparator == '.' ? PlainDecimal<'.'>(text, value) : PlainDecimal<','>(text, value)) return true;
  if (HasControlByte(text)) return false;
  return TryStrToFloat(text, std::string_view(&decimalSeparator, 1), value);
}

std::string NumberProblem(std::string_view text, char decimalSeparator) {
  // A text the reader refuses is either no number at all or one beyond the
  // double range. Which: the same text with every digit made 0 has the same
  // shape and is never out of range.
  std::string zeros(text);
  for (char& c : zeros)
    if (c >= '1' && c <= '9') c = '0';
  double ignored = 0;
  return ReadCellNumber(zeros, ignored, decimalSeparator) ? "out of range" : "not a number";
}

}  // namespace tq::analysis
