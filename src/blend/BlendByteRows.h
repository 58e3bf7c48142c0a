#pragma once
// Row routines of the byte-channel kernels: the byte rule a + table[b - a] over one row.
//
// `table` points at BlendTable + BlendTableZero, so a difference indexes it directly. The three
// buffers must not overlap each other or the table; __restrict tells the compiler so, which keeps
// a byte store from forcing every table entry and picture byte to be read again.
#include <cstddef>
#include <cstdint>

#include "WinTypes.h"

namespace blendrows {

inline BYTE BlendByte(std::int32_t a, std::int32_t b, const std::int32_t* __restrict table) {
  return static_cast<BYTE>(a + table[b - a]);
}

// `count` consecutive colour bytes, as in a 24-bit row.
inline void BlendPackedRow(const BYTE* __restrict a, const BYTE* __restrict b, BYTE* __restrict r,
                           std::size_t count, const std::int32_t* __restrict table) {
  std::size_t i = 0;
  // Eight independent chains per step: loads of the next bytes do not wait for earlier stores.
  for (; i + 8 <= count; i += 8) {
    const std::int32_t a0 = a[i], a1 = a[i + 1], a2 = a[i + 2], a3 = a[i + 3];
    const std::int32_t a4 = a[i + 4], a5 = a[i + 5], a6 = a[i + 6], a7 = a[i + 7];
    const std::int32_t b0 = b[i], b1 = b[i + 1], b2 = b[i + 2], b3 = b[i + 3];
    const std::int32_t b4 = b[i + 4], b5 = b[i + 5], b6 = b[i + 6], b7 = b[i + 7];
    r[i] = BlendByte(a0, b0, table);
    r[i + 1] = BlendByte(a1, b1, table);
    r[i + 2] = BlendByte(a2, b2, table);
    r[i + 3] = BlendByte(a3, b3, table);
    r[i + 4] = BlendByte(a4, b4, table);
    r[i + 5] = BlendByte(a5, b5, table);
    r[i + 6] = BlendByte(a6, b6, table);
    r[i + 7] = BlendByte(a7, b7, table);
  }
  for (; i < count; ++i) r[i] = BlendByte(a[i], b[i], table);
}

// `pixels` 4-byte pixels: the first three bytes of each are blended, the fourth is neither read
// in the pictures nor written in the result, so the blend surface keeps what it held there.
inline void BlendQuadRow(const BYTE* __restrict a, const BYTE* __restrict b, BYTE* __restrict r,
                         std::size_t pixels, const std::int32_t* __restrict table) {
  std::size_t x = 0;
  for (; x + 2 <= pixels; x += 2, a += 8, b += 8, r += 8) {
    const std::int32_t a0 = a[0], a1 = a[1], a2 = a[2], a4 = a[4], a5 = a[5], a6 = a[6];
    const std::int32_t b0 = b[0], b1 = b[1], b2 = b[2], b4 = b[4], b5 = b[5], b6 = b[6];
    r[0] = BlendByte(a0, b0, table);
    r[1] = BlendByte(a1, b1, table);
    r[2] = BlendByte(a2, b2, table);
    r[4] = BlendByte(a4, b4, table);
    r[5] = BlendByte(a5, b5, table);
    r[6] = BlendByte(a6, b6, table);
  }
  if (x < pixels) {
    r[0] = BlendByte(a[0], b[0], table);
    r[1] = BlendByte(a[1], b[1], table);
    r[2] = BlendByte(a[2], b[2], table);
  }
}

}  // namespace blendrows
