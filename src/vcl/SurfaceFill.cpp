/*
 * Converts a colour once into the surface's own pixel value, then writes that value byte by byte
 * over every row. The conversion takes one of three paths: a palette search, plain packing for
 * three or more bytes per pixel, or squeezing each channel into its bit mask.
 */
#include "SurfaceFill.h"

#include <cstring>
#include <limits>

#include "Display.h"
#include "GdiRecords.h"

namespace {

int NearestPaletteIndex(COLORREF colour) {
  const auto& palette = Display::Current().SystemPalette();
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    const int dr = palette[i].rgbRed - GetRValue(colour);
    const int dg = palette[i].rgbGreen - GetGValue(colour);
    const int db = palette[i].rgbBlue - GetBValue(colour);
    const int distance = dr * dr + dg * dg + db * db;
    // The strict comparison lets the lowest index win a tie; an empty palette yields 0.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Places an 8-bit channel into a mask by keeping its top bits.
DWORD IntoMask(BYTE channel, DWORD mask) {
  // Without this the search for the lowest set bit would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  int bits = 0;
  while (((mask >> (shift + bits)) & 1) != 0) ++bits;
  // The mask must be one unbroken run of at most 8 bits. With mask 0x07E0, shift is 5 and bits is
  // 6, so channel 200 becomes 50 and lands as 0x0640.
  return (static_cast<DWORD>(channel) >> (8 - bits)) << shift;
}

}  // namespace

DWORD SurfaceValueOf(const PixelFormat& format, COLORREF colour) {
  if (format.Palettized) return static_cast<DWORD>(NearestPaletteIndex(colour));
  if (format.BytesPerPixel() >= 3) {
    // A COLORREF holds red in its low byte, so red and blue trade places: red 0x10, green 0x20,
    // blue 0x30 gives 0x102030, stored as 30 20 10.
    return (static_cast<DWORD>(GetRValue(colour)) << 16) |
           (static_cast<DWORD>(GetGValue(colour)) << 8) | GetBValue(colour);
  }
  return IntoMask(GetRValue(colour), format.RBitMask) |
         IntoMask(GetGValue(colour), format.GBitMask) |
         IntoMask(GetBValue(colour), format.BBitMask);
}

void FillSurface(const SurfaceView& surface, COLORREF colour) {
  const DWORD value = SurfaceValueOf(surface.Format, colour);
  const int bytes = surface.Format.BytesPerPixel();
  for (int y = 0; y < surface.Height; ++y) {
    // Rows start Pitch bytes apart, which may exceed the pixels' width; bytes past the last pixel
    // stay untouched.
    BYTE* row = surface.Bits + static_cast<size_t>(y) * surface.Pitch;
    for (int x = 0; x < surface.Width; ++x) {
      // Little-endian pixel bytes, low byte first, as the display formats are laid out.
      for (int b = 0; b < bytes; ++b) row[x * bytes + b] = static_cast<BYTE>(value >> (8 * b));
    }
  }
}
