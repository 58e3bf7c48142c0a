// The AVX2 rows: 32 colour bytes a step, their magnitudes looked up by byte shuffles.
#include <cstddef>

#include "BlendByteRows.h"
#include "BlendVectorRows.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace blendrows {

namespace {

#define LUMARIS_AVX2 __attribute__((target("avx2")))

// A byte shuffle looks up 16 entries, in each 128-bit lane alike; the 256 magnitudes are read as
// their sixteen runs of sixteen (see BlendMagnitudes): the run's first magnitude and the steps.
struct Runs {
  __m256i Start, StepsLow, StepsHigh, LowSteps;
};

LUMARIS_AVX2 inline __m256i Load16(const BYTE* bytes) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// The number of bits set in each byte, by nibbles.
LUMARIS_AVX2 inline __m256i CountBits(__m256i bytes) {
  const __m256i counts = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1,
                                          2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
  const __m256i low = _mm256_set1_epi8(0x0F);
  return _mm256_add_epi8(
      _mm256_shuffle_epi8(counts, _mm256_and_si256(bytes, low)),
      _mm256_shuffle_epi8(counts, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), low)));
}

// The magnitude of each distance d = 16 run + k: the run's first magnitude and its steps 1..k.
// Steps 1..8 are bits of StepsLow, 9..15 of StepsHigh: past 8 all of StepsLow count, which the
// run's LowSteps holds, so one byte of bits is counted either way. Nine byte shuffles for 32
// bytes; sixteen pieces of sixteen, each shuffled and merged, took twice as long, and the plain
// loop four times.
LUMARIS_AVX2 inline __m256i Magnitude(__m256i distance, const Runs& r) {
  const __m256i low = _mm256_set1_epi8(0x0F);
  const __m256i run = _mm256_and_si256(_mm256_srli_epi16(distance, 4), low);
  const __m256i k = _mm256_and_si256(distance, low);
  const __m256i lowBits = _mm256_setr_epi8(0, 1, 3, 7, 15, 31, 63, 127, -1, 0, 0, 0, 0, 0, 0, 0, 0,
                                           1, 3, 7, 15, 31, 63, 127, -1, 0, 0, 0, 0, 0, 0, 0);
  const __m256i highBits = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 7, 15, 31, 63, 127, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 7, 15, 31, 63, 127);
  const __m256i pastLow = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1);
  const __m256i steps = _mm256_or_si256(
      _mm256_and_si256(_mm256_shuffle_epi8(r.StepsLow, run), _mm256_shuffle_epi8(lowBits, k)),
      _mm256_and_si256(_mm256_shuffle_epi8(r.StepsHigh, run), _mm256_shuffle_epi8(highBits, k)));
  const __m256i start = _mm256_add_epi8(
      _mm256_shuffle_epi8(r.Start, run),
      _mm256_and_si256(_mm256_shuffle_epi8(r.LowSteps, run), _mm256_shuffle_epi8(pastLow, k)));
  return _mm256_add_epi8(start, CountBits(steps));
}

LUMARIS_AVX2 inline __m256i Blend32(__m256i a, __m256i b, const Runs& p) {
  const __m256i lower = _mm256_min_epu8(a, b);
  const __m256i magnitude = Magnitude(_mm256_sub_epi8(_mm256_max_epu8(a, b), lower), p);
  const __m256i down = _mm256_cmpeq_epi8(lower, b);  // b <= a; at b == a the magnitude is 0
  return _mm256_blendv_epi8(_mm256_add_epi8(a, magnitude), _mm256_sub_epi8(a, magnitude), down);
}

// Rows of at least 32 bytes end with one step over their last 32, which repeats a few bytes of
// the step before with the same result; shorter rows go to the plain loop. In a quad row each
// step keeps the fourth bytes the result held: they are read with the step and stored back as
// they were.
template <bool Quad>
LUMARIS_AVX2 inline void Step(const BYTE* a, const BYTE* b, BYTE* result, const Runs& p) {
  auto* out = reinterpret_cast<__m256i*>(result);
  __m256i blended = Blend32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)), p);
  if constexpr (Quad) {
    const __m256i fourth = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    blended = _mm256_blendv_epi8(blended, _mm256_loadu_si256(out), fourth);
  }
  _mm256_storeu_si256(out, blended);
}

template <bool Quad>
LUMARIS_AVX2 void BlendRow(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                           const BlendMagnitudes& m) {
  const Runs p{Load16(m.RunStart), Load16(m.StepsLow), Load16(m.StepsHigh), Load16(m.LowSteps)};
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) Step<Quad>(a + i, b + i, result + i, p);
  if (i < count) Step<Quad>(a + count - 32, b + count - 32, result + count - 32, p);
}

}  // namespace

LUMARIS_AVX2 void PackedRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                                const ByteRowTable& table) {
  if (count < 32) return BlendPackedRow(a, b, result, count, table.Signed);
  BlendRow<false>(a, b, result, count, *table.Magnitudes);
}

LUMARIS_AVX2 void QuadRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                              const ByteRowTable& table) {
  if (pixels < 8) return BlendQuadRow(a, b, result, pixels, table.Signed);
  BlendRow<true>(a, b, result, 4 * pixels, *table.Magnitudes);
}

}  // namespace blendrows
#endif
