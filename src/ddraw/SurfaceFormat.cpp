/*
 * Translates the program's pixel format into the DirectDraw record callers read, and computes the
 * padded row distance.
 */
#include "SurfaceFormat.h"

DDPIXELFORMAT DescribePixelFormat(const PixelFormat& format) {
  DDPIXELFORMAT described{};
  described.dwSize = sizeof(DDPIXELFORMAT);
  if (format.Palettized) {
    described.dwFlags = DDPF_PALETTEINDEXED8 | DDPF_RGB;
  } else if (format.Rgb) {
    described.dwFlags = DDPF_RGB;
  }
  described.dwRGBBitCount = format.RGBBitCount;
  described.dwRBitMask = format.RBitMask;
  described.dwGBitMask = format.GBitMask;
  described.dwBBitMask = format.BBitMask;
  return described;
}

int SurfacePitch(int width, const PixelFormat& format) {
  const int rowBytes = width * format.BytesPerPixel();
  // Rounds up to 16, then adds 16: 100 pixels of 4 bytes give 416, not 400.
  return (rowBytes + 15) / 16 * 16 + 16;
}
