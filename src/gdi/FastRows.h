#pragma once
// Row kernels of the common blits, given the first source and destination pixel and a count.
// Each chooser returns the best kernel for the processor it runs on (SSSE3 where there is one, a
// plain loop elsewhere); callers choose once per blit.
//
// 5-6-5 and 5-5-5 keep each channel's top bits: truncation without dithering, as the platform's
// blits do; read back, each field's bits are repeated into the low bits of its byte. The fourth
// byte of a 32-bit pixel is written 0.
#include "WinTypes.h"

using FastRow = void (*)(const BYTE* source, BYTE* dest, int count);

FastRow Bgr24ToBgrx32Row();
FastRow Bgr24To565Row();
FastRow Bgr24To555Row();
FastRow Bgrx32To565Row();
FastRow Bgrx32To555Row();
FastRow Bgrx32ToBgr24Row();
FastRow Rgb565ToBgrx32Row();
FastRow Rgb555ToBgrx32Row();
