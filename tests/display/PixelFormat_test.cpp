/*
 * Checks the ready-made pixel formats field by field against a table of expected bit counts, masks
 * and flags, and checks the text that Describe builds from them.
 */
#include "PixelFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelFormat, FactoriesGiveTheDisplayLayouts) {
  struct Case {
    const char* Name;
    PixelFormat Format;
    DWORD Bits, R, G, B;
    bool Palettized, Rgb;
    // Rgb24 and Rgb32 have equal masks, so only the bit count and this size, 3 against 4, tell
    // them apart.
    int BytesPerPixel;
  };
  const Case cases[] = {
      {"Palette8", PixelFormat::Palette8(), 8, 0, 0, 0, true, false, 1},
      {"Rgb555", PixelFormat::Rgb555(), 16, 0x7C00, 0x03E0, 0x001F, false, true, 2},
      {"Rgb565", PixelFormat::Rgb565(), 16, 0xF800, 0x07E0, 0x001F, false, true, 2},
      {"Rgb24", PixelFormat::Rgb24(), 24, 0xFF0000, 0xFF00, 0xFF, false, true, 3},
      {"Rgb32", PixelFormat::Rgb32(), 32, 0xFF0000, 0xFF00, 0xFF, false, true, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Format.RGBBitCount, c.Bits) << c.Name;
    EXPECT_EQ(c.Format.RBitMask, c.R) << c.Name;
    EXPECT_EQ(c.Format.GBitMask, c.G) << c.Name;
    EXPECT_EQ(c.Format.BBitMask, c.B) << c.Name;
    EXPECT_EQ(c.Format.Palettized, c.Palettized) << c.Name;
    EXPECT_EQ(c.Format.Rgb, c.Rgb) << c.Name;
    EXPECT_EQ(c.Format.BytesPerPixel(), c.BytesPerPixel) << c.Name;
  }
}

TEST(PixelFormat, DescribeNamesBitsAndMasks) {
  EXPECT_EQ(PixelFormat::Palette8().Describe(), "8 bits, palette");
  EXPECT_EQ(PixelFormat::Rgb565().Describe(), "16 bits, RGB masks R 00F800 G 0007E0 B 00001F");
  // Both formats have 16 bits, so the text has to carry the masks to tell one from the other.
  EXPECT_NE(PixelFormat::Rgb555().Describe(), PixelFormat::Rgb565().Describe());
}

}  // namespace
