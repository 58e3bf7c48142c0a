/*
 * Checks GetPixel and SetPixel at bit counts from 1 to 32 and on a window. A colour is usually
 * written through a device context, compared with the value SetPixel returns, and read back with
 * GetPixel. Several tests also look at the bitmap's or surface's raw bytes, because a matching
 * pair of wrong conversions would pass a round trip. SetPixel returns the colour actually stored,
 * which differs from the one asked for when the format can't hold it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "GdiTestSupport.h"
#include "MemoryWindowSurface.h"

namespace {

TEST(GetPixel, OutsideTheBitmapIsInvalid) {
  OwnedBitmap bitmap(5, 3, 24);
  MemoryDc dc(bitmap.Get());
  // The valid range for a 5 by 3 bitmap is x 0 to 4 and y 0 to 2, so these points lie just past an
  // edge or a corner.
  const std::array<std::array<int, 2>, 6> outside = {
      {{-1, 0}, {0, -1}, {5, 0}, {0, 3}, {5, 3}, {-1, -1}}};
  for (const auto& [x, y] : outside) {
    EXPECT_EQ(GetPixel(dc.Get(), x, y), CLR_INVALID) << "(" << x << ", " << y << ")";
    EXPECT_EQ(SetPixel(dc.Get(), x, y, RGB(1, 2, 3)), CLR_INVALID) << "(" << x << ", " << y << ")";
  }
  // The last valid pixel is still black: the write at (5, 3) was refused and not clamped onto it.
  EXPECT_EQ(GetPixel(dc.Get(), 4, 2), RGB(0, 0, 0));
}

TEST(SetPixel, RoundTripsExactlyAt24And32Bits) {
  const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(1, 2, 3), RGB(200, 100, 50),
                              RGB(0x12, 0x34, 0x56)};
  for (int bits : {24, 32}) {
    OwnedBitmap bitmap(4, 4, bits);
    MemoryDc dc(bitmap.Get());
    for (COLORREF c : colours) {
      EXPECT_EQ(SetPixel(dc.Get(), 3, 2, c), c) << bits << " bits, colour " << std::hex << c;
      EXPECT_EQ(GetPixel(dc.Get(), 3, 2), c) << bits << " bits, colour " << std::hex << c;
    }
    // 24 bits: blue, green, red in memory.
    SetPixel(dc.Get(), 1, 0, RGB(10, 20, 30));
    // Pixel (1, 0) starts one pixel into the first row, at byte 3 for 24 bits and byte 4 for 32.
    const BYTE* p = bitmap.View().Bits + (bits / 8);
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);
  }
}

// A pixel's bytes are read and written one by one: its neighbours keep theirs, and the last pixel
// of a bitmap (no row padding at width 4) is reached without touching a byte behind it.
TEST(SetPixel, TouchesOnlyThePixelsOwnBytes) {
  struct Case {
    int Bits, X, Y;
  };
  for (const Case& c :
       {Case{24, 3, 2}, Case{24, 0, 0}, Case{24, 1, 1}, Case{32, 3, 2}, Case{16, 3, 2}}) {
    OwnedBitmap bitmap(4, 3, c.Bits);
    MemoryDc dc(bitmap.Get());
    const BitmapView view = bitmap.View();
    const std::size_t size = static_cast<std::size_t>(view.Pitch) * view.Height;
    std::memset(view.Bits, 0xA5, size);
    const std::vector<BYTE> before(view.Bits, view.Bits + size);
    // At 16 bits the colour must survive the cut to 5 bits a channel, or the equality checks would
    // fail. 0x84 becomes 16 and expands to 128 + 4 = 0x84 again; 0x42 and 0x08 come back unchanged
    // in the same way.
    const COLORREF asked = c.Bits == 16 ? RGB(0x84, 0x42, 0x08) : RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(SetPixel(dc.Get(), c.X, c.Y, asked), asked) << c.Bits << " bits";
    EXPECT_EQ(GetPixel(dc.Get(), c.X, c.Y), asked) << c.Bits << " bits";
    // For pixel (3, 2) at 24 bits the row pitch is 12, so the first byte is 2 * 12 + 3 * 3 = 33
    // and the pixel takes bytes 33 to 35, the last of 36.
    const std::size_t first = static_cast<std::size_t>(c.Y) * view.Pitch + c.X * (c.Bits / 8);
    for (std::size_t i = 0; i < size; ++i) {
      if (i >= first && i < first + c.Bits / 8) continue;
      ASSERT_EQ(view.Bits[i], before[i])
          << c.Bits << " bits, pixel (" << c.X << ", " << c.Y << "), byte " << i;
    }
  }
}

TEST(SetPixel, SixteenBitsKeepsTheTopFiveBits) {
  OwnedBitmap bitmap(2, 1, 16);
  MemoryDc dc(bitmap.Get());
  // 5-5-5: r 200 -> 25, g 100 -> 12, b 50 -> 6; read back with the bits repeated.
  EXPECT_EQ(SetPixel(dc.Get(), 0, 0, RGB(200, 100, 50)), RGB(206, 99, 49));
  EXPECT_EQ(GetPixel(dc.Get(), 0, 0), RGB(206, 99, 49));
  const BYTE* p = bitmap.View().Bits;
  // The packed value is 25 << 10 | 12 << 5 | 6 = 0x6400 + 0x180 + 6 = 0x6586, stored low byte
  // first.
  EXPECT_EQ(p[0] | (p[1] << 8), 0x6586);
  EXPECT_EQ(SetPixel(dc.Get(), 1, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
}

TEST(SetPixel, EightBitsStoresTheNearestPaletteColour) {
  // RGBQUAD lists blue, green, red, so entry 2 is a red of 200, not a blue.
  const std::array<RGBQUAD, 4> palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0},
                                          RGBQUAD{0, 0, 200, 0}, RGBQUAD{128, 128, 128, 0}};
  OwnedBitmap bitmap(3, 1, 8, palette.data(), 4);
  MemoryDc dc(bitmap.Get());
  struct Case {
    COLORREF Asked, Stored;
    BYTE Index;
  };
  const Case cases[] = {{RGB(180, 10, 0), RGB(200, 0, 0), 2},
                        {RGB(250, 240, 230), RGB(255, 255, 255), 1},
                        {RGB(120, 130, 140), RGB(128, 128, 128), 3},
                        {RGB(10, 20, 10), RGB(0, 0, 0), 0},
                        // Equally far from black and grey: the lower index wins.
                        {RGB(64, 64, 64), RGB(0, 0, 0), 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetPixel(dc.Get(), 1, 0, c.Asked), c.Stored) << std::hex << c.Asked;
    EXPECT_EQ(GetPixel(dc.Get(), 1, 0), c.Stored) << std::hex << c.Asked;
    EXPECT_EQ(bitmap.View().Bits[1], c.Index) << std::hex << c.Asked;
  }
}

// Pixels share bytes here: 9 pixels take two bytes at 1 bit and five at 4 bits. The even pixels
// are all written before anything is read, so a write that spoiled a neighbour's bits shows up as
// a wrong colour.
TEST(SetPixel, LowBitCountsWriteTheirOwnPixelOnly) {
  for (int bits : {1, 4}) {
    OwnedBitmap bitmap(9, 1, bits);
    MemoryDc dc(bitmap.Get());
    for (int x = 0; x < 9; x += 2) SetPixel(dc.Get(), x, 0, RGB(255, 255, 255));
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(GetPixel(dc.Get(), x, 0), x % 2 ? RGB(0, 0, 0) : RGB(255, 255, 255))
          << bits << " bits, x " << x;
  }
}

// Writing through a window context must change the surface memory at once and also report the
// changed area, so that the pixel can reach the screen.
TEST(SetPixel, OnAWindowWritesTheSurfaceAndFlushesThePixel) {
  MemoryWindowSurface surface(4, 4, PixelFormat::Rgb565());
  const HWND window = RegisterWindow(&surface);
  const HDC dc = GetDC(window);
  EXPECT_EQ(SetPixel(dc, 2, 1, RGB(255, 0, 0)), RGB(255, 0, 0));
  const SurfaceView view = surface.Pixels();
  // At 2 bytes a pixel, (2, 1) lies 4 bytes into the second row. Full red is 31 << 11 = 0xF800 in
  // 5-6-5.
  EXPECT_EQ(view.Bits[view.Pitch + 4] | (view.Bits[view.Pitch + 5] << 8), 0xF800);
  ASSERT_EQ(surface.Flushes().size(), 1u);
  EXPECT_EQ(surface.Flushes()[0].left, 2);
  // The bottom edge is exclusive, so a single pixel in row 1 gives 2.
  EXPECT_EQ(surface.Flushes()[0].bottom, 2);
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 0, 0));
  ReleaseDC(window, dc);
  UnregisterWindow(window);
}

}  // namespace
