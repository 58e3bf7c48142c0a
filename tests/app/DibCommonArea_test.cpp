// Blending the area that 24-bit DIB blocks of differing sizes and row orders have in common.
#include "DibCommonArea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BlendTable.h"
#include "LumarisFixture.h"

namespace {

constexpr BYTE Sentinel = 0xEE;
constexpr std::size_t Guard = 16;

// One block: the picture's pixels at their rows for the header's row order, row padding and a
// guard behind the block filled with the sentinel.
struct TestBlock {
  BITMAPINFOHEADER Header{};
  std::vector<BYTE> Bytes;

  TestBlock(LONG width, LONG height, const PixelFunction& pixel) {
    Header.biSize = sizeof(BITMAPINFOHEADER);
    Header.biWidth = width;
    Header.biHeight = height;
    Header.biBitCount = 24;
    const LONG rows = std::abs(height);
    // Room for the padded rows plus the guard, all sentinel at first; the loop then overwrites
    // only pixel bytes. A block of 5 x 4 has 15 pixel bytes in rows of 16, so 64 bytes and 16 of
    // guard.
    Bytes.assign(static_cast<std::size_t>(DibRowLength(width, 24) * rows) + Guard, Sentinel);
    for (LONG y = 0; y < rows; ++y) {
      for (LONG x = 0; x < width; ++x) {
        const Rgb colour = pixel(x, y);
        BYTE* at = PixelAt(x, y);
        at[0] = colour.Blue;
        at[1] = colour.Green;
        at[2] = colour.Red;
      }
    }
  }
  BYTE* PixelAt(LONG x, LONG y) {
    const LONG rows = std::abs(Header.biHeight);
    // A positive height stores the bottom row first: of 4 rows, picture row 0 is block row 3. With
    // a negative height the two are the same.
    const LONG blockRow = Header.biHeight > 0 ? rows - 1 - y : y;
    return Bytes.data() + blockRow * DibRowLength(Header.biWidth, 24) + 3 * x;
  }
  Rgb Pixel(LONG x, LONG y) {
    const BYTE* at = PixelAt(x, y);
    return {at[2], at[1], at[0]};
  }
  // The view points into Bytes, so it must not outlive the block.
  DibRows Rows() { return DibRows(Header, Bytes.data()); }
};

struct AreaCase {
  const char* Name;
  LONG Width1, Height1;  // signed: negative for top-down rows
  LONG Width2, Height2;
};

class DibCommonAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(DibCommonAreaTest, BlendsOnlyTheCommonAreaAlignedAtTheTop) {
  const AreaCase& c = GetParam();
  TestBlock pic1(c.Width1, c.Height1, PatternA);
  TestBlock pic2(c.Width2, c.Height2, PatternB);
  // Starts as picture one, because blending leaves pixels outside the common area as they were and
  // the test expects picture one there.
  TestBlock blend(c.Width1, c.Height1, PatternA);
  const std::vector<BYTE> pic1Before = pic1.Bytes, pic2Before = pic2.Bytes;
  constexpr int level = 64;
  // BlendCommonArea takes no level, so the table must be built for it first.
  BuildBlendTable(level);
  BlendCommonArea(pic1.Rows(), pic2.Rows(), blend.Rows());

  const LONG rows1 = std::abs(c.Height1), rows2 = std::abs(c.Height2);
  for (LONG y = 0; y < rows1; ++y) {
    for (LONG x = 0; x < c.Width1; ++x) {
      // Both pictures are aligned at their top left corner whatever their row order. For
      // "TopDownSmaller", 3 x -2 against 5 x 4, columns 0 to 2 of rows 0 and 1 are blended.
      const bool common = x < c.Width2 && y < rows2;
      const Rgb expected =
          common ? ExpectedBlend(PatternA(x, y), PatternB(x, y), level) : PatternA(x, y);
      ASSERT_EQ(blend.Pixel(x, y), expected) << c.Name << ", pixel (" << x << ", " << y << ")";
    }
  }
  // Padding and the guard behind the block keep the sentinel; the pictures are only read.
  const std::size_t rowLength = DibRowLength(c.Width1, 24);
  // The offset is divided by the row length, so Width1 has to be positive in the cases. For width
  // 5 the remainder 15 is padding, and for 4 rows the guard is bytes 64 to 79.
  for (std::size_t offset = 0; offset < blend.Bytes.size(); ++offset) {
    const bool padding = offset % rowLength >= static_cast<std::size_t>(3 * c.Width1);
    const bool guard = offset >= blend.Bytes.size() - Guard;
    if (padding || guard) {
      ASSERT_EQ(blend.Bytes[offset], Sentinel) << c.Name << ", byte " << offset;
    }
  }
  EXPECT_EQ(pic1.Bytes, pic1Before) << c.Name;
  EXPECT_EQ(pic2.Bytes, pic2Before) << c.Name;
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DibCommonAreaTest,
    ::testing::Values(AreaCase{"Same", 5, 4, 5, 4}, AreaCase{"Narrower", 5, 4, 3, 4},
                      AreaCase{"Shorter", 5, 4, 5, 2}, AreaCase{"Wider", 5, 4, 9, 4},
                      AreaCase{"Taller", 5, 4, 5, 7}, AreaCase{"TopDownPicture2", 5, 4, 5, -4},
                      AreaCase{"TopDownSmaller", 5, 4, 3, -2},
                      AreaCase{"TopDownPicture1", 6, -3, 4, 5},
                      AreaCase{"BothTopDown", 7, -3, 5, -6}, AreaCase{"EmptyPicture2", 5, 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DibCommonAreaRows, RowCountAndLengthFollowTheHeader) {
  struct Case {
    LONG Width, Height;
    LONG Rows, Length;
  };
  // 301 pixels take 903 bytes, rounded up to a multiple of four: 904. Four pixels fill 12 without
  // padding. A width of zero or less gives length 0, while the rows are still counted.
  for (const Case c : {Case{301, 2, 2, 904}, Case{4, -3, 3, 12}, Case{1, 1, 1, 4}, Case{0, 5, 5, 0},
                       Case{-3, 5, 5, 0}}) {
    BITMAPINFOHEADER header{};
    header.biWidth = c.Width;
    header.biHeight = c.Height;
    header.biBitCount = 24;
    EXPECT_EQ(DibRowCount(header), c.Rows) << c.Width << "x" << c.Height;
    EXPECT_EQ(DibBlockRowLength(header), c.Length) << c.Width << "x" << c.Height;
  }
}

}  // namespace
