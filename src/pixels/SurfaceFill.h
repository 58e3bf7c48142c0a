#pragma once
// Filling window surface memory with one colour, converted to the surface's pixel format by the
// pixel codecs, as an erase of a window's background does.
#include "GdiRecords.h"
#include "PixelFormat.h"

// The face colour of buttons and dialogs, with which a form's background is erased.
constexpr COLORREF ButtonFace = RGB(0xF0, 0xF0, 0xF0);

// The colour as the surface stores it: a palette index on an 8-bit display (the nearest entry of
// the system palette), otherwise the packed value; 0 for a format without a pixel layout.
DWORD SurfaceValueOf(const PixelFormat& format, COLORREF colour);
void FillSurface(const SurfaceView& surface, COLORREF colour);
