#include "SurfaceCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint32_t PixelAt(const std::vector<BYTE>& memory, int pitch, int x, int y) {
  std::uint32_t pixel;
  std::memcpy(&pixel, memory.data() + static_cast<size_t>(y) * pitch + 4 * x, 4);
  return pixel;
}

// A compositor reads a 32-bit window buffer's fourth byte as alpha: the copy for it makes every
// pixel it writes opaque and keeps the colour exact, from each display format, and leaves the
// pixels around the rectangle alone. The window's own 32-bit pixels carry 0 there.
TEST(SurfaceCopy, AnOpaqueCopyGivesEveryPixelItWritesFullAlphaAndItsExactColour) {
  struct Case {
    const char* Name;
    PixelFormat Format;
    std::vector<BYTE> Pixel;  // one source pixel, as the format stores it
    std::uint32_t Expected;   // as the 32-bit destination holds it
  };
  const Case cases[] = {
      {"32", PixelFormat::Rgb32(), {0x30, 0x20, 0x10, 0x00}, 0xFF102030},
      {"24", PixelFormat::Rgb24(), {0x30, 0x20, 0x10}, 0xFF102030},
      {"5-6-5", PixelFormat::Rgb565(), {0x1F, 0xF8}, 0xFFFF00FF},
      {"5-5-5", PixelFormat::Rgb555(), {0x00, 0x7C}, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    const int bytes = c.Format.BytesPerPixel();
    // Rows of 7 pixels: whole steps of several pixels and single ones behind them.
    const int sourcePitch = 9 * bytes;
    std::vector<BYTE> source(static_cast<size_t>(sourcePitch) * 2);
    for (size_t i = 0; i < source.size(); ++i) source[i] = c.Pixel[i % bytes];
    const int pitch = 9 * 4;
    std::vector<BYTE> dest(static_cast<size_t>(pitch) * 3, 0x00);
    ASSERT_TRUE(CopySurfaceRectOpaque({source.data(), 9, 2, sourcePitch, c.Format}, 1, 0,
                                      {dest.data(), 9, 3, pitch, PixelFormat::Rgb32()}, 1, 1, 7, 2))
        << c.Name;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 9; ++x) {
        const bool inside = x >= 1 && x < 8 && y >= 1;
        EXPECT_EQ(PixelAt(dest, pitch, x, y), inside ? c.Expected : 0u)
            << c.Name << " at " << x << "," << y;
      }
    }
  }
}

// A destination of another format has no alpha to set; a rectangle that leaves either surface
// writes nothing, as a plain copy does.
TEST(SurfaceCopy, AnOpaqueCopyIntoAnotherFormatOrOutsideIsAPlainCopy) {
  std::vector<BYTE> source(4 * 2 * 2, 0x00);
  std::vector<BYTE> dest16(2 * 2 * 2, 0xA5);
  ASSERT_TRUE(CopySurfaceRectOpaque({source.data(), 2, 2, 8, PixelFormat::Rgb32()}, 0, 0,
                                    {dest16.data(), 2, 2, 4, PixelFormat::Rgb565()}, 0, 0, 2, 2));
  EXPECT_EQ(dest16, std::vector<BYTE>(8, 0x00));
  std::vector<BYTE> dest32(4 * 2 * 2, 0xA5);
  EXPECT_FALSE(CopySurfaceRectOpaque({source.data(), 2, 2, 8, PixelFormat::Rgb32()}, 0, 0,
                                     {dest32.data(), 2, 2, 8, PixelFormat::Rgb32()}, 1, 0, 2, 2));
  EXPECT_EQ(dest32, std::vector<BYTE>(16, 0xA5));
}

// At a scaled output each window pixel becomes a block of the buffer, opaque and of its exact
// colour; what lies around the blocks stays as it was, and a rectangle whose blocks would leave
// the buffer writes nothing.
TEST(SurfaceCopy, AScaledOpaqueCopyMakesEachPixelABlockOfItsColour) {
  // Three by two pixels of distinct colours, their fourth bytes 0 as the window holds them.
  std::vector<BYTE> source(4 * 3 * 2);
  for (size_t i = 0; i < source.size(); ++i) source[i] = i % 4 == 3 ? 0 : static_cast<BYTE>(i + 1);
  for (const int scale : {1, 2, 3}) {
    const int width = 4 * scale + 1;
    const int height = 3 * scale;
    const int pitch = 4 * width;
    std::vector<BYTE> dest(static_cast<size_t>(pitch) * height, 0x00);
    // The right two columns of both rows, at (1, 1) of the window's pixels.
    ASSERT_TRUE(CopySurfaceRectOpaqueScaled(
        {source.data(), 3, 2, 12, PixelFormat::Rgb32()}, 1, 0,
        {dest.data(), width, height, pitch, PixelFormat::Rgb32()}, 1, 1, 2, 2, scale));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int column = x / scale - 1;
        const int row = y / scale - 1;
        const bool inside = column >= 0 && column < 2 && row >= 0 && row < 2;
        const std::uint32_t expected =
            inside ? (PixelAt(source, 12, column + 1, row) | 0xFF000000u) : 0u;
        EXPECT_EQ(PixelAt(dest, pitch, x, y), expected)
            << "scale " << scale << " at " << x << "," << y;
      }
    }
    std::vector<BYTE> untouched(dest.size(), 0xA5);
    EXPECT_FALSE(CopySurfaceRectOpaqueScaled(
        {source.data(), 3, 2, 12, PixelFormat::Rgb32()}, 0, 0,
        {untouched.data(), width, height, pitch, PixelFormat::Rgb32()}, 2, 2, 3, 2, scale));
    EXPECT_EQ(untouched, std::vector<BYTE>(dest.size(), 0xA5)) << "scale " << scale;
  }
}

}  // namespace
