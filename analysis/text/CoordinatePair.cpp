/*
 * Writes pairs of numbers in square brackets, and the labels inside them. One kind of pair takes
 * plain two-decimal texts. The other uses a label that tries that same text first, reads it back
 * and turns to six significant digits when too much of the value was lost. The caller's decimal
 * separator also decides what stands between the numbers of the second kind.
 */
#include "analysis/text/CoordinatePair.h"

#include <charconv>
#include <cmath>

#include "analysis/text/NumberText.h"

namespace tq::analysis {

namespace {

// The significant digits of a plain number text: its digits but the
// leading zeros.
int SignificantDigits(std::string_view text) {
  int digits = 0;
  for (const char c : text)
    if (c >= '0' && c <= '9' && (digits > 0 || c != '0')) ++digits;
  return digits;
}

}  // namespace

std::string SignificantLabel(double value, std::string_view sep) {
  std::string plain = FormatFloat(kLabelPattern, value, sep);
  if (value == 0.0 || !std::isfinite(value)) return plain;
  double back = 0.0;
  const bool plainForm = plain.find('E') == std::string::npos;
  // The short text stays only if it reads back close enough. 0.00123 gives "0", off by the whole
  // value, and 1234567.891 gives "1234567.89", nine digits, so both go on to the six-digit form.
  if (plainForm && SignificantDigits(plain) <= 8 && TryStrToFloat(plain, sep, back) &&
      std::fabs(back - value) <= 5e-4 * std::fabs(value))
    return plain;
  // Six significant digits, as %g writes them: plain from 1e-4 up to 1e6,
  // the exponent form beyond, then written the general pattern's way.
  char buffer[32];
  const std::string_view g(buffer,
                           static_cast<std::size_t>(
                               std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr -
                               buffer));
  const auto e = g.find('e');
  std::string text;
  for (const char c : g.substr(0, e)) {
    if (c == '.')
      text += sep;
    else
      text += c;
  }
  if (e == std::string_view::npos) return text;
  text += 'E';
  // to_chars writes a sign and at least two digits here: 1234567.891 comes as "1.23457e+06" and
  // leaves as "1.23457E6".
  std::string_view exponent = g.substr(e + 1);
  if (exponent.front() == '-') text += '-';
  exponent.remove_prefix(1);  // the sign
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  text += exponent;
  return text;
}

std::string_view PairSeparator(std::string_view sep) {
  return sep.find(',') != std::string_view::npos ? "; " : ",";
}

std::string SignificantPair(double first, double second, std::string_view sep) {
  std::string pair = "[";
  pair += SignificantLabel(first, sep);
  pair += PairSeparator(sep);
  pair += SignificantLabel(second, sep);
  pair += ']';
  return pair;
}

std::string CoordinatePair(double first, double second, std::string_view sep) {
  std::string pair = "[";
  pair += FormatFloat(kLabelPattern, first, sep);
  pair += ',';
  pair += FormatFloat(kLabelPattern, second, sep);
  pair += ']';
  return pair;
}

}  // namespace tq::analysis
