#pragma once
// Exact kernels beside the program's table kernels, for --reference: the same arguments, the same
// walk of the buffers and the same bytes written, but the rule computed as arithmetic,
// a + trunc(level * (b - a) / 128), sixteen bytes or eight packed pixels at a time with SSE2.
// They show what the table design costs; the program itself keeps its table kernels.
#include <cstdint>

#include "DDrawRecords.h"

// BlendDIB24's buffers: height rows of 3 * width bytes, each row padded to a multiple of 4.
void ReferenceBlendDIB24(std::int32_t width, std::int32_t height, const BYTE* a, const BYTE* b,
                         BYTE* result, int level);
// BlendSurface24's: 24- or 32-bit surfaces by Desc1's size and bit count, each at its own pitch;
// the fourth byte of a 32-bit result pixel keeps its value.
void ReferenceBlendSurface24(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                             const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend, int level);
// BlendSurface16's for the two layouts it serves, 5-6-5 (red mask 0xF800) and 5-5-5 (any other);
// false, with nothing written, for masks that are neither.
bool ReferenceBlendSurface16(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                             const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend, int level);
// Any run of bytes, each blended alone: the row routine of the byte kernels.
void ReferenceBlendBytes(const BYTE* a, const BYTE* b, BYTE* result, std::int64_t count, int level);
