#pragma once
// Row routines of the byte-channel kernels: the byte rule a + table[b - a] over one row.
//
// `table` points at BlendTable + BlendTableZero, so a difference indexes it directly. The three
// buffers must not overlap each other or the table; __restrict tells the compiler so, which keeps
// a byte store from forcing every table entry and picture byte to be read again. Unrolled plain
// loops measured faster on these machines than hand-merged loads and stores of byte pairs.
#include <cstddef>
#include <cstdint>

#include "WinTypes.h"

namespace blendrows {

// Pointer-sized arithmetic: the difference indexes the table without a sign extension per byte.
inline BYTE BlendByte(std::ptrdiff_t a, std::ptrdiff_t b, const std::int32_t* __restrict table) {
  return static_cast<BYTE>(a + table[b - a]);
}

// `count` consecutive colour bytes, as in a 24-bit row.
inline void BlendPackedRow(const BYTE* __restrict a, const BYTE* __restrict b, BYTE* __restrict r,
                           std::size_t count, const std::int32_t* __restrict table) {
#pragma GCC unroll 8
  for (std::size_t i = 0; i < count; ++i) r[i] = BlendByte(a[i], b[i], table);
}

// `pixels` 4-byte pixels: the first three bytes of each are blended, the fourth is neither read
// in the pictures nor written in the result, so the blend surface keeps what it held there.
inline void BlendQuadRow(const BYTE* __restrict a, const BYTE* __restrict b, BYTE* __restrict r,
                         std::size_t pixels, const std::int32_t* __restrict table) {
#pragma GCC unroll 4
  for (std::size_t x = 0; x < pixels; ++x, a += 4, b += 4, r += 4) {
    const std::ptrdiff_t a0 = a[0], a1 = a[1], a2 = a[2];
    const std::ptrdiff_t b0 = b[0], b1 = b[1], b2 = b[2];
    r[0] = BlendByte(a0, b0, table);
    r[1] = BlendByte(a1, b1, table);
    r[2] = BlendByte(a2, b2, table);
  }
}

}  // namespace blendrows
