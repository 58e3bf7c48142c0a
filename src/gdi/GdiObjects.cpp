/*
 * Resolves a device context to the pixels it draws into and holds the tables that turn handles
 * into objects. A memory context leads to its selected bitmap, while window and surface contexts
 * get their layout from the view's format. The target only borrows codecs and nearest-colour
 * indexes, which stay in the bitmap or context.
 */
#include "GdiObjects.h"

#include "Display.h"
#include "NeverDestroyed.h"

void Bitmap::Describe() {
  Layout = PlainLayout(BitCount, Palette.data(), static_cast<int>(Palette.size()));
  Codec = MaskCodec(Layout);
}

NearestPaletteIndex* Bitmap::NearestIndex() {
  if (!Nearest)
    Nearest =
        std::make_unique<NearestPaletteIndex>(Palette.data(), static_cast<int>(Palette.size()));
  return Nearest.get();
}

// The tables are never destroyed: whatever still holds a handle when the process ends, however it
// ends, finds them when it deletes its object.
HandleTable<Bitmap, HBITMAP, 1>& BitmapTable() {
  static NeverDestroyed<HandleTable<Bitmap, HBITMAP, 1>> table;
  return table.Get();
}

// The tag keeps the kinds apart: the first bitmap gets handle 5 (1 << 2 | 1), the first context 6
// and the first window 7.
HandleTable<DeviceContext, HDC, 2>& DcTable() {
  static NeverDestroyed<HandleTable<DeviceContext, HDC, 2>> table;
  return table.Get();
}

HandleTable<WindowRecord, HWND, 3>& WindowTable() {
  static NeverDestroyed<HandleTable<WindowRecord, HWND, 3>> table;
  return table.Get();
}

namespace {

bool ResolveSurface(DeviceContext& dc, const SurfaceView& view, DcTarget* target, bool withCodec) {
  const auto layout = LayoutFromFormat(view.Format);
  if (!layout) return false;
  target->Plane = PixelPlane{view.Bits, view.Width, view.Height, view.Pitch, *layout};
  if (!PlaneIsSound(target->Plane)) return false;
  if (withCodec) {
    // Rebuilt only when the format changes, so repeated pixel calls reuse it; a rebuild replaces
    // what earlier targets point to.
    if (!dc.HasCodec || !(dc.CodecFormat == view.Format)) {
      dc.Codec = MaskCodec(*layout);
      // Without this, switching from an indexed format to another would leave the old index in
      // place.
      dc.Nearest.reset();
      if (layout->Indexed())
        dc.Nearest = std::make_unique<NearestPaletteIndex>(layout->Palette, layout->PaletteCount);
      dc.CodecFormat = view.Format;
      dc.HasCodec = true;
    }
    target->Codec = &dc.Codec;
    target->Nearest = dc.Nearest.get();
  }
  return true;
}

}  // namespace

bool ResolveTarget(DeviceContext& dc, DcTarget* target, bool withCodec) {
  switch (dc.Kind) {
    case DcKind::Memory:
      if (!dc.SelectedBitmap) return false;
      target->Plane = dc.SelectedBitmap->Plane();
      if (withCodec) {
        target->Codec = &dc.SelectedBitmap->Codec;
        if (dc.SelectedBitmap->BitCount <= 8) target->Nearest = dc.SelectedBitmap->NearestIndex();
      }
      return true;
    case DcKind::Window: {
      // Looked up on each call, because the window can be unregistered while the context lives on.
      const WindowRecord* window = WindowTable().Find(dc.Window);
      if (!window || !window->Surface) return false;
      target->FlushTo = window->Surface;
      return ResolveSurface(dc, window->Surface->Pixels(), target, withCodec);
    }
    case DcKind::Surface:
      return ResolveSurface(dc, dc.Surface, target, withCodec);
  }
  return false;
}
