#pragma once
// Row kernels of the common blits, given the first source and destination pixel and a count.
// Each chooser returns the best kernel for the processor it runs on (AVX2, SSSE3 or SSE2 where
// there is one, a plain loop elsewhere); callers choose once per blit. Asked for one kind of
// kernel, a chooser returns that one, or null where the conversion lacks it or the processor can't
// run it, so that every kernel can be checked on any machine.
//
// 5-6-5 and 5-5-5 keep each channel's top bits: truncation without dithering, as the platform's
// blits do; read back, each field's bits are repeated into the low bits of its byte. The fourth
// byte of a 32-bit pixel is written 0.
#include "WinTypes.h"

using FastRow = void (*)(const BYTE* source, BYTE* dest, int count);

// Avx128 is the AVX2 kernel's work on 128-bit vectors, for processors that split wider ones.
// Ssse3 and Sse2 are the kernels that need those SSE levels; a conversion has at most one of them.
enum class RowKernel { Best, Avx2, Avx128, Ssse3, Sse2, Plain };
// The kinds besides Best, for checking each kernel, and their names: "avx2", "avx128", "ssse3",
// "sse2", "plain" (and "best").
inline constexpr RowKernel EachRowKernel[] = {RowKernel::Avx2, RowKernel::Avx128, RowKernel::Ssse3,
                                              RowKernel::Sse2, RowKernel::Plain};
const char* RowKernelName(RowKernel which);

FastRow Bgr24ToBgrx32Row(RowKernel which = RowKernel::Best);
FastRow Bgr24To565Row(RowKernel which = RowKernel::Best);
FastRow Bgr24To555Row(RowKernel which = RowKernel::Best);
FastRow Bgrx32To565Row(RowKernel which = RowKernel::Best);
FastRow Bgrx32To555Row(RowKernel which = RowKernel::Best);
FastRow Bgrx32ToBgr24Row(RowKernel which = RowKernel::Best);
FastRow Rgb565ToBgrx32Row(RowKernel which = RowKernel::Best);
FastRow Rgb555ToBgrx32Row(RowKernel which = RowKernel::Best);
