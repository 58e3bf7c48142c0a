#include "TenBitPixels.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

std::optional<int> ShiftOfTenBits(std::uint32_t mask) {
  if (mask == 0) return std::nullopt;
  const int shift = std::countr_zero(mask);
  if (mask >> shift != 0x3FF) return std::nullopt;
  return shift;
}

std::uint32_t Widened(std::uint32_t channel) {
  return channel << 2 | channel >> 6;
}

std::uint32_t WidenPixel(std::uint32_t pixel, const TenBitLayout& layout) {
  return Widened((pixel >> 16) & 0xFF) << layout.RedShift |
         Widened((pixel >> 8) & 0xFF) << layout.GreenShift |
         Widened(pixel & 0xFF) << layout.BlueShift | layout.Padding;
}

// Red on top, the X server's and Qt's RGB30: the channels are spread to 10 bits apart in place and
// all three widened at once, four pixels at a time in SSE2 (part of every x86-64 processor). The
// plain loop took 2.4 ns a pixel, more than the blend itself.
int WidenRedOnTop(const std::uint8_t* source, std::uint8_t* dest, int count,
                  std::uint32_t padding) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i red = _mm_set1_epi32(0xFF0000);
  const __m128i green = _mm_set1_epi32(0xFF00);
  const __m128i blue = _mm_set1_epi32(0xFF);
  const __m128i lowBits = _mm_set1_epi32(0x00300C03);  // each channel's top two bits, repeated
  const __m128i pad = _mm_set1_epi32(static_cast<int>(padding));
  for (; i + 4 <= count; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * i));
    const __m128i spread = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, red), 4),
                                                     _mm_slli_epi32(_mm_and_si128(p, green), 2)),
                                        _mm_and_si128(p, blue));
    const __m128i wide = _mm_or_si128(
        _mm_or_si128(_mm_slli_epi32(spread, 2), _mm_and_si128(_mm_srli_epi32(spread, 6), lowBits)),
        pad);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 4 * i), wide);
  }
#endif
  return i;
}

#if defined(__x86_64__)
// The same eight pixels at a time, where the processor has AVX2: half the time again.
__attribute__((target("avx2"))) int WidenRedOnTopAvx2(const std::uint8_t* source,
                                                      std::uint8_t* dest, int count,
                                                      std::uint32_t padding) {
  const __m256i red = _mm256_set1_epi32(0xFF0000);
  const __m256i green = _mm256_set1_epi32(0xFF00);
  const __m256i blue = _mm256_set1_epi32(0xFF);
  const __m256i lowBits = _mm256_set1_epi32(0x00300C03);
  const __m256i pad = _mm256_set1_epi32(static_cast<int>(padding));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 4 * i));
    const __m256i spread =
        _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(p, red), 4),
                                        _mm256_slli_epi32(_mm256_and_si256(p, green), 2)),
                        _mm256_and_si256(p, blue));
    const __m256i wide =
        _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(spread, 2),
                                        _mm256_and_si256(_mm256_srli_epi32(spread, 6), lowBits)),
                        pad);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + 4 * i), wide);
  }
  // Four more at a time before the plain loop takes the last few.
  return i + WidenRedOnTop(source + 4 * i, dest + 4 * i, count - i, padding);
}

// Sixteen pixels where the processor has AVX-512, each masked and-or pair fused into one
// ternary-logic instruction. The AVX2 loop took three times as long as a memcpy of its bytes, all
// of it arithmetic.
__attribute__((target("avx512f"))) inline __m512i WidenSixteen(__m512i p, __m512i pad) {
  constexpr int AndOr = 0xEA;  // (a & b) | c
  // The zero-masking shifts over all lanes are the plain ones; GCC 12 warns about the plain ones'
  // undefined merge operand.
  constexpr __mmask16 All = 0xFFFF;
  // Each channel's place at the top of its 10 bits: red moves up by 6, green by 4, blue by 2.
  const __m512i red = _mm512_set1_epi32(0xFF << 22);
  const __m512i green = _mm512_set1_epi32(0xFF << 12);
  const __m512i blue = _mm512_set1_epi32(0xFF << 2);
  const __m512i top = _mm512_ternarylogic_epi32(
      _mm512_maskz_slli_epi32(All, p, 6), red,
      _mm512_ternarylogic_epi32(_mm512_maskz_slli_epi32(All, p, 4), green,
                                _mm512_and_si512(_mm512_maskz_slli_epi32(All, p, 2), blue), AndOr),
      AndOr);
  // Each channel's two top bits repeated below it.
  const __m512i lowBits = _mm512_set1_epi32(0x00300C03);
  return _mm512_or_si512(
      _mm512_ternarylogic_epi32(_mm512_maskz_srli_epi32(All, top, 8), lowBits, top, AndOr), pad);
}

// The row's last pixels go in one masked step.
__attribute__((target("avx512f"))) int WidenRedOnTopAvx512(const std::uint8_t* source,
                                                           std::uint8_t* dest, int count,
                                                           std::uint32_t padding) {
  const __m512i pad = _mm512_set1_epi32(static_cast<int>(padding));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m512i p = _mm512_loadu_si512(source + 4 * i);
    _mm512_storeu_si512(dest + 4 * i, WidenSixteen(p, pad));
  }
  if (i < count) {
    const auto rest = static_cast<__mmask16>((1u << (count - i)) - 1);
    const __m512i p = _mm512_maskz_loadu_epi32(rest, source + 4 * i);
    _mm512_mask_storeu_epi32(dest + 4 * i, rest, WidenSixteen(p, pad));
  }
  return count;
}

const bool HasAvx2 = __builtin_cpu_supports("avx2");
const bool HasAvx512 = __builtin_cpu_supports("avx512f");
#endif

// The vector kernels cover red on top, the one layout that X servers and Qt use; any other goes
// through the plain loop.
int WidenRedOnTopWith(WidenKernel kernel, const std::uint8_t* source, std::uint8_t* dest, int count,
                      std::uint32_t padding) {
  switch (kernel) {
#if defined(__x86_64__)
    case WidenKernel::Avx512:
      return WidenRedOnTopAvx512(source, dest, count, padding);
    case WidenKernel::Avx2:
      return WidenRedOnTopAvx2(source, dest, count, padding);
#endif
    case WidenKernel::Sse2:
      return WidenRedOnTop(source, dest, count, padding);
    default:
      return 0;
  }
}

WidenKernel BestKernel() {
#if defined(__x86_64__)
  if (HasAvx512) return WidenKernel::Avx512;
  if (HasAvx2) return WidenKernel::Avx2;
#endif
  return WidenKernel::Sse2;
}

void WidenRow(const std::uint8_t* source, std::uint8_t* dest, int count, const TenBitLayout& layout,
              WidenKernel kernel) {
  int i = 0;
  if (layout.RedShift == 20 && layout.GreenShift == 10 && layout.BlueShift == 0)
    i = WidenRedOnTopWith(kernel, source, dest, count, layout.Padding);
  for (; i < count; ++i) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source + 4 * i, 4);
    const std::uint32_t wide = WidenPixel(pixel, layout);
    std::memcpy(dest + 4 * i, &wide, 4);
  }
}

}  // namespace

std::optional<TenBitLayout> TenBitLayoutOf(std::uint32_t red, std::uint32_t green,
                                           std::uint32_t blue) {
  const auto r = ShiftOfTenBits(red), g = ShiftOfTenBits(green), b = ShiftOfTenBits(blue);
  if (!r || !g || !b || (red & green) != 0 || (red & blue) != 0 || (green & blue) != 0)
    return std::nullopt;
  return TenBitLayout{*r, *g, *b, 0};
}

bool CanWidenWith(WidenKernel kernel) {
  switch (kernel) {
#if defined(__x86_64__)
    case WidenKernel::Avx512:
      return HasAvx512;
    case WidenKernel::Avx2:
      return HasAvx2;
#else
    case WidenKernel::Avx512:
    case WidenKernel::Avx2:
      return false;
#endif
    case WidenKernel::Sse2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    default:
      return true;
  }
}

const char* WidenKernelName(WidenKernel kernel) {
  switch (kernel) {
    case WidenKernel::Avx512:
      return "avx512";
    case WidenKernel::Avx2:
      return "avx2";
    case WidenKernel::Sse2:
      return "sse2";
    case WidenKernel::Plain:
      return "plain";
    default:
      return "best";
  }
}

bool WidenRect(const SurfaceView& source, int x, int y, int columns, int rows,
               const TenBitLayout& layout, std::uint8_t* dest, std::ptrdiff_t destPitch,
               WidenKernel kernel) {
  if (!(source.Format == PixelFormat::Rgb32()) || x < 0 || y < 0 || columns < 0 || rows < 0 ||
      x + columns > source.Width || y + rows > source.Height || !CanWidenWith(kernel))
    return false;
  if (kernel == WidenKernel::Best) kernel = BestKernel();
  for (int row = 0; row < rows; ++row) {
    WidenRow(source.Bits + static_cast<std::ptrdiff_t>(y + row) * source.Pitch + 4 * x,
             dest + row * destPitch, columns, layout, kernel);
  }
  return true;
}
