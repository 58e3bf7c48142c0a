/*
 * Reads bitmaps into DIB blocks with GetDIBits, writes blocks back with SetDIBits, and checks row
 * order, padding, conversions, colour tables and refused headers. Many tests call GetDIBits first
 * without a data pointer, which fills the header with the bitmap's own size and format, and then
 * again with that header to copy rows; tests that want another format fill the header by hand.
 * HeaderBlock supplies the header and room for a colour table, FillPattern24 makes pixels that
 * reveal their position, and the fixture lends the context. Rows in a block run bottom up unless
 * the header's height is negative.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "Display.h"
#include "GdiTestSupport.h"

namespace {

// The 1068-byte header block the DIB renderer hands to GetDIBits.
struct HeaderBlock {
  // 40 bytes of header and 256 colours of 4 bytes make 1068, so a full 8-bit table fits. The
  // alignment is what BITMAPINFO's 4-byte members need when the bytes are viewed as one.
  alignas(4) std::array<BYTE, 1068> Bytes{};
  // Win32 tells the kind of header by biSize, so it is set before any call. All else stays zero,
  // which for biCompression means BI_RGB.
  HeaderBlock() { Info()->bmiHeader.biSize = 40; }
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(Bytes.data()); }
  BITMAPINFOHEADER& Header() { return Info()->bmiHeader; }
  // Entry index starts at byte 40 + 4 * index, so entry 1 is at 44; index must stay within 0 to
  // 255. The bytes are copied out, so the result does not follow later changes to the block.
  RGBQUAD Colour(int index) const {
    RGBQUAD quad;
    std::memcpy(&quad, Bytes.data() + 40 + 4 * index, 4);
    return quad;
  }
};

// Fills a 24-bit bitmap so that every pixel's bytes name its position.
void FillPattern24(const BitmapView& view) {
  for (int y = 0; y < view.Height; ++y)
    for (int x = 0; x < view.Width; ++x) {
      // Rows are stepped by Pitch, so padding bytes are left alone. Values are cut to a byte: x
      // 300 gives blue 44.
      BYTE* p = view.Bits + y * view.Pitch + 3 * x;
      p[0] = static_cast<BYTE>(x);
      p[1] = static_cast<BYTE>(y);
      p[2] = static_cast<BYTE>(x * 7 + y);
    }
}

class DibBitsTest : public ::testing::Test {
 protected:
  // Serves only as the context argument. The bitmap is passed separately, and Win32 asks that it
  // not be selected into a context during the call.
  OwnedDc Dc{CreateCompatibleDC(nullptr)};
};

TEST_F(DibBitsTest, HeaderQueryReportsTheBitmapsOwnFormat) {
  const std::array<RGBQUAD, 3> palette = {RGBQUAD{1, 2, 3, 0}, RGBQUAD{4, 5, 6, 0},
                                          RGBQUAD{7, 8, 9, 0}};
  struct Case {
    int Width, Height, BitCount;
    DWORD SizeImage, ClrUsed;
  };
  // SizeImage is the padded row length times the height: 5 pixels of 8 bits take 8 bytes, times 2
  // rows. ClrUsed is 3 only at 8 bits, since the deeper bitmaps keep no palette although they are
  // given one.
  const Case cases[] = {{301, 5, 24, 904 * 5, 0},
                        {4, 3, 24, 12 * 3, 0},
                        {5, 2, 8, 8 * 2, 3},
                        {7, 1, 32, 28, 0},
                        {3, 3, 16, 8 * 3, 0}};
  for (const Case& c : cases) {
    OwnedBitmap bitmap(c.Width, c.Height, c.BitCount, palette.data(), 3);
    HeaderBlock block;
    // A null data pointer with zero rows asks for the header alone, and success is any nonzero
    // result.
    ASSERT_NE(GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS), 0)
        << c.Width << "x" << c.Height << " at " << c.BitCount;
    const BITMAPINFOHEADER& h = block.Header();
    EXPECT_EQ(h.biWidth, c.Width);
    EXPECT_EQ(h.biHeight, c.Height);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, c.BitCount);
    EXPECT_EQ(h.biCompression, BI_RGB);
    EXPECT_EQ(h.biSizeImage, c.SizeImage) << c.Width << "x" << c.Height << " at " << c.BitCount;
    EXPECT_EQ(h.biClrUsed, c.ClrUsed) << c.BitCount;
    // The query writes no colour table.
    EXPECT_EQ(block.Colour(0).rgbRed, 0);
  }
}

TEST_F(DibBitsTest, Width301At24BitsGives904ByteRowsBottomUp) {
  OwnedBitmap bitmap(301, 3, 24);
  FillPattern24(bitmap.View());
  HeaderBlock block;
  ASSERT_NE(GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS), 0);
  // Worked out from the header that the query filled, as a caller who does not know the bitmap
  // would do it.
  const LONG rowLength = DibRowLength(block.Header().biWidth, block.Header().biBitCount);
  ASSERT_EQ(rowLength, 904);
  // Sixteen spare bytes of a known value follow the three rows, to show a write past the block.
  std::vector<BYTE> data(static_cast<std::size_t>(rowLength) * 3 + 16, 0xCD);
  ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 3, data.data(), block.Info(), DIB_RGB_COLORS), 3);
  for (int blockRow = 0; blockRow < 3; ++blockRow) {
    const int pictureRow = 2 - blockRow;  // the block's first row is the picture's bottom row
    // Column 300 ends at byte 902 of the row, so byte 903 is padding and is not compared. Its red,
    // 2100 + row, wraps to 52 + row.
    for (int x : {0, 1, 150, 300}) {
      const BYTE* p = data.data() + blockRow * 904 + 3 * x;
      EXPECT_EQ(p[0], static_cast<BYTE>(x)) << "block row " << blockRow << ", x " << x;
      EXPECT_EQ(p[1], pictureRow) << "block row " << blockRow << ", x " << x;
      EXPECT_EQ(p[2], static_cast<BYTE>(x * 7 + pictureRow)) << "block row " << blockRow;
    }
  }
  for (std::size_t i = 904 * 3; i < data.size(); ++i)
    EXPECT_EQ(data[i], 0xCD) << "byte " << i << " behind the block was written";
}

TEST_F(DibBitsTest, WidthMultipleOfFourHasNoPadding) {
  OwnedBitmap bitmap(8, 2, 24);
  FillPattern24(bitmap.View());
  HeaderBlock block;
  GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS);
  // 8 pixels of 3 bytes are 24, already a multiple of 4.
  EXPECT_EQ(block.Header().biSizeImage, 3u * 8 * 2);
  std::vector<BYTE> data(48);
  ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 2, data.data(), block.Info(), DIB_RGB_COLORS), 2);
  // The second block row (the top picture row) starts right after 24 bytes.
  EXPECT_EQ(data[24 + 0], 0);
  EXPECT_EQ(data[24 + 1], 0);
  EXPECT_EQ(data[3 * 7 + 1], 1) << "last pixel of the first block row is picture row 1";
}

TEST_F(DibBitsTest, NegativeHeightGivesTopDownRows) {
  OwnedBitmap bitmap(5, 4, 24);
  FillPattern24(bitmap.View());
  HeaderBlock block;
  GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS);
  // Only the sign changes: the size still matches the bitmap, while a negative height asks for the
  // top row first. Rows of 5 pixels take 15 bytes, padded to 16.
  block.Header().biHeight = -4;
  std::vector<BYTE> data(16 * 4);
  ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 4, data.data(), block.Info(), DIB_RGB_COLORS), 4);
  // Byte 1 of a row is the green of its first pixel, which FillPattern24 set to the picture row.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(data[row * 16 + 1], row) << "block row " << row;
}

TEST_F(DibBitsTest, ScansCountFromTheBottomAndStopAtTheTop) {
  OwnedBitmap bitmap(4, 6, 24);
  FillPattern24(bitmap.View());
  HeaderBlock block;
  GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS);
  std::vector<BYTE> data(12 * 6, 0xEE);
  // Scans 4 and 5 are picture rows 1 and 0; more rows than exist are not copied.
  ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 4, 10, data.data(), block.Info(), DIB_RGB_COLORS), 2);
  // Scan n is picture row 5 - n, so scan 4 is row 1. It lands at the start of the buffer: the
  // start scan selects what is read, not where it is written.
  EXPECT_EQ(data[1], 1);
  EXPECT_EQ(data[12 + 1], 0);
  EXPECT_EQ(data[24], 0xEE) << "rows past the copied ones stay untouched";
  // The last scan is 5, so starting at 6 leaves nothing to copy and gives 0.
  EXPECT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 6, 1, data.data(), block.Info(), DIB_RGB_COLORS), 0);
}

TEST_F(DibBitsTest, EightBitReadWritesTheColourTable) {
  const std::array<RGBQUAD, 2> palette = {RGBQUAD{10, 20, 30, 0}, RGBQUAD{40, 50, 60, 0}};
  OwnedBitmap bitmap(3, 2, 8, palette.data(), 2);
  bitmap.View().Bits[0] = 1;  // top-left pixel
  HeaderBlock block;
  // This query fills the header only; the colour table checked below comes from the read with a
  // data pointer.
  GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS);
  std::vector<BYTE> data(4 * 2);
  ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 2, data.data(), block.Info(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(block.Header().biClrUsed, 2u);
  EXPECT_EQ(block.Colour(0).rgbBlue, 10);
  EXPECT_EQ(block.Colour(1).rgbRed, 60);
  EXPECT_EQ(data[4], 1) << "top-left pixel lies in the second (top) block row";
}

TEST_F(DibBitsTest, EightBitBitmapReadAs24BitsGoesThroughThePalette) {
  const std::array<RGBQUAD, 2> palette = {RGBQUAD{10, 20, 30, 0}, RGBQUAD{40, 50, 60, 0}};
  OwnedBitmap bitmap(2, 1, 8, palette.data(), 2);
  bitmap.View().Bits[1] = 1;
  HeaderBlock block;
  // Filled by hand because a query would report 8 bits; asking for 24 makes the read deliver
  // colours instead of indices.
  block.Header().biWidth = 2;
  block.Header().biHeight = 1;
  block.Header().biPlanes = 1;
  block.Header().biBitCount = 24;
  std::vector<BYTE> data(8, 0xEE);
  ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 1, data.data(), block.Info(), DIB_RGB_COLORS), 1);
  const std::array<BYTE, 8> expected = {10, 20, 30, 40, 50, 60, 0xEE, 0xEE};
  // Two pixels take 6 of the row's 8 bytes; the two padding bytes are not compared, so their
  // content is left open.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(data[i], expected[i]) << "byte " << i;
}

TEST_F(DibBitsTest, MismatchedHeadersAndUnsupportedFormatsFail) {
  OwnedBitmap bitmap(6, 4, 24);
  std::vector<BYTE> data(4096);
  struct Case {
    const char* What;
    LONG Width, Height;
    WORD BitCount;
    DWORD Compression;
  };
  // Apart from the value its name points at, each header fits the 6 by 4 bitmap. The compressed
  // case uses 8 bits, a depth at which a 24-bit bitmap can otherwise be read.
  const Case cases[] = {{"wrong width", 5, 4, 24, BI_RGB},
                        {"wrong height", 6, 3, 24, BI_RGB},
                        {"4 bits from a 24-bit bitmap", 6, 4, 4, BI_RGB},
                        {"1 bit from a 24-bit bitmap", 6, 4, 1, BI_RGB},
                        {"unknown bit count", 6, 4, 12, BI_RGB},
                        {"bit fields at 24 bits", 6, 4, 24, BI_BITFIELDS},
                        {"compressed", 6, 4, 8, 1}};
  for (const Case& c : cases) {
    HeaderBlock block;
    block.Header().biWidth = c.Width;
    block.Header().biHeight = c.Height;
    block.Header().biBitCount = c.BitCount;
    block.Header().biCompression = c.Compression;
    // Reading and writing must both refuse the header, with 0 as the result.
    EXPECT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 4, data.data(), block.Info(), DIB_RGB_COLORS), 0)
        << c.What;
    EXPECT_EQ(SetDIBits(Dc.Get(), bitmap.Get(), 0, 4, data.data(), block.Info(), DIB_RGB_COLORS), 0)
        << c.What;
  }
}

TEST_F(DibBitsTest, ReadConversionsOfOnePixel) {
  // One pixel (r 200, g 100, b 50) in every block format, read from and written into bitmaps.
  struct Case {
    int BitmapBits;
    WORD DataBits;
    std::vector<BYTE> Data;  // the pixel's bytes in the block
  };
  // 5-5-5: r 25, g 12, b 6 -> 0x6586; read back, bits repeat: 206, 99, 49.
  const Case cases[] = {{24, 24, {50, 100, 200}}, {24, 32, {50, 100, 200, 0}},
                        {32, 24, {50, 100, 200}}, {32, 32, {50, 100, 200, 0}},
                        {24, 16, {0x86, 0x65}},   {16, 16, {0x86, 0x65}},
                        {16, 24, {49, 99, 206}},  {16, 32, {49, 99, 206, 0}}};
  for (const Case& c : cases) {
    OwnedBitmap bitmap(1, 1, c.BitmapBits);
    MemoryDc dc(bitmap.Get());
    // SetPixel returns the colour as stored. At 16 bits red 200 becomes 200 >> 3 = 25 and comes
    // back as 25 << 3 | 25 >> 2 = 206.
    ASSERT_EQ(SetPixel(dc.Get(), 0, 0, RGB(200, 100, 50)) & 0xFFFFFF,
              c.BitmapBits == 16 ? RGB(206, 99, 49) : RGB(200, 100, 50));
    // Takes the bitmap out of dc before it is handed to GetDIBits.
    SelectObject(dc.Get(), nullptr);
    HeaderBlock block;
    block.Header().biWidth = 1;
    block.Header().biHeight = 1;
    block.Header().biBitCount = c.DataBits;
    std::vector<BYTE> data(4, 0);
    ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 1, data.data(), block.Info(), DIB_RGB_COLORS),
              1);
    for (std::size_t i = 0; i < c.Data.size(); ++i)
      EXPECT_EQ(data[i], c.Data[i]) << c.BitmapBits << " read as " << c.DataBits << ", byte " << i;
  }
}

TEST_F(DibBitsTest, SetDIBitsWritesRowsBackUnchanged) {
  OwnedBitmap source(7, 3, 24);
  FillPattern24(source.View());
  OwnedBitmap target(7, 3, 24);
  HeaderBlock block;
  GetDIBits(Dc.Get(), source.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS);
  std::vector<BYTE> data(24 * 3);
  ASSERT_EQ(GetDIBits(Dc.Get(), source.Get(), 0, 3, data.data(), block.Info(), DIB_RGB_COLORS), 3);
  // One header serves both calls, so the bottom-up order cancels out; if only one of them flipped
  // the rows, the picture would come back upside down.
  ASSERT_EQ(SetDIBits(Dc.Get(), target.Get(), 0, 3, data.data(), block.Info(), DIB_RGB_COLORS), 3);
  const BitmapView a = source.View();
  const BitmapView b = target.View();
  // Compares the 21 bytes of 7 pixels and skips the 3 padding bytes of each row.
  for (int y = 0; y < 3; ++y)
    EXPECT_EQ(std::memcmp(a.Bits + y * a.Pitch, b.Bits + y * b.Pitch, 21), 0) << "row " << y;
}

TEST_F(DibBitsTest, SetDIBitsIntoEightBitsTakesTheNearestPaletteEntry) {
  const std::array<RGBQUAD, 3> palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0},
                                          RGBQUAD{0, 0, 200, 0}};
  OwnedBitmap bitmap(3, 1, 8, palette.data(), 3);
  HeaderBlock block;
  block.Header().biWidth = 3;
  block.Header().biHeight = 1;
  block.Header().biBitCount = 24;
  // Blue, green, red: near red, near white, near black.
  const std::vector<BYTE> data = {10, 0, 180, 240, 250, 230, 20, 30, 10, 0, 0, 0};
  ASSERT_EQ(SetDIBits(Dc.Get(), bitmap.Get(), 0, 1, data.data(), block.Info(), DIB_RGB_COLORS), 1);
  const BYTE* pixels = bitmap.View().Bits;
  // The first pixel is red 180, green 0, blue 10: only 20 and 10 away from entry 2, whose red is
  // 200, but 180 away from black in red alone.
  EXPECT_EQ(pixels[0], 2);
  EXPECT_EQ(pixels[1], 1);
  EXPECT_EQ(pixels[2], 0);
}

TEST_F(DibBitsTest, EightBitDataMapsItsTableToTheBitmapsPalette) {
  const std::array<RGBQUAD, 2> bitmapPalette = {RGBQUAD{0, 0, 255, 0}, RGBQUAD{255, 0, 0, 0}};
  OwnedBitmap bitmap(2, 1, 8, bitmapPalette.data(), 2);
  HeaderBlock block;
  block.Header().biWidth = 2;
  block.Header().biHeight = 1;
  block.Header().biBitCount = 8;
  block.Header().biClrUsed = 2;
  // The data's table names the same two colours the other way round.
  const RGBQUAD table[2] = {bitmapPalette[1], bitmapPalette[0]};
  // The colour table starts right after the 40-byte header, and the data's indices refer to it,
  // not to the bitmap's palette.
  std::memcpy(block.Bytes.data() + 40, table, sizeof table);
  const std::vector<BYTE> data = {0, 1, 0, 0};
  ASSERT_EQ(SetDIBits(Dc.Get(), bitmap.Get(), 0, 1, data.data(), block.Info(), DIB_RGB_COLORS), 1);
  // Index 0 is blue in the block's table, and blue is entry 1 of the bitmap's palette.
  EXPECT_EQ(bitmap.View().Bits[0], 1);
  EXPECT_EQ(bitmap.View().Bits[1], 0);
  // With the bitmap's own table the indices go in as they are.
  std::memcpy(block.Bytes.data() + 40, bitmapPalette.data(), sizeof table);
  ASSERT_EQ(SetDIBits(Dc.Get(), bitmap.Get(), 0, 1, data.data(), block.Info(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(bitmap.View().Bits[0], 0);
  EXPECT_EQ(bitmap.View().Bits[1], 1);
}

TEST_F(DibBitsTest, EmptyBitmapsAreQueriedButCopyNoRows) {
  OwnedBitmap bitmap(0, 0, 24);
  ASSERT_NE(bitmap.Get(), nullptr);
  HeaderBlock block;
  ASSERT_NE(GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, nullptr, block.Info(), DIB_RGB_COLORS), 0);
  // An empty bitmap has no rows, so the image size is 0 while the query itself still succeeds.
  EXPECT_EQ(block.Header().biSizeImage, 0u);
  BYTE data[4] = {};
  // With a data pointer the result counts copied rows, so 0 is the right answer here.
  EXPECT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 0, data, block.Info(), DIB_RGB_COLORS), 0);
}

TEST_F(DibBitsTest, EightBitReadOfATrueColourBitmapUsesTheSystemPalette) {
  OwnedBitmap bitmap(1, 1, 24);
  MemoryDc dc(bitmap.Get());
  SetPixel(dc.Get(), 0, 0, RGB(255, 0, 128));
  // As with the other reads, the bitmap leaves dc before GetDIBits gets it.
  SelectObject(dc.Get(), nullptr);
  HeaderBlock block;
  block.Header().biWidth = 1;
  block.Header().biHeight = 1;
  block.Header().biBitCount = 8;
  BYTE data[4] = {};
  ASSERT_EQ(GetDIBits(Dc.Get(), bitmap.Get(), 0, 1, data, block.Info(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(block.Header().biClrUsed, 256u);
  const auto& system = Display::Current().SystemPalette();
  // The bitmap has no palette of its own, so the block receives all 256 system entries, 1024
  // bytes, and the index in data refers to that table.
  EXPECT_EQ(std::memcmp(block.Bytes.data() + 40, system.data(), 1024), 0);
  // The nearest system colour of (255, 0, 128) is the cube's (255, 0, 153), index 10 + 5*36 + 3.
  EXPECT_EQ(data[0], 193);
}

}  // namespace
