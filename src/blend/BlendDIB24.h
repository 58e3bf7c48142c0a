#pragma once
// The byte kernel of the "DIBits" method: 24-bit DIB data with rows padded to whole 32-bit words.
#include <cstdint>

#include "BlendKernel.h"
#include "WinTypes.h"

// Blends picture 1's data `a` with picture 2's data `b` into `result`, all three `height` rows of
// `width` pixels in the DIB row layout of picture 1's width. The padding at the end of each row
// is neither read nor written. Width or height 0 or less touches nothing. The caller builds
// BlendTable first; the three blocks must not overlap. `kernel` is the kind that blends
// (BlendKernel.h); every kind gives the same bytes.
void BlendDIB24(std::int32_t width, std::int32_t height, const BYTE* a, const BYTE* b, BYTE* result,
                BlendKernel kernel = BlendKernel::Best);
