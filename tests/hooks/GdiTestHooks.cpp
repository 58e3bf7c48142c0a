// The failures asked for, and the test programs' entry points of the per-frame GDI calls, which
// stand in for the program's (src/gdi/PixelCallEntries.cpp) at link time.
#include "GdiTestHooks.h"

#include <array>

#include "Gdi.h"
#include "PixelCalls.h"

namespace {

std::array<int, 4>& Pending() {
  static std::array<int, 4> pending{};
  return pending;
}

// True (and one pending failure used up) when the call is to fail now.
bool ConsumeGdiFault(GdiCall call) {
  int& pending = Pending()[static_cast<int>(call)];
  if (pending == 0) return false;
  --pending;
  return true;
}

}  // namespace

void FailGdiCall(GdiCall call, int times) {
  Pending()[static_cast<int>(call)] = times > 0 ? times : 0;
}

void ClearGdiFaults() {
  Pending().fill(0);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage) {
  if (ConsumeGdiFault(bits ? GdiCall::GetDIBitsData : GdiCall::GetDIBitsHeader)) return 0;
  return ReadDIBits(dc, bitmap, startScan, scanLines, bits, info, usage);
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  if (ConsumeGdiFault(GdiCall::SetDIBits)) return 0;
  return WriteDIBits(dc, bitmap, startScan, scanLines, bits, info, usage);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  if (ConsumeGdiFault(GdiCall::BitBlt)) return 0;
  return CopyBits(dest, x, y, width, height, source, sourceX, sourceY, rop);
}
