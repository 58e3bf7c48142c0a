#include "TBitmap.h"

#include <gtest/gtest.h>

#include "Gdi.h"
#include "TestPictures.h"

namespace {

TEST(TBitmap, EmptyBitmap) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_EQ(bitmap.BitCount(), 0);
  EXPECT_EQ(bitmap.Handle(), nullptr);
  EXPECT_NE(bitmap.Canvas().Handle(), nullptr);
}

TEST(TBitmap, AssignMakesAnIndependentCopy) {
  auto original = MakePatternBitmap(5, 4);
  TBitmap copy;
  copy.Assign(*original);
  EXPECT_EQ(copy.Width(), 5);
  EXPECT_EQ(copy.Height(), 4);
  EXPECT_EQ(copy.BitCount(), 24);
  EXPECT_NE(copy.Handle(), original->Handle());
  SetPixel(copy.Canvas().Handle(), 2, 1, RGB(9, 8, 7));
  EXPECT_EQ(GetPixel(copy.Canvas().Handle(), 2, 1), RGB(9, 8, 7));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(GetPixel(original->Canvas().Handle(), x, y), PatternColour(x, y))
          << "original pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(TBitmap, AssignKeepsThePalette) {
  const RGBQUAD palette[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
  TBitmap original;
  original.AdoptHandle(CreateBitmapStorage(6, 2, 8, palette, 3));
  TBitmap copy;
  copy.Assign(original);
  BitmapView view;
  ASSERT_TRUE(GetBitmapView(copy.Handle(), &view));
  EXPECT_EQ(view.BitCount, 8);
  ASSERT_GE(view.PaletteCount, 3);
  EXPECT_EQ(view.Palette[2].rgbRed, 9);
  EXPECT_EQ(view.Palette[1].rgbGreen, 5);
}

TEST(TBitmap, AssigningAnEmptyBitmapEmptiesIt) {
  auto bitmap = MakePatternBitmap(2, 2);
  TBitmap empty;
  bitmap->Assign(empty);
  EXPECT_TRUE(bitmap->Empty());
  bitmap->Assign(*bitmap);
  EXPECT_TRUE(bitmap->Empty());
}

TEST(TBitmap, HandleSelectedIntoTheCanvasStillTakesDIBCalls) {
  auto bitmap = MakePatternBitmap(4, 3);
  HDC canvas = bitmap->Canvas().Handle();
  ASSERT_NE(canvas, nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_NE(GetDIBits(canvas, bitmap->Handle(), 0, 3, nullptr, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(info.bmiHeader.biWidth, 4);
  std::vector<BYTE> bits(DibRowLength(4, 24) * 3);
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  EXPECT_EQ(GetDIBits(canvas, bitmap->Handle(), 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(SetDIBits(canvas, bitmap->Handle(), 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3);
}

TEST(TBitmap, DestructionDeletesTheHandle) {
  HBITMAP handle = nullptr;
  {
    auto bitmap = MakePatternBitmap(3, 3);
    handle = bitmap->Handle();
    bitmap->Canvas().Handle();  // selected into the canvas's context
  }
  BitmapView view;
  EXPECT_FALSE(GetBitmapView(handle, &view));
}

}  // namespace
