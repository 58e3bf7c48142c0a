#pragma once
// The byte kernel of the "DDraw" method on displays of 24 or 32 bits per pixel.
#include "BlendKernel.h"
#include "DDrawRecords.h"

// Blends picture 1's locked memory `a` with picture 2's `b` into the blend surface's `result`.
// Width, height and bit count come from Desc1 alone; each buffer is walked with its own
// description's lPitch. The first three bytes of a pixel are blended in memory order; in a
// 32-bit pixel the fourth byte keeps what the blend surface held (the plain and VBMI kinds
// neither read nor write it, the AVX2 kind stores it back as it read it in the same step, AVX2
// having no byte-masked store), and bytes after a row's pixels are never touched. A bit count whose
// pixels are neither 3 nor 4 bytes wide touches nothing. The caller builds BlendTable first; the
// three buffers must not overlap. `kernel` is the kind that blends (BlendKernel.h); every kind
// gives the same bytes.
void BlendSurface24(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                    const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend,
                    BlendKernel kernel = BlendKernel::Best);
