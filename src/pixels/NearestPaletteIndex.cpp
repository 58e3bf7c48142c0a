/*
 * Keeps a copy of at most 256 palette entries, so that an index fits a BYTE, and scans it in order
 * when Find misses its cache.
 */
#include "NearestPaletteIndex.h"

#include <algorithm>

NearestPaletteIndex::NearestPaletteIndex(const RGBQUAD* palette, int count)
    : Palette(palette, palette + std::clamp(count, 0, 256)) {}

BYTE NearestPaletteIndex::Search(DWORD rgb) const {
  const int r = static_cast<int>((rgb >> 16) & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  // An empty palette skips the loop and gives 0, an index without an entry.
  int best = 0;
  int bestDistance = 0x7FFFFFFF;
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    const int dr = Palette[i].rgbRed - r;
    const int dg = Palette[i].rgbGreen - g;
    const int db = Palette[i].rgbBlue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
      if (distance == 0) break;
    }
  }
  return static_cast<BYTE>(best);
}
