/*
 * Builds the known display formats from bit counts and channel masks, and prints a format as text.
 */
#include "PixelFormat.h"

#include <cstdio>

PixelFormat PixelFormat::Palette8() {
  PixelFormat format;
  format.RGBBitCount = 8;
  format.Palettized = true;
  // Rgb defaults to true and is cleared here. The masks stay zero because a pixel is a palette
  // index.
  format.Rgb = false;
  return format;
}

namespace {

PixelFormat RgbFormat(DWORD bitCount, DWORD red, DWORD green, DWORD blue) {
  PixelFormat format;
  format.RGBBitCount = bitCount;
  format.RBitMask = red;
  format.GBitMask = green;
  format.BBitMask = blue;
  return format;
}

}  // namespace

PixelFormat PixelFormat::Rgb555() {
  // Five bits per channel cover 15 of the 16 bits; the top bit belongs to no mask.
  return RgbFormat(16, 0x7C00, 0x03E0, 0x001F);
}

PixelFormat PixelFormat::Rgb565() {
  return RgbFormat(16, 0xF800, 0x07E0, 0x001F);
}

PixelFormat PixelFormat::Rgb24() {
  return RgbFormat(24, 0xFF0000, 0x00FF00, 0x0000FF);
}

PixelFormat PixelFormat::Rgb32() {
  // The masks equal those of Rgb24, so only the bit count makes the two formats compare unequal.
  return RgbFormat(32, 0xFF0000, 0x00FF00, 0x0000FF);
}

std::string PixelFormat::Describe() const {
  char text[96];
  if (Palettized) {
    std::snprintf(text, sizeof text, "%u bits, palette", static_cast<unsigned>(RGBBitCount));
  } else {
    std::snprintf(text, sizeof text, "%u bits, %s masks R %06X G %06X B %06X",
                  static_cast<unsigned>(RGBBitCount), Rgb ? "RGB" : "non-RGB",
                  static_cast<unsigned>(RBitMask), static_cast<unsigned>(GBitMask),
                  static_cast<unsigned>(BBitMask));
  }
  return text;
}
