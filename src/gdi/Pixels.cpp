// GetPixel and SetPixel: one pixel of whatever a device context draws into. The Pixel renderer
// calls these three times per pixel, so the path is a table look-up and one read or write.
#include "GdiObjects.h"

namespace {

bool Reach(HDC dc, int x, int y, DcTarget* target) {
  DeviceContext* context = DcTable().Find(dc);
  if (!context || !ResolveTarget(*context, target, true)) return false;
  return x >= 0 && y >= 0 && x < target->Plane.Width && y < target->Plane.Height;
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
  DcTarget target;
  if (!Reach(dc, x, y, &target)) return CLR_INVALID;
  return ColorRefOfRgb(ReadPixel(target.Plane, *target.Codec, x, y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DcTarget target;
  if (!Reach(dc, x, y, &target)) return CLR_INVALID;
  // The top byte selects palette-relative colours on the platform; plain colours are meant here.
  const DWORD stored =
      WritePixel(target.Plane, *target.Codec, target.Nearest, x, y, RgbOfColorRef(color));
  if (target.FlushTo) target.FlushTo->Flush(RECT{x, y, x + 1, y + 1});
  return ColorRefOfRgb(stored);
}
