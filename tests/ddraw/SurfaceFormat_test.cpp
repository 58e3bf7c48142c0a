/*
 * Checks the two helpers that turn a PixelFormat into DirectDraw terms: the pixel format record
 * and the row pitch of a surface. Both are driven by small tables, without a display or a surface.
 */
#include "SurfaceFormat.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* Name;
  PixelFormat Format;
  DWORD Flags;
  DWORD BitCount;
  DWORD Red, Green, Blue;
};

// Clears the RGB mark but keeps the 32-bit masks. The expected result has no flags but still
// carries the count and masks, so those are copied whatever the flags say.
PixelFormat NeitherPaletteNorRgb() {
  PixelFormat format = PixelFormat::Rgb32();
  format.Rgb = false;
  return format;
}

TEST(DescribePixelFormat, ReportsFlagsCountAndMasks) {
  const FormatCase cases[] = {
      {"palette 8", PixelFormat::Palette8(), DDPF_PALETTEINDEXED8 | DDPF_RGB, 8, 0, 0, 0},
      {"5-5-5", PixelFormat::Rgb555(), DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F},
      {"5-6-5", PixelFormat::Rgb565(), DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F},
      {"24", PixelFormat::Rgb24(), DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF},
      {"32", PixelFormat::Rgb32(), DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF},
      {"neither", NeitherPaletteNorRgb(), 0, 32, 0xFF0000, 0xFF00, 0xFF},
  };
  for (const FormatCase& c : cases) {
    const DDPIXELFORMAT described = DescribePixelFormat(c.Format);
    EXPECT_EQ(described.dwSize, 32u) << c.Name;
    EXPECT_EQ(described.dwFlags, c.Flags) << c.Name;
    EXPECT_EQ(described.dwRGBBitCount, c.BitCount) << c.Name;
    EXPECT_EQ(described.dwRBitMask, c.Red) << c.Name;
    EXPECT_EQ(described.dwGBitMask, c.Green) << c.Name;
    EXPECT_EQ(described.dwBBitMask, c.Blue) << c.Name;
  }
}

TEST(SurfacePitch, IsPaddedBeyondTheRowAndAligned) {
  const PixelFormat formats[] = {PixelFormat::Palette8(), PixelFormat::Rgb565(),
                                 PixelFormat::Rgb24(), PixelFormat::Rgb32()};
  for (const PixelFormat& format : formats) {
    // Width 16 with a palette is the telling case: its 16 bytes are already aligned, yet the pitch
    // must be larger, so at least 32.
    for (int width : {1, 5, 16, 301, 640}) {
      const int rowBytes = width * format.BytesPerPixel();
      const int pitch = SurfacePitch(width, format);
      EXPECT_GT(pitch, rowBytes) << format.Describe() << ", width " << width;
      EXPECT_EQ(pitch % 16, 0) << format.Describe() << ", width " << width;
    }
  }
}

}  // namespace
