#pragma once
// The pixels layer (src/pixels): pixel layouts, the codecs of single pixels and generic rows, and
// the row routines behind every rectangle copy, conversion and fill, for the GDI calls, the
// DirectDraw window blit and the component library alike. Its functions take planes of memory
// (pointer, size, pitch, layout), never a handle. It may include the standard library, src/display
// and src/records. It never includes gdi, ddraw, vcl or app, nor Qt or libjpeg.
//
// How pixels lie in memory, for every buffer the GDI calls read or write: bitmaps, the caller's DIB
// blocks, window surfaces and surface memory.
#include <cstddef>
#include <optional>

#include "GdiRecords.h"
#include "PixelFormat.h"

enum class PixelKind { Indexed1, Indexed4, Indexed8, Bgr24, Bgrx32, Masked16, Masked24, Masked32 };

struct PixelLayout {
  PixelKind Kind = PixelKind::Bgrx32;
  DWORD RMask = 0;
  DWORD GMask = 0;
  DWORD BMask = 0;
  const RGBQUAD* Palette = nullptr;
  int PaletteCount = 0;

  int BitCount() const;
  bool Indexed() const { return BitCount() <= 8; }
};

// A rectangle of pixels: rows Pitch bytes apart, top row first (a negative pitch walks a bottom-up
// block).
struct PixelPlane {
  BYTE* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Pitch = 0;
  PixelLayout Layout;

  BYTE* Row(int y) const { return Bits + Pitch * y; }
};

// The bit counts a bitmap, a DIB block or a surface can have.
bool SupportedBitCount(int bitCount);

PixelLayout IndexedLayout(int bitCount, const RGBQUAD* palette, int paletteCount);
// Masks of a standard layout become the plain kinds, so the fast row routines find them.
std::optional<PixelLayout> MaskedLayout(int bitCount, DWORD rMask, DWORD gMask, DWORD bMask);
// The layout of a bitmap without masks, for a supported bit count: indexed through the palette at
// 8 bits or less, 5-5-5 at 16 bits, as device-independent bitmaps without masks are, otherwise
// blue, green, red (and one unused byte at 32 bits).
PixelLayout PlainLayout(int bitCount, const RGBQUAD* palette, int paletteCount);
// The layout of a display format; an 8-bit palette display uses the display's system palette.
std::optional<PixelLayout> LayoutFromFormat(const PixelFormat& format);
// Whether the two layouts hold the same values in the same bits (palettes compared by content).
bool SameLayout(const PixelLayout& a, const PixelLayout& b);
// Smallest pitch for a row of the given width, and whether a plane is sound to walk.
std::ptrdiff_t RowBytes(int width, const PixelLayout& layout);
bool PlaneIsSound(const PixelPlane& plane);
