#pragma once
// The work of GetDIBits, SetDIBits and BitBlt, the GDI calls a renderer makes every frame.
//
// Their entry points are a seam chosen at link time: the program links PixelCallEntries.cpp,
// which hands each call straight to its work, and the tests link entry points of their own that
// can fail a call first (tests/hooks). So the program's frames carry no test check.
#include "GdiRecords.h"

int ReadDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
               UINT usage);
int WriteDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
                const BITMAPINFO* info, UINT usage);
BOOL CopyBits(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
              DWORD rop);
