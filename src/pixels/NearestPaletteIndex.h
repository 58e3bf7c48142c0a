#pragma once
// The palette entry nearest to a colour, by squared distance of red, green and blue (the lowest
// index wins a tie), with a small direct-mapped cache: pictures repeat their colours, so most
// look-ups are answered without a search of the palette.
#include <array>
#include <vector>

#include "GdiRecords.h"

class NearestPaletteIndex {
 public:
  NearestPaletteIndex(const RGBQUAD* palette, int count);

  // rgb is 0x00RRGGBB.
  BYTE Find(DWORD rgb) {
    const DWORD slot = (rgb * 2654435761u) >> (32 - CacheBits);
    if (Keys[slot] == (rgb | Valid)) return Values[slot];
    const BYTE index = Search(rgb);
    Keys[slot] = rgb | Valid;
    Values[slot] = index;
    return index;
  }

 private:
  static constexpr int CacheBits = 12;
  static constexpr DWORD Valid = 0x01000000;
  BYTE Search(DWORD rgb) const;

  std::vector<RGBQUAD> Palette;
  std::array<DWORD, 1u << CacheBits> Keys{};
  std::array<BYTE, 1u << CacheBits> Values{};
};
