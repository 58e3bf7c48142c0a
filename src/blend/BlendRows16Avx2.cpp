// The AVX2 rows of the 15/16-bit kernel: sixteen pixels a step, each field in 16-bit lanes, its
// difference's magnitude looked up in the first 32 magnitudes of the frame's table by two byte
// shuffles. Field differences after their division lie within -31..31 in both layouts.
#include <cstddef>
#include <cstring>

#include "BlendVectorRows.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace blendrows {

namespace {

#define LUMARIS_AVX2 __attribute__((target("avx2")))

struct Magnitudes32 {
  __m256i Low, High;  // magnitudes 0..15 and 16..31, in both lanes
};

// Magnitudes of 0..31 in the low byte of each lane; every lane's high byte reads 0.
LUMARIS_AVX2 inline __m256i Look(__m256i q, const Magnitudes32& m) {
  const __m256i highByteOff = _mm256_set1_epi16(static_cast<short>(0x8000));
  const __m256i low = _mm256_or_si256(_mm256_add_epi16(q, _mm256_set1_epi16(0x70)), highByteOff);
  const __m256i high = _mm256_or_si256(_mm256_sub_epi16(q, _mm256_set1_epi16(16)), highByteOff);
  return _mm256_or_si256(_mm256_shuffle_epi8(m.Low, low), _mm256_shuffle_epi8(m.High, high));
}

// One field, shifted down to bit 0: f1 + trunc(level * d / 128), or for 5-6-5 green, whose
// difference is halved first, f1 + 2 * trunc(level * trunc(d / 2) / 128).
template <bool Halved>
LUMARIS_AVX2 inline __m256i Field(__m256i f1, __m256i f2, const Magnitudes32& m) {
  const __m256i d = _mm256_sub_epi16(f2, f1);
  __m256i q = _mm256_abs_epi16(d);
  if constexpr (Halved) q = _mm256_srli_epi16(q, 1);
  __m256i change = _mm256_sign_epi16(Look(q, m), d);  // 0 where d is 0, as the table's entry is
  if constexpr (Halved) change = _mm256_slli_epi16(change, 1);
  return _mm256_add_epi16(f1, change);
}

template <bool Green6>
LUMARIS_AVX2 inline __m256i Blend16(__m256i p1, __m256i p2, const Magnitudes32& m) {
  constexpr int GreenShift = 5, RedShift = Green6 ? 11 : 10;
  const __m256i five = _mm256_set1_epi16(0x1F);
  const __m256i green = _mm256_set1_epi16(Green6 ? 0x3F : 0x1F);
  const __m256i b = Field<false>(_mm256_and_si256(p1, five), _mm256_and_si256(p2, five), m);
  const __m256i g = Field<Green6>(_mm256_and_si256(_mm256_srli_epi16(p1, GreenShift), green),
                                  _mm256_and_si256(_mm256_srli_epi16(p2, GreenShift), green), m);
  const __m256i r = Field<false>(_mm256_and_si256(_mm256_srli_epi16(p1, RedShift), five),
                                 _mm256_and_si256(_mm256_srli_epi16(p2, RedShift), five), m);
  return _mm256_or_si256(
      b, _mm256_or_si256(_mm256_slli_epi16(g, GreenShift), _mm256_slli_epi16(r, RedShift)));
}

template <bool Green6>
LUMARIS_AVX2 inline void Step(const BYTE* a, const BYTE* b, BYTE* result, const Magnitudes32& m) {
  const __m256i blended =
      Blend16<Green6>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)), m);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(result), blended);
}

// Rows of 16 pixels or more end with one step over their last 16, which repeats a few pixels of
// the step before with the same result; a shorter row goes through a step on copies of its pixels,
// of which only the row's own are copied back.
template <bool Green6>
LUMARIS_AVX2 void Row16(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                        const BlendMagnitudes& magnitudes) {
  const Magnitudes32 m{_mm256_broadcastsi128_si256(
                           _mm_load_si128(reinterpret_cast<const __m128i*>(magnitudes.Entry))),
                       _mm256_broadcastsi128_si256(_mm_load_si128(
                           reinterpret_cast<const __m128i*>(magnitudes.Entry + 16)))};
  if (pixels < 16) {
    BYTE copyA[32] = {}, copyB[32] = {}, blended[32];
    std::memcpy(copyA, a, 2 * pixels);
    std::memcpy(copyB, b, 2 * pixels);
    Step<Green6>(copyA, copyB, blended, m);
    std::memcpy(result, blended, 2 * pixels);
    return;
  }
  std::size_t x = 0;
  for (; x + 16 <= pixels; x += 16) Step<Green6>(a + 2 * x, b + 2 * x, result + 2 * x, m);
  if (x < pixels) {
    const std::size_t last = 2 * (pixels - 16);
    Step<Green6>(a + last, b + last, result + last, m);
  }
}

}  // namespace

LUMARIS_AVX2 void Row565Avx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                             const BlendMagnitudes& magnitudes) {
  Row16<true>(a, b, result, pixels, magnitudes);
}

LUMARIS_AVX2 void Row555Avx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                             const BlendMagnitudes& magnitudes) {
  Row16<false>(a, b, result, pixels, magnitudes);
}

}  // namespace blendrows
#endif
