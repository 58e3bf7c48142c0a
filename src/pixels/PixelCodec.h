#pragma once
// Single pixels and generic rows of any layout, read as and written from colour values 0x00RRGGBB
// (the byte order of a 32-bit blue, green, red, unused pixel in memory).
//
// Rounding: a channel narrower than 8 bits is written as its top bits (truncation, no dithering,
// as the platform's blits do); read back, its bits are repeated downwards (5 bits abcde read as
// abcdeabc), so that full intensity reads as 255 and zero as 0.
#include <array>

#include "NearestPaletteIndex.h"
#include "PixelLayout.h"

struct ChannelField {
  int Shift = 0;
  int Bits = 0;
};

class MaskCodec {
 public:
  MaskCodec() = default;
  explicit MaskCodec(const PixelLayout& layout);

  DWORD Decode(DWORD value) const {
    return (static_cast<DWORD>(Expand(0, value)) << 16) |
           (static_cast<DWORD>(Expand(1, value)) << 8) | Expand(2, value);
  }
  DWORD Encode(DWORD rgb) const {
    return Pack(0, (rgb >> 16) & 0xFF) | Pack(1, (rgb >> 8) & 0xFF) | Pack(2, rgb & 0xFF);
  }

 private:
  BYTE Expand(int channel, DWORD value) const {
    const ChannelField& field = Fields[channel];
    DWORD raw = (value >> field.Shift) & ((1u << field.Bits) - 1);
    if (field.Bits > 8) raw >>= field.Bits - 8;
    return Expanded[channel][raw];
  }
  DWORD Pack(int channel, DWORD byte) const {
    const ChannelField& field = Fields[channel];
    if (field.Bits == 0) return 0;
    const DWORD top = field.Bits >= 8 ? byte << (field.Bits - 8) : byte >> (8 - field.Bits);
    return top << field.Shift;
  }

  std::array<ChannelField, 3> Fields{};
  std::array<std::array<BYTE, 256>, 3> Expanded{};
};

ChannelField FieldOfMask(DWORD mask);

DWORD ReadPixel(const PixelPlane& plane, const MaskCodec& codec, int x, int y);
// The same for pixel x of a row whose start the caller has found.
DWORD ReadPixelOfRow(const PixelLayout& layout, const MaskCodec& codec, const BYTE* row, int x);
DWORD WritePixelOfRow(const PixelLayout& layout, const MaskCodec& codec,
                      NearestPaletteIndex* nearest, BYTE* row, int x, DWORD rgb);
// Stores the nearest value the layout can hold and returns the colour actually stored.
DWORD WritePixel(const PixelPlane& plane, const MaskCodec& codec, NearestPaletteIndex* nearest,
                 int x, int y, DWORD rgb);

void DecodeRow(const PixelLayout& layout, const MaskCodec& codec, const BYTE* row, int x, int count,
               DWORD* out);
void EncodeRow(const PixelLayout& layout, const MaskCodec& codec, NearestPaletteIndex* nearest,
               const DWORD* in, BYTE* row, int x, int count);

inline COLORREF ColorRefOfRgb(DWORD rgb) {
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}
inline DWORD RgbOfColorRef(COLORREF color) {
  return ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16);
}
inline DWORD RgbOfQuad(const RGBQUAD& quad) {
  return (static_cast<DWORD>(quad.rgbRed) << 16) | (static_cast<DWORD>(quad.rgbGreen) << 8) |
         quad.rgbBlue;
}
