// Memory, window and surface device contexts.
#include "GdiObjects.h"

HDC CreateCompatibleDC(HDC reference) {
  // The reference only has to be a live context, or none.
  if (reference && !DcTable().Find(reference)) return nullptr;
  return DcTable().Add(std::make_unique<DeviceContext>());
}

// Links both sides: the context records the bitmap, and the bitmap records the context in
// SelectedInto, which DeleteObject checks before deleting.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  DeviceContext* context = DcTable().Find(dc);
  Bitmap* object = BitmapTable().Find(bitmap);
  if (!context || !object || context->Kind != DcKind::Memory) return nullptr;
  // A bitmap lives in one memory context at a time, as on the platform.
  if (object->SelectedInto && object->SelectedInto != dc) return nullptr;
  const HBITMAP previous = context->Selected;
  // The old bitmap is unlinked before the new one is linked. Reselecting the same bitmap in the
  // opposite order would leave SelectedInto null while it is still in use.
  if (context->SelectedBitmap) context->SelectedBitmap->SelectedInto = nullptr;
  context->Selected = bitmap;
  context->SelectedBitmap = object;
  object->SelectedInto = dc;
  return previous;
}

BOOL DeleteDC(HDC dc) {
  DeviceContext* context = DcTable().Find(dc);
  if (!context) return 0;
  // Without this the bitmap would still name the removed context, and could be neither deleted nor
  // selected elsewhere.
  if (context->SelectedBitmap) context->SelectedBitmap->SelectedInto = nullptr;
  return DcTable().Remove(dc) ? 1 : 0;
}

HDC GetDC(HWND window) {
  if (!WindowTable().Find(window)) return nullptr;
  auto context = std::make_unique<DeviceContext>();
  context->Kind = DcKind::Window;
  context->Window = window;
  return DcTable().Add(std::move(context));
}

int ReleaseDC(HWND window, HDC dc) {
  const DeviceContext* context = DcTable().Find(dc);
  // Only a window context made for this same window is released.
  if (!context || context->Kind != DcKind::Window || context->Window != window) return 0;
  return DcTable().Remove(dc) ? 1 : 0;
}

HDC CreateSurfaceDC(const SurfaceView& surface) {
  const auto layout = LayoutFromFormat(surface.Format);
  if (!layout) return nullptr;
  // Checked before a context exists, so an unusable surface yields null. The view merely points at
  // the pixels, which must outlive the context's use.
  if (!PlaneIsSound(
          PixelPlane{surface.Bits, surface.Width, surface.Height, surface.Pitch, *layout}))
    return nullptr;
  auto context = std::make_unique<DeviceContext>();
  context->Kind = DcKind::Surface;
  context->Surface = surface;
  return DcTable().Add(std::move(context));
}
