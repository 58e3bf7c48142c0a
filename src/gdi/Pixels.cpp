// GetPixel and SetPixel: one pixel of whatever a device context draws into. The Pixel renderer
// calls these three times per pixel on bitmaps' memory contexts, so that path goes from the
// handle to the bitmap's row directly; window and surface contexts resolve their target first.
#include "GdiObjects.h"

namespace {

bool Inside(int x, int y, int width, int height) {
  return x >= 0 && y >= 0 && x < width && y < height;
}

BYTE* RowOf(Bitmap& bitmap, int y) {
  return bitmap.Pixels.data() + static_cast<std::ptrdiff_t>(bitmap.Pitch) * y;
}

bool Reach(DeviceContext& context, int x, int y, DcTarget* target) {
  if (!ResolveTarget(context, target, true)) return false;
  return Inside(x, y, target->Plane.Width, target->Plane.Height);
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* context = DcTable().Find(dc);
  if (!context) return CLR_INVALID;
  if (context->Kind == DcKind::Memory) {
    Bitmap* bitmap = context->SelectedBitmap;
    if (!bitmap || !Inside(x, y, bitmap->Width, bitmap->Height)) return CLR_INVALID;
    return ColorRefOfRgb(ReadPixelOfRow(bitmap->Layout, bitmap->Codec, RowOf(*bitmap, y), x));
  }
  DcTarget target;
  if (!Reach(*context, x, y, &target)) return CLR_INVALID;
  return ColorRefOfRgb(ReadPixel(target.Plane, *target.Codec, x, y));
}

// The top byte selects palette-relative colours on the platform; plain colours are meant here.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* context = DcTable().Find(dc);
  if (!context) return CLR_INVALID;
  if (context->Kind == DcKind::Memory) {
    Bitmap* bitmap = context->SelectedBitmap;
    if (!bitmap || !Inside(x, y, bitmap->Width, bitmap->Height)) return CLR_INVALID;
    NearestPaletteIndex* nearest = bitmap->BitCount <= 8 ? bitmap->NearestIndex() : nullptr;
    return ColorRefOfRgb(WritePixelOfRow(bitmap->Layout, bitmap->Codec, nearest, RowOf(*bitmap, y),
                                         x, RgbOfColorRef(color)));
  }
  DcTarget target;
  if (!Reach(*context, x, y, &target)) return CLR_INVALID;
  const DWORD stored =
      WritePixel(target.Plane, *target.Codec, target.Nearest, x, y, RgbOfColorRef(color));
  if (target.FlushTo) target.FlushTo->Flush(RECT{x, y, x + 1, y + 1});
  return ColorRefOfRgb(stored);
}
