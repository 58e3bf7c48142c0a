/*
 * Both loops go byte by byte, and result must not overlap a or b, as __restrict promises the
 * compiler.
 */
#include "NativeLoops.h"

void FloorPass(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
               std::uint8_t* __restrict result, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) result[i] = static_cast<std::uint8_t>(a[i] ^ b[i]);
}

void PlainRuleLoop(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                   std::uint8_t* __restrict result, std::size_t bytes, int level) {
  for (std::size_t i = 0; i < bytes; ++i) {
    const int d = b[i] - a[i];
    // Division truncates toward zero: 10 and 7 at level 64 give 10 + -192 / 128 = 9.
    result[i] = static_cast<std::uint8_t>(a[i] + level * d / 128);
  }
}
