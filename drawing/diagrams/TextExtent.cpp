#include "drawing/diagrams/TextExtent.h"

#include <cstdint>

namespace tq::drawing {

namespace {

// Liberation Sans Bold's advances of ' ' to '~' in hundredths of an em,
// rounded up; it is metric-compatible with Arial Bold, and a regular face
// is never wider.
constexpr std::uint8_t kAsciiAdvance[95] = {
    28, 34, 48, 56, 56, 89, 73, 24, 34, 34, 39, 59, 28, 34, 28, 28, 56, 56, 56, 56, 56, 56, 56, 56,
    56, 56, 34, 34, 59, 59, 59, 62, 98, 73, 73, 73, 73, 67, 62, 78, 73, 28, 56, 73, 62, 84, 73, 78,
    67, 78, 73, 67, 62, 73, 67, 95, 67, 67, 62, 34, 28, 34, 59, 56, 34, 56, 62, 56, 62, 56, 34, 62,
    62, 28, 28, 56, 28, 89, 62, 62, 62, 62, 39, 56, 34, 62, 56, 78, 56, 56, 50, 39, 28, 39, 59};
constexpr double kGreekAdvance = 0.85;  // the widest of U+0391 to U+03C9
constexpr double kOtherAdvance = 1.2;
constexpr double kRoundingAllowance = 0.5;  // pixels a character
constexpr double kLineHeightEm = 1.2;       // ascent and descent are 1.117 em
constexpr double kLineAllowance = 1.0;      // each rounded up to a pixel
constexpr double kMarginEm = 1.0 / 6.0;

// The code point starting at text[i], and i moved past it; a stray byte
// counts as one character.
char32_t Next(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t c = more == 0 ? lead : lead & (0x3Fu >> more);
  for (int k = 0; k < more && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k)
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
  return c;
}

double AdvanceEm(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return kAsciiAdvance[c - 0x20] / 100.0;
  if (c >= 0x391 && c <= 0x3C9) return kGreekAdvance;
  return kOtherAdvance;
}

}  // namespace

SizeF EstimatedTextExtent(std::string_view text, const Font& font) {
  double em = 0;
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) em += AdvanceEm(Next(text, i));
  return {(em + 2 * kMarginEm) * font.emSize + characters * kRoundingAllowance,
          kLineHeightEm * font.emSize + kLineAllowance};
}

}  // namespace tq::drawing
