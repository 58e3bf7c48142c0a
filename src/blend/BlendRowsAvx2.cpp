// The AVX2 rows: 32 colour bytes a step, their magnitudes looked up by byte shuffles.
#include <cstddef>

#include "BlendByteRows.h"
#include "BlendVectorRows.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace blendrows {

namespace {

#define LUMARIS_AVX2 __attribute__((target("avx2")))

// A byte shuffle looks up 16 entries, so the 256 magnitudes are sixteen pieces; piece j holds
// magnitudes 16j..16j+15, the same in both 128-bit lanes.
struct Pieces {
  __m256i Piece[16];
};

LUMARIS_AVX2 inline Pieces LoadPieces(const BYTE* entries) {
  Pieces p;
#pragma GCC unroll 16
  for (int j = 0; j < 16; ++j)
    p.Piece[j] =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(entries) + j));
  return p;
}

// The magnitude of each distance d = |b - a|. Piece j is shuffled with d - 16j, saturated to a
// signed byte: a negative index reads 0, an index 0..15 the entry itself, and an index of 16 or
// more (d past the piece) some entry of the piece, all of whose magnitudes are at most d's, since
// the magnitudes trunc(level * d / 128) never fall as d grows. The largest of the sixteen reads
// is therefore d's own entry. Three instructions a piece: two bytes a cycle on Zen 3, twice the
// plain loop's one.
LUMARIS_AVX2 inline __m256i Magnitude(__m256i distance, const Pieces& p) {
  const __m256i sixteen = _mm256_set1_epi8(16);
  // d - 128, exact as a signed byte: piece 8's index; the others step from it by 16.
  const __m256i middle = _mm256_xor_si256(distance, _mm256_set1_epi8(static_cast<char>(0x80)));
  // The pieces above and below piece 8 in two chains of their own, so that they overlap.
  __m256i above = _mm256_shuffle_epi8(p.Piece[8], middle), below = _mm256_setzero_si256();
  __m256i up = middle, down = middle;
#pragma GCC unroll 8
  for (int j = 1; j < 8; ++j) {
    up = _mm256_subs_epi8(up, sixteen);
    down = _mm256_adds_epi8(down, sixteen);
    above = _mm256_max_epu8(above, _mm256_shuffle_epi8(p.Piece[8 + j], up));
    below = _mm256_max_epu8(below, _mm256_shuffle_epi8(p.Piece[8 - j], down));
  }
  down = _mm256_adds_epi8(down, sixteen);
  below = _mm256_max_epu8(below, _mm256_shuffle_epi8(p.Piece[0], down));
  return _mm256_max_epu8(above, below);
}

LUMARIS_AVX2 inline __m256i Blend32(__m256i a, __m256i b, const Pieces& p) {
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
LUMARIS_AVX2 inline void Step(const BYTE* a, const BYTE* b, BYTE* result, const Pieces& p) {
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
                           const BYTE* entries) {
  const Pieces p = LoadPieces(entries);
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) Step<Quad>(a + i, b + i, result + i, p);
  if (i < count) Step<Quad>(a + count - 32, b + count - 32, result + count - 32, p);
}

}  // namespace

LUMARIS_AVX2 void PackedRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                                const ByteRowTable& table) {
  if (count < 32) return BlendPackedRow(a, b, result, count, table.Signed);
  BlendRow<false>(a, b, result, count, table.Magnitudes->Entry);
}

LUMARIS_AVX2 void QuadRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                              const ByteRowTable& table) {
  if (pixels < 8) return BlendQuadRow(a, b, result, pixels, table.Signed);
  BlendRow<true>(a, b, result, 4 * pixels, table.Magnitudes->Entry);
}

}  // namespace blendrows
#endif
