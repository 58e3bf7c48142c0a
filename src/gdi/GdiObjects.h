#pragma once
// The objects behind the GDI handles and the tables that hold them. Internal to the GDI stand-in.
#include <memory>
#include <vector>

#include "Gdi.h"
#include "HandleTable.h"
#include "NearestPaletteIndex.h"
#include "PixelCodec.h"
#include "PixelLayout.h"

struct Bitmap {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  int Pitch = 0;
  std::vector<BYTE> Pixels;
  std::vector<RGBQUAD> Palette;
  HDC SelectedInto = nullptr;
  PixelLayout Layout;
  MaskCodec Codec;
  // Made on the first SetPixel of a palette bitmap; the palette never changes afterwards.
  std::unique_ptr<NearestPaletteIndex> Nearest;

  // Sets the layout and codec once size, bit count and palette are in place.
  void Describe();
  PixelPlane Plane() { return PixelPlane{Pixels.data(), Width, Height, Pitch, Layout}; }
  NearestPaletteIndex* NearestIndex();
};

enum class DcKind { Memory, Window, Surface };

struct DeviceContext {
  DcKind Kind = DcKind::Memory;
  HBITMAP Selected = nullptr;
  Bitmap* SelectedBitmap = nullptr;
  HWND Window = nullptr;
  SurfaceView Surface;
  // Codec and nearest-colour cache of the surface format last drawn to.
  PixelFormat CodecFormat;
  bool HasCodec = false;
  MaskCodec Codec;
  std::unique_ptr<NearestPaletteIndex> Nearest;
};

struct WindowRecord {
  WindowSurface* Surface = nullptr;
};

HandleTable<Bitmap, HBITMAP, 1>& BitmapTable();
HandleTable<DeviceContext, HDC, 2>& DcTable();
HandleTable<WindowRecord, HWND, 3>& WindowTable();

// What drawing through a device context reaches: the pixels, and the window to flush, if any.
struct DcTarget {
  PixelPlane Plane;
  const MaskCodec* Codec = nullptr;
  NearestPaletteIndex* Nearest = nullptr;
  WindowSurface* FlushTo = nullptr;
};

// False for a context that reaches no pixels: a stale window, a memory context without a bitmap,
// or a format no layout describes.
bool ResolveTarget(DeviceContext& dc, DcTarget* target, bool withCodec);
