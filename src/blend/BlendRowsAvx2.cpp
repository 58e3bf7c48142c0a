// The AVX2 rows: 32 colour bytes a step, their magnitudes looked up by byte shuffles.
#include <cstddef>

#include "BlendByteRows.h"
#include "BlendVectorRows.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace blendrows {

namespace {

#define LUMARIS_AVX2 __attribute__((target("avx2")))

// A byte shuffle looks up 16 entries, in each 128-bit lane alike; the 256 magnitudes are read by
// the two nibbles of the difference (see BlendMagnitudes).
struct Split {
  __m256i High, Low, HighRoom, LowRemainder;
};

LUMARIS_AVX2 inline __m256i Load16(const BYTE* bytes) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// The magnitude of each distance d = 16h + k: magnitude[16h] + magnitude[k], one more where k's
// remainder exceeds 16h's room (both 0..127, so a signed compare tells). Four byte shuffles for
// 32 bytes; the runs of sixteen with their steps counted took nine and 1.4 to 1.8 times as long,
// and sixteen pieces of sixteen, each shuffled and merged, twice as long as those.
LUMARIS_AVX2 inline __m256i Magnitude(__m256i distance, const Split& s) {
  const __m256i low = _mm256_set1_epi8(0x0F);
  const __m256i h = _mm256_and_si256(_mm256_srli_epi16(distance, 4), low);
  const __m256i k = _mm256_and_si256(distance, low);
  const __m256i carry = _mm256_cmpgt_epi8(_mm256_shuffle_epi8(s.LowRemainder, k),
                                          _mm256_shuffle_epi8(s.HighRoom, h));  // -1 or 0
  return _mm256_sub_epi8(
      _mm256_add_epi8(_mm256_shuffle_epi8(s.High, h), _mm256_shuffle_epi8(s.Low, k)), carry);
}

LUMARIS_AVX2 inline __m256i Blend32(__m256i a, __m256i b, const Split& p) {
  const __m256i lower = _mm256_min_epu8(a, b);
  const __m256i magnitude = Magnitude(_mm256_sub_epi8(_mm256_max_epu8(a, b), lower), p);
  // -1 where b <= a (at b == a the magnitude is 0), which negates the magnitude: (m ^ -1) + 1.
  const __m256i down = _mm256_cmpeq_epi8(lower, b);
  return _mm256_add_epi8(a, _mm256_sub_epi8(_mm256_xor_si256(magnitude, down), down));
}

// Rows of at least 32 bytes end with one step over their last 32, which repeats a few bytes of
// the step before with the same result; shorter rows, and a table the split does not
// reproduce, go to the plain loop. In a quad row each step keeps the fourth bytes the result
// held: they are read with the step and stored back as they were.
template <bool Quad>
LUMARIS_AVX2 inline void Step(const BYTE* a, const BYTE* b, BYTE* result, const Split& p) {
  auto* out = reinterpret_cast<__m256i*>(result);
  __m256i blended = Blend32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)), p);
  if constexpr (Quad) {
    const __m256i fourth = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    blended = _mm256_blendv_epi8(blended, _mm256_loadu_si256(out), fourth);
  }
  _mm256_storeu_si256(out, blended);
}

// Two steps a turn, so that the second's loads are under way while the first is shuffled.
template <bool Quad>
LUMARIS_AVX2 void BlendRow(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                           const BlendMagnitudes& m) {
  const Split p{Load16(m.High), Load16(m.Low), Load16(m.HighRoom), Load16(m.LowRemainder)};
  std::size_t i = 0;
  for (; i + 64 <= count; i += 64) {
    Step<Quad>(a + i, b + i, result + i, p);
    Step<Quad>(a + i + 32, b + i + 32, result + i + 32, p);
  }
  if (i + 32 <= count) {
    Step<Quad>(a + i, b + i, result + i, p);
    i += 32;
  }
  if (i < count) Step<Quad>(a + count - 32, b + count - 32, result + count - 32, p);
}

}  // namespace

LUMARIS_AVX2 void PackedRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                                const ByteRowTable& table) {
  if (count < 32 || !table.Magnitudes->Split)
    return BlendPackedRow(a, b, result, count, table.Signed);
  BlendRow<false>(a, b, result, count, *table.Magnitudes);
}

LUMARIS_AVX2 void QuadRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                              const ByteRowTable& table) {
  if (pixels < 8 || !table.Magnitudes->Split)
    return BlendQuadRow(a, b, result, pixels, table.Signed);
  BlendRow<true>(a, b, result, 4 * pixels, *table.Magnitudes);
}

}  // namespace blendrows
#endif
