#include "SurfaceFill.h"

#include <cstring>

#include "PixelCodec.h"
#include "PixelLayout.h"

namespace {

// The bytes of one pixel of the colour, low byte first, as the display formats lay them out.
DWORD EncodedPixel(const PixelLayout& layout, COLORREF colour) {
  BYTE pixel[4] = {};
  NearestPaletteIndex nearest(layout.Palette, layout.PaletteCount);
  WritePixelOfRow(layout, MaskCodec(layout), &nearest, pixel, 0, RgbOfColorRef(colour));
  DWORD value = 0;
  for (int b = 0; b < 4; ++b) value |= static_cast<DWORD>(pixel[b]) << (8 * b);
  return value;
}

}  // namespace

DWORD SurfaceValueOf(const PixelFormat& format, COLORREF colour) {
  const auto layout = LayoutFromFormat(format);
  return layout ? EncodedPixel(*layout, colour) : 0;
}

void FillSurface(const SurfaceView& surface, COLORREF colour) {
  if (surface.Width <= 0 || surface.Height <= 0) return;
  const DWORD value = SurfaceValueOf(surface.Format, colour);
  const int bytes = surface.Format.BytesPerPixel();
  // One row is filled pixel by pixel; every other row is a copy of it.
  BYTE* first = surface.Bits;
  for (int x = 0; x < surface.Width; ++x) {
    for (int b = 0; b < bytes; ++b) first[x * bytes + b] = static_cast<BYTE>(value >> (8 * b));
  }
  const std::size_t rowBytes = static_cast<std::size_t>(surface.Width) * bytes;
  for (int y = 1; y < surface.Height; ++y) {
    std::memcpy(surface.Bits + static_cast<std::size_t>(y) * surface.Pitch, first, rowBytes);
  }
}
