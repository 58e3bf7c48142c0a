#pragma once
// The gdi layer (src/gdi): the GDI stand-in, which reads and writes pixels in every format the
// display layer describes: handles, bitmaps, device contexts, DIB bits and blits, on the pixel
// layouts and row routines of src/pixels. It may include src/pixels, src/display and src/records.
// It never includes ddraw, vcl or app, nor Qt or libjpeg. The test hooks that make calls fail live
// with the tests (tests/hooks), which link them in place of PixelCallEntries.cpp; the program holds
// none.
//
// The GDI and window functions the program and the other stand-ins call, over bitmaps and device
// contexts kept in handle tables. Results follow the platform: 0 (or CLR_INVALID) for failure, and
// an unknown or stale handle is a failure, never a crash.
#include "GdiRecords.h"
#include "PixelFormat.h"
#include "WindowSurface.h"

// --- Bitmaps --------------------------------------------------------------------------------
// A device-independent bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel, pixels zeroed. Palette
// entries (at most 256) are used for 8 bits or less. Returns nullptr for impossible sizes or when
// memory can't be had.
HBITMAP CreateBitmapStorage(int width, int height, int bitCount, const RGBQUAD* palette = nullptr,
                            int paletteCount = 0);
// An independent copy: size, bit count, palette and pixels.
HBITMAP CopyBitmapStorage(HBITMAP source);
// Deletes a bitmap; fails (FALSE) for an unknown handle or one selected into a device context.
BOOL DeleteObject(HBITMAP bitmap);

// Direct access to a bitmap's pixels, top-down rows Pitch bytes apart (24 bits: blue, green, red).
struct BitmapView {
  BYTE* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  int Pitch = 0;
  int BitCount = 0;
  const RGBQUAD* Palette = nullptr;
  int PaletteCount = 0;
};
bool GetBitmapView(HBITMAP bitmap, BitmapView* view);

// --- Device contexts ----------------------------------------------------------------------
// A memory device context; the reference context may be nullptr.
HDC CreateCompatibleDC(HDC reference);
// Selects a bitmap into a memory context; returns the previously selected one (nullptr if none,
// and nullptr on failure).
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
BOOL DeleteDC(HDC dc);
// The device context of a window's client area. Drawing into it writes the window surface and
// flushes the drawn rectangle.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// A device context that draws straight into surface memory (DirectDraw's GetDC). Delete it with
// DeleteDC before the memory goes away.
HDC CreateSurfaceDC(const SurfaceView& surface);

// --- Windows ------------------------------------------------------------------------------
HWND RegisterWindow(WindowSurface* surface);
void UnregisterWindow(HWND window);
WindowSurface* WindowSurfaceFromHandle(HWND window);

// --- The calls of the program ---------------------------------------------------------------
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL OffsetRect(RECT* rect, int dx, int dy);
// nullptr stands for the screen (the desktop window).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
