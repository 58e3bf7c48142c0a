/*
 * Builds and compares descriptions of how pixels lie in memory, and checks planes before they are
 * walked. Indexed layouts borrow a palette pointer, while direct-colour ones carry three masks,
 * from which a plain or masked kind is chosen. LayoutFromFormat turns a display format into one of
 * the two, or into nothing when neither fits. RowBytes derives a row's size from the kind's bit
 * count, and PlaneIsSound holds a plane's pitch against it.
 */
#include "PixelLayout.h"

#include <algorithm>
#include <cstdlib>

#include "Display.h"

int PixelLayout::BitCount() const {
  switch (Kind) {
    case PixelKind::Indexed1:
      return 1;
    case PixelKind::Indexed4:
      return 4;
    case PixelKind::Indexed8:
      return 8;
    case PixelKind::Masked16:
      return 16;
    case PixelKind::Bgr24:
    case PixelKind::Masked24:
      return 24;
    case PixelKind::Bgrx32:
    case PixelKind::Masked32:
      return 32;
  }
  return 32;
}

// Any count other than 1 or 4 becomes 8-bit. The palette is not copied, so it must outlive the
// layout.
PixelLayout IndexedLayout(int bitCount, const RGBQUAD* palette, int paletteCount) {
  PixelLayout layout;
  layout.Kind = bitCount == 1   ? PixelKind::Indexed1
                : bitCount == 4 ? PixelKind::Indexed4
                                : PixelKind::Indexed8;
  layout.Palette = palette;
  layout.PaletteCount = paletteCount;
  return layout;
}

std::optional<PixelLayout> MaskedLayout(int bitCount, DWORD rMask, DWORD gMask, DWORD bMask) {
  const bool standard = rMask == 0xFF0000 && gMask == 0xFF00 && bMask == 0xFF;
  const bool none = rMask == 0 && gMask == 0 && bMask == 0;
  PixelLayout layout;
  layout.RMask = rMask;
  layout.GMask = gMask;
  layout.BMask = bMask;
  switch (bitCount) {
    case 15:
    case 16:
      layout.Kind = PixelKind::Masked16;
      if (none) {
        // Without masks, 16-bit data is 5-5-5, as the platform reads BI_RGB data.
        layout.RMask = 0x7C00;
        layout.GMask = 0x03E0;
        layout.BMask = 0x001F;
      }
      // Tested after the default masks are filled in. A mask bit above bit 15 lies outside the
      // pixel, so a red mask of 0xFF0000 is refused here.
      if ((layout.RMask | layout.GMask | layout.BMask) > 0xFFFF) return std::nullopt;
      return layout;
    case 24:
      layout.Kind = standard || none ? PixelKind::Bgr24 : PixelKind::Masked24;
      if ((rMask | gMask | bMask) > 0xFFFFFF) return std::nullopt;
      return layout;
    case 32:
      layout.Kind = standard || none ? PixelKind::Bgrx32 : PixelKind::Masked32;
      return layout;
    default:
      return std::nullopt;
  }
}

PixelLayout PlainLayout(int bitCount, const RGBQUAD* palette, int paletteCount) {
  if (bitCount <= 8) return IndexedLayout(bitCount, palette, paletteCount);
  // Zero masks pass the range checks, so 15, 16, 24 and 32 bits yield a layout; callers must pass
  // no other count above 8.
  return *MaskedLayout(bitCount, 0, 0, 0);
}

std::optional<PixelLayout> LayoutFromFormat(const PixelFormat& format) {
  if (format.Palettized) {
    if (format.RGBBitCount != 8) return std::nullopt;
    const auto& palette = Display::Current().SystemPalette();
    return IndexedLayout(8, palette.data(), static_cast<int>(palette.size()));
  }
  return MaskedLayout(static_cast<int>(format.RGBBitCount), format.RBitMask, format.GBitMask,
                      format.BBitMask);
}

namespace {

bool SamePalette(const PixelLayout& a, const PixelLayout& b) {
  // The counts must match first, because std::equal reads as many entries of b as a has.
  if (a.PaletteCount != b.PaletteCount) return false;
  if (a.Palette == b.Palette) return true;
  return std::equal(a.Palette, a.Palette + a.PaletteCount, b.Palette, [](RGBQUAD x, RGBQUAD y) {
    return x.rgbRed == y.rgbRed && x.rgbGreen == y.rgbGreen && x.rgbBlue == y.rgbBlue;
  });
}

}  // namespace

bool SameLayout(const PixelLayout& a, const PixelLayout& b) {
  if (a.Kind != b.Kind) return false;
  if (a.Indexed()) return SamePalette(a, b);
  return a.RMask == b.RMask && a.GMask == b.GMask && a.BMask == b.BMask;
}

std::ptrdiff_t RowBytes(int width, const PixelLayout& layout) {
  // Rounds up to whole bytes: 10 pixels at 1 bit take (10 + 7) / 8 = 2. Widening before the
  // multiplication keeps it out of int range limits.
  return (static_cast<std::ptrdiff_t>(width) * layout.BitCount() + 7) / 8;
}

bool PlaneIsSound(const PixelPlane& plane) {
  if (plane.Width < 0 || plane.Height < 0) return false;
  // An empty plane has no row to walk, so null bits and any pitch pass.
  if (plane.Width == 0 || plane.Height == 0) return true;
  return plane.Bits != nullptr && std::abs(plane.Pitch) >= RowBytes(plane.Width, plane.Layout);
}

bool SupportedBitCount(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}
