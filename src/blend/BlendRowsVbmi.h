#pragma once
// The byte rule 64 colour bytes a step with AVX-512 VBMI: the four 64-byte registers of
// magnitudes are looked up by two two-register byte permutes (the low seven bits of |b - a| pick
// one of 128 bytes), the eighth bit picks which of the two, and the sign of b - a decides whether
// the magnitude is added to a or taken from it.
//
// Masks are plain 64-bit integers, as the compiler's mask type is. Only the intrinsics are taken
// from the includer: the kernel's own file includes the compiler's, and a test compiles this same
// source against an emulation of them, so that its arithmetic is checked on processors without
// AVX-512. Define LUMARIS_VBMI_TARGET empty there.
#include <cstddef>
#include <cstdint>

#include "WinTypes.h"

#ifndef LUMARIS_VBMI_TARGET
#define LUMARIS_VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#endif

namespace blendvbmi {

struct Magnitudes64 {
  __m512i Low0, Low1, High0, High1;  // magnitudes 0..63, 64..127, 128..191, 192..255
};

LUMARIS_VBMI_TARGET inline Magnitudes64 LoadMagnitudes(const BYTE* entries) {
  return {_mm512_loadu_si512(entries), _mm512_loadu_si512(entries + 64),
          _mm512_loadu_si512(entries + 128), _mm512_loadu_si512(entries + 192)};
}

LUMARIS_VBMI_TARGET inline __m512i Blend64(__m512i a, __m512i b, const Magnitudes64& m) {
  const __m512i lower = _mm512_min_epu8(a, b);
  const __m512i distance = _mm512_sub_epi8(_mm512_max_epu8(a, b), lower);  // |b - a|
  const __m512i low = _mm512_permutex2var_epi8(m.Low0, distance, m.Low1);
  const __m512i high = _mm512_permutex2var_epi8(m.High0, distance, m.High1);
  const __m512i magnitude = _mm512_mask_blend_epi8(_mm512_movepi8_mask(distance), low, high);
  const std::uint64_t down = _mm512_cmplt_epu8_mask(b, a);
  return _mm512_mask_sub_epi8(_mm512_add_epi8(a, magnitude), down, a, magnitude);
}

// `count` bytes from the rows' starts; of each 64, only the bytes whose bit is set in `written`
// are stored (in a quad row, the fourth byte of each pixel is not). The last few go in one masked
// step, which reads and writes nothing past `count`.
LUMARIS_VBMI_TARGET inline void BlendRow(const BYTE* a, const BYTE* b, BYTE* result,
                                         std::size_t count, const BYTE* entries,
                                         std::uint64_t written) {
  const Magnitudes64 m = LoadMagnitudes(entries);
  std::size_t i = 0;
  for (; i + 64 <= count; i += 64) {
    const __m512i blended = Blend64(_mm512_loadu_si512(a + i), _mm512_loadu_si512(b + i), m);
    _mm512_mask_storeu_epi8(result + i, written, blended);
  }
  if (i < count) {
    const std::uint64_t rest = (std::uint64_t{1} << (count - i)) - 1;
    const __m512i blended =
        Blend64(_mm512_maskz_loadu_epi8(rest, a + i), _mm512_maskz_loadu_epi8(rest, b + i), m);
    _mm512_mask_storeu_epi8(result + i, rest & written, blended);
  }
}

inline constexpr std::uint64_t EveryByte = ~std::uint64_t{0};
inline constexpr std::uint64_t ColourBytes = 0x7777777777777777;  // bytes 0..2 of each pixel

}  // namespace blendvbmi
