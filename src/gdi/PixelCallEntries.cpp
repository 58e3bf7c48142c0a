// The program's entry points of the per-frame GDI calls: each is its work and nothing else. This
// file holds these three alone, so a test program that defines them itself never links it.
#include "Gdi.h"
#include "PixelCalls.h"

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage) {
  return ReadDIBits(dc, bitmap, startScan, scanLines, bits, info, usage);
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  return WriteDIBits(dc, bitmap, startScan, scanLines, bits, info, usage);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  return CopyBits(dest, x, y, width, height, source, sourceX, sourceY, rop);
}
