#include "FastRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMARIS_X86 1
#endif

namespace {

// --- Plain loops --------------------------------------------------------------------------

inline DWORD Load24(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16);
}

inline DWORD Load32(const BYTE* p) {
  DWORD value;
  std::memcpy(&value, p, 4);
  return value;
}

inline void Store16(BYTE* p, DWORD value) {
  p[0] = static_cast<BYTE>(value);
  p[1] = static_cast<BYTE>(value >> 8);
}

// From 0x00RRGGBB.
inline DWORD To565(DWORD p) {
  return ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F);
}
inline DWORD To555(DWORD p) {
  return ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F);
}

void PlainBgr24ToBgrx32(const BYTE* __restrict source, BYTE* __restrict dest, int count) {
  int i = 0;
  // Four pixels from three words.
  for (; i + 4 <= count; i += 4) {
    const DWORD w0 = Load32(source + 3 * i);
    const DWORD w1 = Load32(source + 3 * i + 4);
    const DWORD w2 = Load32(source + 3 * i + 8);
    const DWORD p[4] = {w0 & 0xFFFFFF, (w0 >> 24) | ((w1 & 0xFFFF) << 8),
                        (w1 >> 16) | ((w2 & 0xFF) << 16), w2 >> 8};
    std::memcpy(dest + 4 * i, p, 16);
  }
  for (; i < count; ++i) {
    const DWORD p = Load24(source + 3 * i);
    std::memcpy(dest + 4 * i, &p, 4);
  }
}

void PlainBgrx32ToBgr24(const BYTE* __restrict source, BYTE* __restrict dest, int count) {
  for (int i = 0; i < count; ++i) std::memcpy(dest + 3 * i, source + 4 * i, 3);
}

template <int PixelBytes, DWORD (*Pack)(DWORD)>
void PlainTo16(const BYTE* __restrict source, BYTE* __restrict dest, int count) {
  for (int i = 0; i < count; ++i) {
    const BYTE* p = source + PixelBytes * i;
    Store16(dest + 2 * i, Pack(PixelBytes == 4 ? Load32(p) : Load24(p)));
  }
}

// Each field's top bits repeated into the bits below, as the colour codec expands them.
template <bool Green6>
void Plain16ToBgrx32(const BYTE* __restrict source, BYTE* __restrict dest, int count) {
  for (int i = 0; i < count; ++i) {
    const DWORD p =
        static_cast<DWORD>(source[2 * i]) | (static_cast<DWORD>(source[2 * i + 1]) << 8);
    const DWORD b = p & 0x1F;
    const DWORD g = Green6 ? (p >> 5) & 0x3F : (p >> 5) & 0x1F;
    const DWORD r = Green6 ? p >> 11 : (p >> 10) & 0x1F;
    const DWORD g8 = Green6 ? (g << 2) | (g >> 4) : (g << 3) | (g >> 2);
    const DWORD value = ((b << 3) | (b >> 2)) | (g8 << 8) | (((r << 3) | (r >> 2)) << 16);
    std::memcpy(dest + 4 * i, &value, 4);
  }
}

#if LUMARIS_X86

// --- SSE2: eight 16-bit pixels a step into 32-bit ones --------------------------------------

// Each field is masked in place and widened by one unsigned high multiply: a field of n bits
// shifted up by k, times 2^(16-k) * (2^n + 1) / 2^(2n-8), leaves in the high half exactly the
// field's bits followed by its top bits, (f << (8-n)) | (f >> (2n-8)). Shifts run on one port of
// some processors and multiplies on another; with nine shifts for eight pixels this was limited
// by that one port, at twice the time.
template <bool Green6>
void Sse2From16ToBgrx32(const BYTE* source, BYTE* dest, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 2 * i));
    // Blue shifted up to the top bits, which also drops the other fields.
    const __m128i b = _mm_mulhi_epu16(_mm_slli_epi16(p, 11), _mm_set1_epi16(264));
    const __m128i g =
        Green6 ? _mm_mulhi_epu16(_mm_and_si128(p, _mm_set1_epi16(0x07E0)), _mm_set1_epi16(8320))
               : _mm_mulhi_epu16(_mm_and_si128(p, _mm_set1_epi16(0x03E0)), _mm_set1_epi16(16896));
    const __m128i r =
        Green6 ? _mm_mulhi_epu16(_mm_and_si128(p, _mm_set1_epi16(-0x800)), _mm_set1_epi16(264))
               : _mm_mulhi_epu16(_mm_and_si128(p, _mm_set1_epi16(0x7C00)), _mm_set1_epi16(528));
    // Blue and green in the low half of each pixel, red alone in the high half.
    const __m128i blueGreen = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 4 * i), _mm_unpacklo_epi16(blueGreen, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 4 * i + 16),
                     _mm_unpackhi_epi16(blueGreen, r));
  }
  Plain16ToBgrx32<Green6>(source + 2 * i, dest + 4 * i, count - i);
}

// --- SSSE3 --------------------------------------------------------------------------------

// Spreads four 3-byte pixels of a 16-byte load (the first 12 bytes) into four words.
__attribute__((target("ssse3"))) inline __m128i Spread24(const BYTE* p) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), order);
}

template <bool Green6>
__attribute__((target("ssse3"))) inline __m128i Pack16(__m128i p) {
  const __m128i r = Green6 ? _mm_and_si128(_mm_srli_epi32(p, 8), _mm_set1_epi32(0xF800))
                           : _mm_and_si128(_mm_srli_epi32(p, 9), _mm_set1_epi32(0x7C00));
  const __m128i g = Green6 ? _mm_and_si128(_mm_srli_epi32(p, 5), _mm_set1_epi32(0x07E0))
                           : _mm_and_si128(_mm_srli_epi32(p, 6), _mm_set1_epi32(0x03E0));
  const __m128i b = _mm_and_si128(_mm_srli_epi32(p, 3), _mm_set1_epi32(0x001F));
  // Sign-extend the 16-bit values so that the saturating pack keeps their bits.
  const __m128i v = _mm_or_si128(_mm_or_si128(r, g), b);
  return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
}

__attribute__((target("ssse3"))) void Ssse3Bgr24ToBgrx32(const BYTE* source, BYTE* dest,
                                                         int count) {
  int i = 0;
  // A 16-byte load at pixel i reads up to pixel i + 5; stop while that stays in the row.
  for (; i + 6 <= count; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 4 * i), Spread24(source + 3 * i));
  PlainBgr24ToBgrx32(source + 3 * i, dest + 4 * i, count - i);
}

// Eight 3-byte pixels (24 bytes, read as bytes 0-15 and 8-23) into 16-bit lanes: one vector
// holds blue in the low byte and green in the high byte of each lane, the other red in the high
// byte. Blue and green meet in one multiply-add, their dropped bits masked first, so that no bit
// carries into the other: (b & 0xF8) + (g & 0xFC) * 64 is the pixel's low eleven bits shifted up
// by three (for 5-5-5, (g & 0xF8) * 32 and ten bits).
template <bool Green6>
__attribute__((target("ssse3"))) inline __m128i Eight24To16(const BYTE* p) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  const __m128i blueGreen = _mm_or_si128(
      _mm_shuffle_epi8(a, _mm_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, 12, 13, -1, -1, -1, -1, -1, -1)),
      _mm_shuffle_epi8(
          b, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7, 8, 10, 11, 13, 14)));
  const __m128i red = _mm_or_si128(
      _mm_shuffle_epi8(a,
                       _mm_setr_epi8(-1, 2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1)),
      _mm_shuffle_epi8(
          b, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9, -1, 12, -1, 15)));
  const __m128i kept = _mm_set1_epi16(Green6 ? static_cast<short>(0xFCF8) : 0xF8F8);
  const __m128i weights = _mm_set1_epi16(Green6 ? 0x4001 : 0x2001);
  const __m128i low = _mm_srli_epi16(_mm_maddubs_epi16(_mm_and_si128(blueGreen, kept), weights), 3);
  const __m128i high = Green6 ? _mm_and_si128(red, _mm_set1_epi16(-0x800))
                              : _mm_and_si128(_mm_srli_epi16(red, 1), _mm_set1_epi16(0x7C00));
  return _mm_or_si128(low, high);
}

// Two groups of eight a step: one a step leaves the loop's own instructions a large share. Always
// inlined, so that each caller's encoding applies.
template <bool Green6>
__attribute__((target("ssse3"), always_inline)) inline void Bgr24To16Steps(const BYTE* source,
                                                                           BYTE* dest, int count) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const BYTE* p = source + 3 * i;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * i), Eight24To16<Green6>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * i + 16), Eight24To16<Green6>(p + 24));
  }
  PlainTo16<3, Green6 ? To565 : To555>(source + 3 * i, dest + 2 * i, count - i);
}

template <bool Green6>
__attribute__((target("ssse3"))) void Ssse3Bgr24To16(const BYTE* source, BYTE* dest, int count) {
  Bgr24To16Steps<Green6>(source, dest, count);
}

// The same steps in the AVX encoding, for processors that split every 256-bit operation in two:
// there they run about an eighth faster than the AVX2 kernel below, whose lane inserts cost more
// than they save, and than the SSSE3 forms, which copy the masks before every use.
template <bool Green6>
__attribute__((target("avx"))) void Avx128Bgr24To16(const BYTE* source, BYTE* dest, int count) {
  Bgr24To16Steps<Green6>(source, dest, count);
}

template <bool Green6>
__attribute__((target("ssse3"))) void Ssse3Bgrx32To16(const BYTE* source, BYTE* dest, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i low =
        Pack16<Green6>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * i)));
    const __m128i high =
        Pack16<Green6>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * i + 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 2 * i), _mm_packs_epi32(low, high));
  }
  PlainTo16<4, Green6 ? To565 : To555>(source + 4 * i, dest + 2 * i, count - i);
}

__attribute__((target("ssse3"))) void Ssse3Bgrx32ToBgr24(const BYTE* source, BYTE* dest,
                                                         int count) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int i = 0;
  // Each 16-byte store writes 12 pixel bytes and 4 more that the next store overwrites; stop
  // while those stay in the row.
  for (; i + 6 <= count; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 3 * i), _mm_shuffle_epi8(p, order));
  }
  PlainBgrx32ToBgr24(source + 4 * i, dest + 3 * i, count - i);
}

// --- AVX2: sixteen pixels a step for the 16-bit kernels -------------------------------------

template <bool Green6>
__attribute__((target("avx2"))) inline __m256i Pack16x8(__m256i p) {
  const __m256i r = Green6 ? _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0xF800))
                           : _mm256_and_si256(_mm256_srli_epi32(p, 9), _mm256_set1_epi32(0x7C00));
  const __m256i g = Green6 ? _mm256_and_si256(_mm256_srli_epi32(p, 5), _mm256_set1_epi32(0x07E0))
                           : _mm256_and_si256(_mm256_srli_epi32(p, 6), _mm256_set1_epi32(0x03E0));
  const __m256i b = _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x001F));
  return _mm256_or_si256(_mm256_or_si256(r, g), b);
}

// Packs two sets of eight values into sixteen in pixel order (the pack works within lanes).
__attribute__((target("avx2"))) inline void Store16x16(BYTE* dest, __m256i low, __m256i high) {
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), 0xD8);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), packed);
}

// The steps of Eight24To16 on sixteen pixels a step, eight in each 128-bit lane.
template <bool Green6>
__attribute__((target("avx2"))) void Avx2Bgr24To16(const BYTE* source, BYTE* dest, int count) {
  const __m256i blueGreenLow = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, 12, 13, -1, -1, -1, -1, -1, -1));
  const __m256i blueGreenHigh = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7, 8, 10, 11, 13, 14));
  const __m256i redLow = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(-1, 2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1));
  const __m256i redHigh = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9, -1, 12, -1, 15));
  // Per lane: the bits of blue and green that the format keeps, and their weights.
  const __m256i kept = _mm256_set1_epi16(Green6 ? static_cast<short>(0xFCF8) : 0xF8F8);
  const __m256i weights = _mm256_set1_epi16(Green6 ? 0x4001 : 0x2001);
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const BYTE* p = source + 3 * i;
    const __m256i a = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 24)), 1);
    const __m256i b = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)), 1);
    const __m256i blueGreen = _mm256_or_si256(_mm256_shuffle_epi8(a, blueGreenLow),
                                              _mm256_shuffle_epi8(b, blueGreenHigh));
    const __m256i red =
        _mm256_or_si256(_mm256_shuffle_epi8(a, redLow), _mm256_shuffle_epi8(b, redHigh));
    const __m256i low =
        _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_and_si256(blueGreen, kept), weights), 3);
    const __m256i high =
        Green6 ? _mm256_and_si256(red, _mm256_set1_epi16(-0x800))
               : _mm256_and_si256(_mm256_srli_epi16(red, 1), _mm256_set1_epi16(0x7C00));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + 2 * i), _mm256_or_si256(low, high));
  }
  // The rest in plain code: legacy SSE code right after AVX code costs a state switch.
  PlainTo16<3, Green6 ? To565 : To555>(source + 3 * i, dest + 2 * i, count - i);
}

template <bool Green6>
__attribute__((target("avx2"))) void Avx2Bgrx32To16(const BYTE* source, BYTE* dest, int count) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const auto* in = reinterpret_cast<const __m256i*>(source + 4 * i);
    Store16x16(dest + 2 * i, Pack16x8<Green6>(_mm256_loadu_si256(in)),
               Pack16x8<Green6>(_mm256_loadu_si256(in + 1)));
  }
  PlainTo16<4, Green6 ? To565 : To555>(source + 4 * i, dest + 2 * i, count - i);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasAvx() {
  static const bool has = __builtin_cpu_supports("avx");
  return has;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

bool HasSse2() {
  static const bool has = __builtin_cpu_supports("sse2");
  return has;
}

// The first Zen cores execute each 256-bit operation as two 128-bit halves.
bool SplitsWideVectors() {
  static const bool splits = __builtin_cpu_is("znver1");
  return splits;
}
#endif

// A conversion's kernels; those it lacks are null.
struct RowKernels {
  FastRow Avx2;
  FastRow Avx128;
  FastRow Ssse3;
  FastRow Sse2;
  FastRow Plain;
};

FastRow Choose(const RowKernels& k, RowKernel which) {
#if LUMARIS_X86
  switch (which) {
    case RowKernel::Avx2:
      return HasAvx2() ? k.Avx2 : nullptr;
    case RowKernel::Avx128:
      return HasAvx() ? k.Avx128 : nullptr;
    case RowKernel::Ssse3:
      return HasSsse3() ? k.Ssse3 : nullptr;
    case RowKernel::Sse2:
      return HasSse2() ? k.Sse2 : nullptr;
    case RowKernel::Plain:
      return k.Plain;
    case RowKernel::Best:
      break;
  }
  if (k.Avx128 && HasAvx() && SplitsWideVectors()) return k.Avx128;
  if (k.Avx2 && HasAvx2()) return k.Avx2;
  if (k.Ssse3 && HasSsse3()) return k.Ssse3;
  if (k.Sse2 && HasSse2()) return k.Sse2;
  return k.Plain;
#else
  return which == RowKernel::Best || which == RowKernel::Plain ? k.Plain : nullptr;
#endif
}

}  // namespace

const char* RowKernelName(RowKernel which) {
  switch (which) {
    case RowKernel::Avx2:
      return "avx2";
    case RowKernel::Avx128:
      return "avx128";
    case RowKernel::Ssse3:
      return "ssse3";
    case RowKernel::Sse2:
      return "sse2";
    case RowKernel::Plain:
      return "plain";
    case RowKernel::Best:
      break;
  }
  return "best";
}

// Elsewhere than on x86 only the plain loops exist.
#if LUMARIS_X86
#define KERNELS(avx2, avx128, ssse3, sse2, plain) \
  RowKernels {                                    \
    avx2, avx128, ssse3, sse2, plain              \
  }
#else
#define KERNELS(avx2, avx128, ssse3, sse2, plain) \
  RowKernels {                                    \
    nullptr, nullptr, nullptr, nullptr, plain     \
  }
#endif

FastRow Bgr24ToBgrx32Row(RowKernel which) {
  return Choose(KERNELS(nullptr, nullptr, Ssse3Bgr24ToBgrx32, nullptr, PlainBgr24ToBgrx32), which);
}
FastRow Bgr24To565Row(RowKernel which) {
  return Choose(KERNELS(Avx2Bgr24To16<true>, Avx128Bgr24To16<true>, Ssse3Bgr24To16<true>, nullptr,
                        (PlainTo16<3, To565>)),
                which);
}
FastRow Bgr24To555Row(RowKernel which) {
  return Choose(KERNELS(Avx2Bgr24To16<false>, Avx128Bgr24To16<false>, Ssse3Bgr24To16<false>,
                        nullptr, (PlainTo16<3, To555>)),
                which);
}
FastRow Bgrx32To565Row(RowKernel which) {
  return Choose(
      KERNELS(Avx2Bgrx32To16<true>, nullptr, Ssse3Bgrx32To16<true>, nullptr, (PlainTo16<4, To565>)),
      which);
}
FastRow Bgrx32To555Row(RowKernel which) {
  return Choose(KERNELS(Avx2Bgrx32To16<false>, nullptr, Ssse3Bgrx32To16<false>, nullptr,
                        (PlainTo16<4, To555>)),
                which);
}
FastRow Rgb565ToBgrx32Row(RowKernel which) {
  return Choose(KERNELS(nullptr, nullptr, nullptr, Sse2From16ToBgrx32<true>, Plain16ToBgrx32<true>),
                which);
}
FastRow Rgb555ToBgrx32Row(RowKernel which) {
  return Choose(
      KERNELS(nullptr, nullptr, nullptr, Sse2From16ToBgrx32<false>, Plain16ToBgrx32<false>), which);
}
FastRow Bgrx32ToBgr24Row(RowKernel which) {
  return Choose(KERNELS(nullptr, nullptr, Ssse3Bgrx32ToBgr24, nullptr, PlainBgrx32ToBgr24), which);
}

#undef KERNELS
