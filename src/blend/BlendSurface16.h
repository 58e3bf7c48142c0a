#pragma once
// The packed-pixel kernel of the "DDraw" method on displays of 15 or 16 bits per pixel.
//
// Each colour field is blended where it stands in the word: the field difference is divided by a
// power of two into table units and looked up in a copy of BlendTable pre-scaled to the field's
// bit position, then added to picture 1's field. Per field that is a mask, a subtraction, a shift,
// a table read and an addition; the three fields are joined with OR.
#include "BlendKernel.h"
#include "DDrawRecords.h"

// The arithmetic a call uses, chosen once per call from Desc1's masks.
enum class BlendPath16 {
  // Red 0xF800, green 0x07E0, blue 0x001F. Green differences are halved before they are scaled,
  // so green moves in steps of two units, as the original kernel did.
  Rgb565,
  // Red 0x7C00, green 0x03E0, blue 0x001F; bit 15 of the result is always 0.
  Rgb555,
  // Any other masks: each field takes its position and width from its own mask (the lowest
  // contiguous run of bits not already taken by blue, then green), gets the exact channel rule
  // (fields wider than 8 bits have their difference scaled into the table's range), and every bit
  // outside the fields is written 0. No table is ever read outside its 511 entries.
  Masks,
};

BlendPath16 ChooseBlendPath16(const DDPIXELFORMAT& format);

// Blends picture 1's locked memory `a` with picture 2's `b` into the blend surface's `result`.
// Width, height and masks come from Desc1 alone; each buffer is walked with its own
// description's lPitch. The bit count is not read. Width or height 0 touches nothing. The caller
// builds BlendTable first; the three buffers must not overlap. `kernel` is the kind that blends
// the two fixed layouts (BlendKernel.h): AVX2 rows sixteen pixels a step, which Vbmi runs too, or
// the plain loop; every kind gives the same words. Other masks always take the plain loop.
void BlendSurface16(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                    const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend,
                    BlendKernel kernel = BlendKernel::Best);
