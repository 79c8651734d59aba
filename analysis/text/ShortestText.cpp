#include "analysis/text/ShortestText.h"

#include <algorithm>
#include <charconv>

namespace tq::analysis {
namespace {

// The ".0" that marks a whole number as a float.
[[maybe_unused]] char* PointZero(char* end, char point) {
  end[0] = point;
  end[1] = '0';
  return end + 2;
}

}  // namespace
}  // namespace tq::analysis

#if defined(__SSE2__) && defined(TQ_HAVE_FMT_DRAGONBOX)

#include <emmintrin.h>
#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tq::analysis {

// The digits are laid out in a register and stored whole into room the
// caller keeps: no copy reads back what was just stored, which would stall.
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A whole number in the plain form is written with all its own digits, not
// the shortest ones padded with zeros: 2^60 as 1152921504606846976, as
// to_chars does. It has the same length either way.
char* WholeNumber(double magnitude, char* out) {
  if (magnitude < 0x1p64) return std::to_chars(out, out + kShortestTextMax, static_cast<std::uint64_t>(magnitude)).ptr;
  Wide whole = static_cast<Wide>(magnitude);  // below 1e23 here, so exact
  char reversed[40];
  int count = 0;
  while (whole != 0) {
    reversed[count++] = static_cast<char>('0' + static_cast<int>(whole % 10));
    whole /= 10;
  }
  while (count > 0) *out++ = reversed[--count];
  return out;
}

// The eight digits of v < 10^8 in the eight 16-bit lanes of a register, the
// first in the lowest. Each half of four digits, h, goes four times 4h into
// four lanes; two multiplications keeping the high 16 bits of each lane
// divide them by 1000, 100, 10 and 1 at once (lane one: 4h * 8389 / 2^16,
// then * 2^7 / 2^16, is h * 33556 / 2^25, exact below 10^4), and each lane
// less ten times the lane before it is one digit.
__m128i Digits8(std::uint32_t v) {
  const std::uint32_t high = v / 10000;
  const __m128i halves = _mm_slli_epi64(_mm_unpacklo_epi16(_mm_cvtsi32_si128(static_cast<int>(high)),
                                                           _mm_cvtsi32_si128(static_cast<int>(v - high * 10000))),
                                        2);
  const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
  const __m128i spread = _mm_unpacklo_epi32(pairs, pairs);
  constexpr short k2To15 = -0x8000;  // 2^15 as an unsigned lane
  const __m128i first = _mm_setr_epi16(8389, 5243, 13108, k2To15, 8389, 5243, 13108, k2To15);
  const __m128i second = _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, k2To15, 1 << 7, 1 << 11, 1 << 13, k2To15);
  const __m128i leading = _mm_mulhi_epu16(_mm_mulhi_epu16(spread, first), second);
  return _mm_sub_epi16(leading, _mm_slli_epi64(_mm_mullo_epi16(leading, _mm_set1_epi16(10)), 16));
}

// The sixteen digit characters of v < 10^16, leading zeros included, the
// first in the lowest byte.
__m128i Digits16(std::uint64_t v) {
  const std::uint64_t high = v / 100000000;
  const __m128i digits = _mm_packus_epi16(Digits8(static_cast<std::uint32_t>(high)),
                                          Digits8(static_cast<std::uint32_t>(v - high * 100000000)));
  return _mm_add_epi8(digits, _mm_set1_epi8('0'));
}

void Store(char* at, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), bytes); }

constexpr std::uint64_t kTens[] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL};

// Digits of s, 1 <= s < 10^17: log10 from the bit length, then one comparison.
int DigitCount(std::uint64_t s) {
  const int guess = (static_cast<int>(std::bit_width(s)) * 1233) >> 12;  // 1233 / 4096 ~ log10(2)
  return guess + (s >= kTens[guess] ? 1 : 0);
}

// kFloat: a whole number gets ".0" after it, and point stands for the
// decimal point; without it, exactly to_chars's text.
template <bool kFloat>
char* Write(double value, char* out, char point) {
  // Without a branch: the signs of a row's numbers are as good as random,
  // and a mispredicted one cost a sixth of the time of a number.
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  if (value == 0.0) {
    *out++ = '0';
    return kFloat ? PointZero(out, point) : out;
  }
  const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  const std::uint64_t s = decimal.significand;
  const int n = DigitCount(s);
  const int e = decimal.exponent;  // value = significand x 10^e
  const int x = e + n - 1;         // the exponent of the first digit
  // The digits padded with zeros to seventeen: the first one apart, the
  // other sixteen in a register.
  const std::uint64_t padded = s * kTens[17 - n];
  const std::uint64_t firstDigit = padded / kTens[16];
  const char first = static_cast<char>('0' + firstDigit);
  const __m128i rest = Digits16(padded - firstDigit * kTens[16]);

  const int fixedLength = e >= 0 ? n + e : (x >= 0 ? n + 1 : n + 1 - x);
  const int exponentDigits = (x <= -100 || x >= 100) ? 3 : 2;
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
  if (fixedLength <= scientificLength) {
    if (e > 0) {
      char* const end = WholeNumber(std::fabs(value), out);
      return kFloat ? PointZero(end, point) : end;
    }
    out[0] = first;
    if (e == 0) {
      Store(out + 1, rest);
      return kFloat ? PointZero(out + n, point) : out + n;
    }
    if (x >= 0) {
      // The point after digit x (0 to 15): the lanes before it take the
      // digits as they are, the lanes after it the digits one lane on.
      const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
      const __m128i at = _mm_set1_epi8(static_cast<char>(x));
      const __m128i before = _mm_cmpgt_epi8(at, lane);
      const __m128i at_point = _mm_cmpeq_epi8(at, lane);
      const __m128i after = _mm_andnot_si128(_mm_or_si128(before, at_point), _mm_slli_si128(rest, 1));
      const __m128i text = _mm_or_si128(_mm_or_si128(_mm_and_si128(before, rest), after),
                                        _mm_and_si128(at_point, _mm_set1_epi8(point)));
      Store(out + 2, rest);  // of this only the last digit, at out[17], stays
      Store(out + 1, text);
      return out + n + 1;
    }
    // Only up to three zeros after the point: more and the exponent form is shorter.
    std::memcpy(out, "0.000", 5);
    out[1] = point;
    out[1 - x] = first;
    Store(out + 2 - x, rest);
    return out + 1 - x + n;
  }
  out[0] = first;
  int at = 1;
  if (n > 1) {
    out[1] = point;
    Store(out + 2, rest);
    at = n + 1;
  }
  out[at++] = 'e';
  out[at++] = x < 0 ? '-' : '+';
  int magnitude = x < 0 ? -x : x;
  if (exponentDigits == 3) {
    out[at++] = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  std::memcpy(out + at, kPairs + 2 * magnitude, 2);
  return out + at + 2;
}

}  // namespace

char* WriteShortest(double value, char* out) { return Write<false>(value, out, '.'); }

char* WriteShortestFloat(double value, char* out, char point) { return Write<true>(value, out, point); }

}  // namespace tq::analysis

#else

namespace tq::analysis {

// Without SSE2 or fmt's Dragonbox, the definition itself.
char* WriteShortest(double value, char* out) { return std::to_chars(out, out + kShortestTextMax, value).ptr; }

char* WriteShortestFloat(double value, char* out, char point) {
  char* const end = WriteShortest(value, out);
  char* const dot = std::find(out, end, '.');
  if (dot != end) {
    *dot = point;
    return end;
  }
  return std::find(out, end, 'e') != end ? end : PointZero(end, point);
}

}  // namespace tq::analysis

#endif
