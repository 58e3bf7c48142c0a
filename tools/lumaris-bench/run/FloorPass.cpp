/*
 * Times one pass that averages two equally long byte buffers into a third; the object owns all
 * three from construction on, so repeated calls allocate nothing.
 */
#include "FloorPass.h"

#include <emmintrin.h>

#include <chrono>

namespace {

void AverageBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                  std::size_t count) {
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_avg_epu8(x, y));
  }
  // The last count % 16 bytes, rounded up as _mm_avg_epu8 does: 1 and 2 give 2. The sum is an int,
  // so 255 + 255 + 1 does not wrap.
  for (; i < count; ++i) out[i] = static_cast<std::uint8_t>((a[i] + b[i] + 1) / 2);
}

}  // namespace

// Filled, not only reserved: every page is touched before the first pass is timed.
FloorPass::FloorPass(std::size_t bytes) : First(bytes, 1), Second(bytes, 3), Result(bytes, 0) {}

double FloorPass::Time() {
  const auto start = std::chrono::steady_clock::now();
  AverageBytes(First.data(), Second.data(), Result.data(), Result.size());
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}
