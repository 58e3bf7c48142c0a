/*
 * Blends two pixel buffers into a third, one row at a time. The entry points work out row length,
 * pitch and pixel format, then pass each row to ReferenceBlendBytes, BlendRow32 or BlendRow16.
 * Those take whole vectors first where SSE2 is built in and finish the rest through ExactChannel
 * or ExactPacked, so both paths must give the same bytes. Level has to stay within 0 to 128, or
 * the 16-bit products can overflow.
 */
#include "ReferenceKernels.h"

#include <cstring>

#include "BlendRule.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// trunc(level * d / 128) in each 16-bit lane: the product fits (|d| <= 255, level <= 128), and
// adding 127 to a negative product before the arithmetic shift rounds it toward zero.
__m128i ScaledDifference(__m128i d, __m128i level) {
  const __m128i product = _mm_mullo_epi16(d, level);
  // The shift by 15 spreads the sign, so the bias is 127 for a negative product and 0 otherwise.
  // With d = -3 and level 64 the product is -192; -192 + 127 = -65, and -65 >> 7 is -1, where -192
  // >> 7 would give -2.
  const __m128i bias = _mm_and_si128(_mm_srai_epi16(product, 15), _mm_set1_epi16(127));
  return _mm_srai_epi16(_mm_add_epi16(product, bias), 7);
}

// For levels 0 to 128 each lane ends between a and b, so a channel never outgrows its bits and
// callers need not mask the sum.
__m128i BlendLanes(__m128i a, __m128i b, __m128i level) {
  return _mm_add_epi16(a, ScaledDifference(_mm_sub_epi16(b, a), level));
}

__m128i Blend16Bytes(__m128i a, __m128i b, __m128i level) {
  // Interleaving with zero widens each byte to a 16-bit lane, which leaves room for a signed
  // difference. The pack at the end restores the byte order, and its saturation has nothing to
  // clip.
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = BlendLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), level);
  const __m128i high = BlendLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), level);
  return _mm_packus_epi16(low, high);
}

// Unaligned access, because rows and pixel runs may begin at any address.
__m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
#endif

// Four-byte pixels whose fourth byte keeps the result's value.
void BlendRow32(const BYTE* a, const BYTE* b, BYTE* result, int pixels, int level) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i lanes = _mm_set1_epi16(static_cast<short>(level));
  // On a little-endian machine this selects the first three bytes of each pixel. The fourth is
  // taken from the result, which is therefore read before it is written.
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  for (; x + 4 <= pixels; x += 4) {
    const __m128i blended = Blend16Bytes(Load(a + 4 * x), Load(b + 4 * x), lanes);
    const __m128i kept = _mm_andnot_si128(colour, Load(result + 4 * x));
    Store(result + 4 * x, _mm_or_si128(_mm_and_si128(colour, blended), kept));
  }
#endif
  for (; x < pixels; ++x) ReferenceBlendBytes(a + 4 * x, b + 4 * x, result + 4 * x, 3, level);
}

#if defined(__SSE2__)
// The packed rule in eight 16-bit lanes; `wide` is 5-6-5, whose green is halved, scaled and
// doubled, each step truncating toward zero.
__m128i BlendPacked(__m128i p1, __m128i p2, __m128i level, bool wide) {
  const __m128i five = _mm_set1_epi16(31);
  const __m128i greenMask = _mm_set1_epi16(wide ? 63 : 31);
  const int redShift = wide ? 11 : 10;
  // A logical shift, so that a set top bit is not spread. In 5-5-5 the mask then drops that unused
  // bit, and the packed result has it clear.
  const __m128i r1 = _mm_and_si128(_mm_srli_epi16(p1, redShift), five);
  const __m128i r2 = _mm_and_si128(_mm_srli_epi16(p2, redShift), five);
  const __m128i g1 = _mm_and_si128(_mm_srli_epi16(p1, 5), greenMask);
  const __m128i g2 = _mm_and_si128(_mm_srli_epi16(p2, 5), greenMask);
  const __m128i b1 = _mm_and_si128(p1, five), b2 = _mm_and_si128(p2, five);
  __m128i green;
  if (wide) {
    const __m128i d = _mm_sub_epi16(g2, g1);
    // Adding the sign bit makes the halving truncate toward zero: -3 becomes -2, then -1. With g1
    // = 10, g2 = 7 and level 128 that -1 is doubled to -2 and green ends at 8, so an odd
    // difference stops one short of g2 even at full level.
    const __m128i halved = _mm_srai_epi16(_mm_add_epi16(d, _mm_srli_epi16(d, 15)), 1);
    green = _mm_add_epi16(g1, _mm_slli_epi16(ScaledDifference(halved, level), 1));
  } else {
    green = BlendLanes(g1, g2, level);
  }
  const __m128i red = BlendLanes(r1, r2, level);
  const __m128i blue = BlendLanes(b1, b2, level);
  return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, redShift), _mm_slli_epi16(green, 5)), blue);
}
#endif

void BlendRow16(const BYTE* a, const BYTE* b, BYTE* result, int pixels, int level,
                ResultLayout layout) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i lanes = _mm_set1_epi16(static_cast<short>(level));
  const bool wide = layout == ResultLayout::Rgb565;
  for (; x + 8 <= pixels; x += 8)
    Store(result + 2 * x, BlendPacked(Load(a + 2 * x), Load(b + 2 * x), lanes, wide));
#endif
  for (; x < pixels; ++x) {
    std::uint16_t p1, p2;
    // memcpy reads the word without needing the byte pointer to be aligned.
    std::memcpy(&p1, a + 2 * x, 2);
    std::memcpy(&p2, b + 2 * x, 2);
    const std::uint16_t word = ExactPacked(layout, p1, p2, level);
    std::memcpy(result + 2 * x, &word, 2);
  }
}

}  // namespace

void ReferenceBlendBytes(const BYTE* a, const BYTE* b, BYTE* result, std::int64_t count,
                         int level) {
  // Bytes do not affect one another, so a vector may cut through a three-byte pixel. A count of
  // zero or less writes nothing.
  std::int64_t i = 0;
#if defined(__SSE2__)
  const __m128i lanes = _mm_set1_epi16(static_cast<short>(level));
  for (; i + 16 <= count; i += 16) Store(result + i, Blend16Bytes(Load(a + i), Load(b + i), lanes));
#endif
  for (; i < count; ++i) result[i] = static_cast<BYTE>(ExactChannel(a[i], b[i], level));
}

void ReferenceBlendDIB24(std::int32_t width, std::int32_t height, const BYTE* a, const BYTE* b,
                         BYTE* result, int level) {
  if (width <= 0 || height <= 0) return;
  // Rounded up to a multiple of 4: width 5 needs 15 bytes and gets 16, width 4 needs 12 and keeps
  // 12. The 64-bit type keeps large widths and row offsets from overflowing.
  const std::int64_t rowLength = (3 * static_cast<std::int64_t>(width) + 3) / 4 * 4;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::int64_t start = y * rowLength;
    // Only the pixel bytes are blended; the padding at the end of a result row stays as it was.
    ReferenceBlendBytes(a + start, b + start, result + start, 3 * static_cast<std::int64_t>(width),
                        level);
  }
}

void ReferenceBlendSurface24(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                             const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend,
                             int level) {
  const auto* row1 = static_cast<const BYTE*>(a);
  const auto* row2 = static_cast<const BYTE*>(b);
  auto* rowBlend = static_cast<BYTE*>(result);
  // Desc1 alone gives the size and pixel format, so the other two surfaces must be at least as
  // large and laid out alike. 32 bits give 4; 24 bits give 3 and take the byte path.
  const bool four = Desc1.ddpfPixelFormat.dwRGBBitCount / 8 == 4;
  const int width = static_cast<int>(Desc1.dwWidth);
  for (DWORD y = 0; y < Desc1.dwHeight; ++y) {
    if (four) {
      BlendRow32(row1, row2, rowBlend, width, level);
    } else {
      ReferenceBlendBytes(row1, row2, rowBlend, 3 * static_cast<std::int64_t>(width), level);
    }
    // Pitches count bytes and may differ between the surfaces, so each pointer advances by its
    // own.
    row1 += Desc1.lPitch;
    row2 += Desc2.lPitch;
    rowBlend += DescBlend.lPitch;
  }
}

bool ReferenceBlendSurface16(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                             const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend,
                             int level) {
  const DDPIXELFORMAT& format = Desc1.ddpfPixelFormat;
  const bool wide = format.dwRBitMask == 0xF800 && format.dwGBitMask == 0x07E0;
  const bool narrow = format.dwRBitMask == 0x7C00 && format.dwGBitMask == 0x03E0;
  // The masks are checked on Desc1 only, and before the first write, so a refusal leaves the
  // result untouched.
  if ((!wide && !narrow) || format.dwBBitMask != 0x001F) return false;
  const ResultLayout layout = wide ? ResultLayout::Rgb565 : ResultLayout::Rgb555;
  const auto* row1 = static_cast<const BYTE*>(a);
  const auto* row2 = static_cast<const BYTE*>(b);
  auto* rowBlend = static_cast<BYTE*>(result);
  for (DWORD y = 0; y < Desc1.dwHeight; ++y) {
    BlendRow16(row1, row2, rowBlend, static_cast<int>(Desc1.dwWidth), level, layout);
    row1 += Desc1.lPitch;
    row2 += Desc2.lPitch;
    rowBlend += DescBlend.lPitch;
  }
  return true;
}
