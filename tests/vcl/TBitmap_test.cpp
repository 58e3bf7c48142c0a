/*
 * Tests the bitmap class by its pixels, palette and handle. Source bitmaps come from
 * MakePatternBitmap, whose colour at a position PatternColour gives, or from records built here
 * and passed to Assign through RecordGraphic. Results are read back with GDI calls on the canvas
 * handle or with GetBitmapView, so storage and canvas have to agree. Assign is covered for
 * bitmaps, empty bitmaps, picture records with padded rows and records it must refuse.
 */
#include "TBitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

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
  // Changes the copy alone; the loop below then finds the whole pattern intact in the original,
  // which shared storage would not allow.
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
  // RGBQUAD stores blue, green, red, so {7, 8, 9, 0} has red 9 and {4, 5, 6, 0} has green 5.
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
  // Assigning a bitmap to itself must be harmless too, here with nothing in it.
  bitmap->Assign(*bitmap);
  EXPECT_TRUE(bitmap->Empty());
}

TEST(TBitmap, HandleSelectedIntoTheCanvasStillTakesDIBCalls) {
  auto bitmap = MakePatternBitmap(4, 3);
  // Asking for the canvas handle selects the bitmap into that context. Win32 documents GetDIBits
  // and SetDIBits for bitmaps that are not selected, but here both must work in this state.
  HDC canvas = bitmap->Canvas().Handle();
  ASSERT_NE(canvas, nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // Without a buffer and with a bit count of 0, the call just fills in the header.
  ASSERT_NE(GetDIBits(canvas, bitmap->Handle(), 0, 3, nullptr, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(info.bmiHeader.biWidth, 4);
  // DIB rows are padded to four bytes; 4 pixels of 3 bytes make 12, so three rows take 36.
  std::vector<BYTE> bits(DibRowLength(4, 24) * 3);
  // The query above wrote the bitmap's own format into the header, so the wanted one is set again
  // before pixels are fetched.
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
  // The handle value outlives its bitmap, and looking it up must fail instead of finding the old
  // storage.
  EXPECT_FALSE(GetBitmapView(handle, &view));
}

// A graphic that hands over a record made by the test.
class RecordGraphic : public TGraphic {
 public:
  explicit RecordGraphic(PictureRecord record) : Record(std::move(record)) {}
  PictureRecord Picture() override { return Record; }

 private:
  PictureRecord Record;
};

// A 3x2 record of the bit count and pitch, its bytes all `fill`.
PictureRecord RecordOf(int bitCount, int pitch, size_t bytes, BYTE fill) {
  PictureRecord record;
  record.Width = 3;
  record.Height = 2;
  record.BitCount = bitCount;
  record.Pitch = pitch;
  record.Pixels.assign(bytes, fill);
  return record;
}

// Rows padded beyond their pixels, with padding bytes that must not show up as pixels.
TEST(TBitmap, AssignTakesEachPixelOfAPictureRecord) {
  struct Case {
    const char* Name;
    int BitCount;
    int Pitch;
  };
  const Case cases[] = {{"24 bits, padded rows", 24, 12}, {"8 bits, padded rows", 8, 7}};
  const std::vector<RGBQUAD> palette = {{0, 0, 0, 0}, {10, 20, 30, 0}, {40, 50, 60, 0}};
  for (const Case& c : cases) {
    // At 24 bits a row uses 9 of its 12 bytes, at 8 bits 3 of 7. The rest keeps 0xEE, so a copy
    // that ignores the pitch reads padding as pixels.
    PictureRecord record = RecordOf(c.BitCount, c.Pitch, static_cast<size_t>(c.Pitch) * 2, 0xEE);
    if (c.BitCount == 8) record.Palette = palette;
    const int bytes = c.BitCount / 8;
    for (int y = 0; y < 2; ++y) {
      for (int i = 0; i < 3 * bytes; ++i) {
        // At 8 bits the bytes are palette indices 0 to 2. At 24 bits they differ throughout: row 0
        // holds 0 to 8, row 1 holds 16 to 24.
        record.Pixels[static_cast<size_t>(y * c.Pitch + i)] =
            static_cast<BYTE>(c.BitCount == 8 ? (i + y) % 3 : 16 * y + i);
      }
    }
    RecordGraphic graphic(record);
    TBitmap bitmap;
    bitmap.Assign(graphic);
    ASSERT_EQ(bitmap.BitCount(), c.BitCount) << c.Name;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const BYTE* at = &record.Pixels[static_cast<size_t>(y * c.Pitch + x * bytes)];
        // 24-bit pixels lie in memory as blue, green, red, hence at[2] for red.
        const COLORREF expected =
            c.BitCount == 8 ? RGB(palette[*at].rgbRed, palette[*at].rgbGreen, palette[*at].rgbBlue)
                            : RGB(at[2], at[1], at[0]);
        EXPECT_EQ(GetPixel(bitmap.Canvas().Handle(), x, y), expected)
            << c.Name << ", pixel (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(TBitmap, AssignRefusesARecordWhosePixelsDoNotFillItsRows) {
  struct Case {
    const char* Name;
    int Pitch;
    size_t Bytes;
  };
  // A row needs 3 * 3 = 9 bytes, so a pitch of 8 is too short although 16 bytes fill two such
  // rows. With a pitch of 12, 12 bytes hold just the first of two rows.
  const Case cases[] = {{"rows shorter than their pixels", 8, 16}, {"last row missing", 12, 12}};
  for (const Case& c : cases) {
    RecordGraphic graphic(RecordOf(24, c.Pitch, c.Bytes, 0));
    TBitmap bitmap;
    EXPECT_THROW(bitmap.Assign(graphic), std::invalid_argument) << c.Name;
  }
}

}  // namespace
