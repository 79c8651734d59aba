#pragma once

// One colour laid over premultiplied ARGB pixels at a coverage, with the
// rounding of Qt's raster engine's span blending: the source is first
// weighted by the share of the pixel it covers (0 to 255), then laid over
// what is there. Shapes filled here thus get the engine's pixels for the
// engine's coverage.

#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tq::drawing {

namespace raster {

// x * a / 255 on each byte of x, rounded.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

inline std::uint32_t AlphaOf(std::uint32_t argb) { return argb >> 24; }

// 0xAARRGGBB to premultiplied: each colour byte weighted by the alpha.
inline std::uint32_t Premultiplied(std::uint32_t argb) {
  const std::uint32_t alpha = AlphaOf(argb);
  return (ByteMul(argb, alpha) & 0x00ffffffu) | (alpha << 24);
}

// A premultiplied source weighted by coverage.
inline std::uint32_t Covered(std::uint32_t premultipliedSource, std::uint32_t coverage) {
  return coverage >= 255 ? premultipliedSource : ByteMul(premultipliedSource, coverage);
}

// A covered source (see Covered) over one pixel.
inline void LayOver(std::uint32_t& pixel, std::uint32_t covered) {
  pixel = covered + ByteMul(pixel, 255 - AlphaOf(covered));
}

// A covered source over a run of pixels, four at a time where SSE2 is there:
// the same sums on 16-bit lanes, so the same pixels.
inline void LayOverRun(std::uint32_t* pixels, int count, std::uint32_t covered) {
  int i = 0;
#ifdef __SSE2__
  const __m128i source = _mm_set1_epi32(static_cast<int>(covered));
  const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - AlphaOf(covered)));
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i zero = _mm_setzero_si128();
  auto scale = [&](__m128i lanes) {
    const __m128i t = _mm_mullo_epi16(lanes, keep);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i kept = _mm_packus_epi16(scale(_mm_unpacklo_epi8(v, zero)), scale(_mm_unpackhi_epi8(v, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi8(kept, source));
  }
#endif
  for (; i < count; ++i) LayOver(pixels[i], covered);
}

}  // namespace raster

}  // namespace tq::drawing
