#pragma once
// The blend layer (src/blend): the fade table, the channel rule and the three pixel kernels
// (BlendDIB24, BlendSurface24, BlendSurface16), arithmetic on rows of bytes and nothing else. It
// may include the standard library and src/records (for the surface description the kernels take).
// It never includes a window, a device context, a DirectDraw object, Qt or libjpeg, so that it is
// tested, benchmarked and fuzzed alone.
//
// The fade table and the channel rule shared by every rendering method.
//
// Entry 255 + d holds level * d / 128 with the quotient truncated toward zero, for every
// difference d = -255..255 of two 8-bit values. A channel then blends as a + entry[255 + b - a]:
// one subtraction, one read and one addition, and the result always lies between a and b (it is
// rounded toward picture 1's value a), so it never needs clamping.
#include <cstdint>

inline constexpr std::int32_t BlendTableSize = 511;
// Index of difference 0; a difference d is looked up at BlendTableZero + d.
inline constexpr std::int32_t BlendTableZero = 255;
inline constexpr std::int32_t BlendLevelMax = 128;

// One table for the whole program. Zero before the first build, which is the table of level 0.
extern std::int32_t BlendTable[BlendTableSize];

// Refills all entries for level 0..128. Every frame calls it before it blends.
void BuildBlendTable(std::int32_t level);

// a is picture 1's channel value, b picture 2's, both 0..255.
inline std::int32_t BlendChannel(std::int32_t a, std::int32_t b) {
  return a + BlendTable[BlendTableZero + b - a];
}
