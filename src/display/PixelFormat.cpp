#include "PixelFormat.h"

#include <cstdio>

PixelFormat PixelFormat::Palette8() {
  PixelFormat format;
  format.RGBBitCount = 8;
  format.Palettized = true;
  format.Rgb = false;
  return format;
}

PixelFormat PixelFormat::Rgb555() {
  PixelFormat format;
  format.RGBBitCount = 16;
  format.RBitMask = 0x7C00;
  format.GBitMask = 0x03E0;
  format.BBitMask = 0x001F;
  return format;
}

PixelFormat PixelFormat::Rgb565() {
  PixelFormat format;
  format.RGBBitCount = 16;
  format.RBitMask = 0xF800;
  format.GBitMask = 0x07E0;
  format.BBitMask = 0x001F;
  return format;
}

PixelFormat PixelFormat::Rgb24() {
  PixelFormat format;
  format.RGBBitCount = 24;
  format.RBitMask = 0xFF0000;
  format.GBitMask = 0x00FF00;
  format.BBitMask = 0x0000FF;
  return format;
}

PixelFormat PixelFormat::Rgb32() {
  PixelFormat format = Rgb24();
  format.RGBBitCount = 32;
  return format;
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
