/*
 * Writes rows of pixels into a target by copying, blending a picture or blending one colour.
 * SdlRenderer::BlitOwn picks the function and cuts the rectangle to the clip first, since nothing
 * here checks bounds. Both blending functions take four pixels at a time through Blend4 where SSE2
 * is built in and finish each row with BlendOne, so the two must agree bit for bit or a pixel's
 * result would depend on its column.
 */
#include "engine/render/PixelBlits.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

uint32_t BlendOne(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  // These two exits affect the result as well as speed: the formula below would turn a channel of
  // 255 into 255 * 255 >> 8 = 254.
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sc = s >> shift & 0xff, dc = d >> shift & 0xff;
    const uint32_t mul = shift == 24 ? 255 : a;  // alpha's own term uses 255
    // Each product is truncated on its own. With a = 128, source 200 over target 100 gives 100 +
    // 49 = 149. The sum stays below 256, so nothing carries into the next channel.
    out |= ((sc * mul >> 8) + (dc * (255 - a) >> 8)) << shift;
  }
  return out;
}

#if defined(__SSE2__)
// Four pixels at once, in 16-bit lanes; the same arithmetic as BlendOne.
inline __m128i Blend4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
  const __m128i all255 = _mm_set1_epi16(0xff);
  const __m128i a32 = _mm_srli_epi32(s, 24);
  auto half = [&](__m128i sh, __m128i dh) {
    // Copies each pixel's alpha (lane 3 of its four) into all its lanes.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xff), 0xff);
    __m128i srcMul = _mm_or_si128(a, alphaLanes);
    // For values 0..255, XOR with 255 equals 255 - a.
    __m128i dstMul = _mm_xor_si128(a, all255);
    // Products reach at most 65025, which fits an unsigned 16-bit lane, so the low half and a
    // logical shift suffice.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sh, srcMul), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(dh, dstMul), 8));
  };
  __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  __m128i blended = _mm_packus_epi16(lo, hi);
  const __m128i keep = _mm_cmpeq_epi32(a32, zero);
  const __m128i take = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
  // Clears the pixels of alpha 0 or 255, whose exact target or source value is then put in.
  blended = _mm_andnot_si128(_mm_or_si128(keep, take), blended);
  return _mm_or_si128(blended, _mm_or_si128(_mm_and_si128(keep, d), _mm_and_si128(take, s)));
}
#endif

}  // namespace

void CopyPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h) {
  // The width must not be negative: it would become a huge size here.
  const size_t bytes = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                src + static_cast<std::ptrdiff_t>(y) * srcPitch, bytes);
}

void BlendPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
    uint8_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4));
      // Wholly transparent runs (a picture's margins) leave the target alone, wholly opaque ones
      // (its body) replace it: neither needs the target's pixels.
      const __m128i alpha = _mm_srli_epi32(sp, 24);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), sp);
        continue;
      }
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x * 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), Blend4(sp, dp));
    }
#endif
    // Takes the last w % 4 pixels, or the whole row without SSE2: for w = 10, columns 8 and 9.
    for (; x < w; ++x) {
      uint32_t sp = 0, dp = 0;
      std::memcpy(&sp, s + x * 4, 4);
      std::memcpy(&dp, d + x * 4, 4);
      dp = BlendOne(sp, dp);
      std::memcpy(d + x * 4, &dp, 4);
    }
  }
}

void BlendColor(uint32_t color, uint8_t* dst, int dstPitch, int w, int h) {
  const uint32_t a = color >> 24;
  if (a == 0 || w <= 0) return;
  for (int y = 0; y < h; ++y) {
    uint8_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
    int x = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    for (; x + 4 <= w; x += 4) {
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x * 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), Blend4(s, dp));
    }
#endif
    for (; x < w; ++x) {
      uint32_t dp = 0;
      std::memcpy(&dp, d + x * 4, 4);
      dp = BlendOne(color, dp);
      std::memcpy(d + x * 4, &dp, 4);
    }
  }
}
