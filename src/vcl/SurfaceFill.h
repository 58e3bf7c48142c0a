#pragma once
// Filling window surface memory with one colour, converted to the surface's pixel format.
#include "PixelFormat.h"
#include "WinTypes.h"

// The colour as the surface stores it: a palette index on an 8-bit display (the nearest entry of
// the system palette), otherwise the packed value.
DWORD SurfaceValueOf(const PixelFormat& format, COLORREF colour);
void FillSurface(const SurfaceView& surface, COLORREF colour);
