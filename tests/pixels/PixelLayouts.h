#pragma once
// Every kind of pixel layout, for the tests that take each of them: the plain kinds, masks that
// the fast routines know and masks they don't, and palettes at each indexed depth.
#include <array>
#include <string>
#include <vector>

#include "PixelLayout.h"

struct NamedLayout {
  std::string Name;
  PixelLayout Layout;
};

// A palette whose entries differ in every channel, so that each index reads as its own colour.
inline const std::array<RGBQUAD, 256>& TestPalette() {
  static const std::array<RGBQUAD, 256> palette = [] {
    std::array<RGBQUAD, 256> p{};
    for (int i = 0; i < 256; ++i)
      p[i] = RGBQUAD{static_cast<BYTE>(i * 37), static_cast<BYTE>(255 - i),
                     static_cast<BYTE>(i * 11 + 3), 0};
    return p;
  }();
  return palette;
}

inline std::vector<NamedLayout> EveryLayoutKind() {
  const RGBQUAD* palette = TestPalette().data();
  return {
      {"Indexed1", IndexedLayout(1, palette, 2)},
      {"Indexed4", IndexedLayout(4, palette, 16)},
      {"Indexed8", IndexedLayout(8, palette, 256)},
      {"Bgr24", PlainLayout(24, nullptr, 0)},
      {"Bgrx32", PlainLayout(32, nullptr, 0)},
      {"Rgb555", PlainLayout(16, nullptr, 0)},
      {"Rgb565", *MaskedLayout(16, 0xF800, 0x07E0, 0x001F)},
      {"Rgb24Masked", *MaskedLayout(24, 0x0000FF, 0x00FF00, 0xFF0000)},
      {"Rgb10", *MaskedLayout(32, 0x3FF00000, 0x000FFC00, 0x000003FF)},
  };
}
