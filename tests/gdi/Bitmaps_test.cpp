/*
 * Checks how bitmap storage is created and copied: row pitch and zeroed bits, sizes that are
 * refused, palette limits by bit count, and copies whose pixels are independent of the original.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "GdiTestSupport.h"

namespace {

TEST(CreateBitmapStorage, PitchIsTheDibRowLength) {
  struct Case {
    int Width, BitCount, Pitch;
  };
  // Rows are padded to multiples of 4 bytes: 33 pixels of one bit need 5 bytes and get 8.
  const Case cases[] = {{301, 24, 904}, {4, 24, 12}, {1, 1, 4},  {33, 1, 8},
                        {9, 4, 8},      {5, 8, 8},   {3, 16, 8}, {3, 32, 12}};
  for (const Case& c : cases) {
    OwnedBitmap bitmap(c.Width, 2, c.BitCount);
    const BitmapView view = bitmap.View();
    EXPECT_EQ(view.Pitch, c.Pitch) << c.Width << " pixels at " << c.BitCount << " bits";
    EXPECT_EQ(view.Width, c.Width);
    EXPECT_EQ(view.BitCount, c.BitCount);
    for (int i = 0; i < view.Pitch * 2; ++i) ASSERT_EQ(view.Bits[i], 0) << "byte " << i;
  }
}

TEST(CreateBitmapStorage, ImpossibleSizesGiveNoBitmap) {
  struct Case {
    int Width, Height, BitCount;
  };
  // The last case overflows only when rows are counted: its pitch of 1073741824 fits an int, three
  // such rows do not. Each case must give null, not a smaller buffer.
  const Case cases[] = {{-1, 1, 24},        {1, -1, 24},        {1, 1, 12},
                        {1, 1, 0},          {INT_MAX, 1, 32},   {INT_MAX, INT_MAX, 24},
                        {70000, 70000, 32}, {INT_MAX / 2, 3, 8}};
  for (const Case& c : cases)
    EXPECT_EQ(CreateBitmapStorage(c.Width, c.Height, c.BitCount), nullptr)
        << c.Width << "x" << c.Height << " at " << c.BitCount;
  OwnedBitmap empty(0, 0, 24);
  EXPECT_NE(empty.Get(), nullptr) << "an empty bitmap is legal";
}

TEST(CreateBitmapStorage, PaletteBitmapsKeepTheirPalette) {
  const std::array<RGBQUAD, 3> palette = {RGBQUAD{1, 2, 3, 0}, RGBQUAD{4, 5, 6, 0},
                                          RGBQUAD{7, 8, 9, 0}};
  OwnedBitmap bitmap(2, 2, 8, palette.data(), 3);
  const BitmapView view = bitmap.View();
  ASSERT_EQ(view.PaletteCount, 3);
  EXPECT_EQ(view.Palette[2].rgbRed, 9);
  OwnedBitmap truecolour(2, 2, 24, palette.data(), 3);
  EXPECT_EQ(truecolour.View().PaletteCount, 0) << "no palette above 8 bits";
  OwnedBitmap mono(2, 2, 1, palette.data(), 3);
  EXPECT_EQ(mono.View().PaletteCount, 2) << "at most two entries at one bit";
  OwnedBitmap defaulted(2, 2, 8);
  // Without a palette argument an 8-bit bitmap has an entry for each index a byte can hold.
  EXPECT_EQ(defaulted.View().PaletteCount, 256);
}

TEST(CopyBitmapStorage, CopiesAreIndependent) {
  const std::array<RGBQUAD, 2> palette = {RGBQUAD{1, 2, 3, 0}, RGBQUAD{4, 5, 6, 0}};
  OwnedBitmap original(3, 2, 8, palette.data(), 2);
  original.View().Bits[1] = 1;
  OwnedBitmap copy(CopyBitmapStorage(original.Get()));
  ASSERT_NE(copy.Get(), nullptr);
  const BitmapView a = original.View();
  const BitmapView b = copy.View();
  EXPECT_NE(a.Bits, b.Bits);
  EXPECT_EQ(b.Width, 3);
  EXPECT_EQ(b.Height, 2);
  EXPECT_EQ(b.BitCount, 8);
  EXPECT_EQ(b.PaletteCount, 2);
  EXPECT_EQ(b.Bits[1], 1);
  b.Bits[1] = 0;
  EXPECT_EQ(a.Bits[1], 1) << "writing the copy changed the original";
  MemoryDc dc(copy.Get());
  // Pixel (0, 0) still has index 0, whose entry 1, 2, 3 is blue, green, red, hence RGB(3, 2, 1).
  EXPECT_EQ(GetPixel(dc.Get(), 0, 0), RGB(3, 2, 1)) << "the copy reads through its own palette";
}

}  // namespace
