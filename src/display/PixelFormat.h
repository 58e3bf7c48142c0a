#pragma once
// The pixel format of the display, and so of the window surface and of every DirectDraw surface.
#include <array>
#include <string>

#include "WinTypes.h"

struct PixelFormat {
  DWORD RGBBitCount = 32;  // as DirectDraw reports it: 8, 15 or 16, 24, 32
  DWORD RBitMask = 0;
  DWORD GBitMask = 0;
  DWORD BBitMask = 0;
  bool Palettized = false;  // 8 bits with a palette
  bool Rgb = true;          // false only for test displays that are neither palette nor RGB

  int BytesPerPixel() const { return static_cast<int>((RGBBitCount + 7) / 8); }
  bool operator==(const PixelFormat&) const = default;

  static PixelFormat Palette8();
  static PixelFormat Rgb555();  // reports 16 bits, as the display driver does
  static PixelFormat Rgb565();
  static PixelFormat Rgb24();  // three bytes blue, green, red
  static PixelFormat Rgb32();  // blue, green, red, unused
  std::string Describe() const;
};

// The pixel memory of a window's client area or of a surface: rows Pitch bytes apart, top-down.
struct SurfaceView {
  BYTE* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  int Pitch = 0;
  PixelFormat Format;
};
