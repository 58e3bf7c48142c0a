/*
 * Blends two small pictures into a result buffer and checks the outcome byte by byte, first on
 * single pixels worked out by hand, then on random pictures with various widths and pitches.
 * BuildBlendTable has to run before BlendSurface24, because the level reaches the kernel through
 * that table and not as an argument. Descriptions without pixels, or with a pixel size other than
 * 24 or 32 bits, must leave the result untouched.
 */
#include "BlendSurface24.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "BlendTable.h"
#include "BlendTestSupport.h"

namespace {

using blendtest::ExactSize;
using blendtest::ExpectedChannel;
using blendtest::MakeDesc;
using blendtest::RandomBytes;
using blendtest::Sentinel;

struct Quad {
  std::int32_t Level;
  BYTE Result[4];
};

// The result's fourth byte starts as 51 while the pictures hold 17 and 34 there, so a copied or
// blended byte would show. The other three follow the channel rule: at level 127 the first is 10 +
// trunc(127 * 100 / 128) = 10 + 99 = 109.
TEST(BlendSurface24, KeepsTheFourthByteOfA32BitPixel) {
  const BYTE a[4] = {10, 20, 30, 17}, b[4] = {110, 220, 130, 34};
  const Quad cases[] = {
      {64, {60, 120, 80, 51}},    {1, {10, 21, 30, 51}}, {127, {109, 218, 129, 51}},
      {128, {110, 220, 130, 51}}, {0, {10, 20, 30, 51}},
  };
  const DDSURFACEDESC desc = MakeDesc(1, 1, 4, 32);
  for (const Quad& c : cases) {
    BuildBlendTable(c.Level);
    BYTE result[4] = {0, 0, 0, 51};
    BlendSurface24(a, b, result, desc, desc, desc);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(result[i], c.Result[i]) << "level " << c.Level << ", byte " << i;
  }
}

struct Geometry {
  DWORD BitCount, Width, Height;
  LONG Pitch1, Pitch2, PitchBlend;
};

// Checks every byte of the result buffer, which runs a few sentinel bytes past its last row; the
// picture buffers end exactly where their last row's pixels end.
void ExpectBlended(const Geometry& g, std::int32_t level) {
  const std::size_t bytesPerPixel = g.BitCount / 8, rowBytes = g.Width * bytesPerPixel;
  const std::vector<BYTE> a = RandomBytes(ExactSize(g.Height, g.Pitch1, rowBytes), 3);
  const std::vector<BYTE> b = RandomBytes(ExactSize(g.Height, g.Pitch2, rowBytes), 4);
  std::vector<BYTE> result(g.Height * g.PitchBlend + 8, Sentinel);
  // Only Desc1's size and format count; the others give their pitch alone.
  const DDSURFACEDESC desc1 = MakeDesc(g.Width, g.Height, g.Pitch1, g.BitCount);
  const DDSURFACEDESC desc2 = MakeDesc(g.Width + 7, 0, g.Pitch2, 8);
  const DDSURFACEDESC descBlend = MakeDesc(0, g.Height + 9, g.PitchBlend, 16);
  BuildBlendTable(level);
  BlendSurface24(a.data(), b.data(), result.data(), desc1, desc2, descBlend);
  for (std::size_t i = 0; i < result.size(); ++i) {
    const std::size_t row = i / g.PitchBlend, column = i % g.PitchBlend;
    // Row padding, the bytes after the last row and the fourth byte of a 32-bit pixel must keep
    // the sentinel. At 32 bits and width 5, rowBytes is 20 and columns 3, 7, 11, 15 and 19 are
    // left out; at 24 bits the remainder is always below 3.
    const bool blended = row < g.Height && column < rowBytes && column % bytesPerPixel < 3;
    // The pictures may be indexed for blended bytes only: they have no padding after their last
    // row, so other columns could lie past their end.
    const int expected =
        blended ? ExpectedChannel(level, a[row * g.Pitch1 + column], b[row * g.Pitch2 + column])
                : Sentinel;
    ASSERT_EQ(result[i], expected) << g.BitCount << " bits, width " << g.Width << ", level "
                                   << level << ", row " << row << ", byte " << column;
  }
}

TEST(BlendSurface24, WalksEachBufferWithItsOwnPitch) {
  const Geometry cases[] = {
      {24, 5, 3, 16, 20, 24},         {24, 1, 4, 3, 5, 4},    {24, 301, 3, 903, 904, 1000},
      {24, 8, 2, 24, 24, 24},         {32, 5, 3, 20, 20, 20}, {32, 1, 3, 4, 8, 12},
      {32, 301, 3, 1204, 1208, 1300}, {32, 4, 2, 16, 24, 20},
  };
  for (const Geometry& g : cases) {
    for (std::int32_t level : {1, 64, 127, 128}) ExpectBlended(g, level);
  }
}

TEST(BlendSurface24, LeavesTheResultAloneWithoutPixelsOrWithAnotherPixelSize) {
  const DDSURFACEDESC cases[] = {
      MakeDesc(0, 3, 16, 24), MakeDesc(3, 0, 16, 24), MakeDesc(0, 3, 16, 32),
      MakeDesc(3, 0, 16, 32), MakeDesc(3, 3, 16, 16), MakeDesc(3, 3, 16, 8),
      MakeDesc(3, 3, 16, 40),
  };
  BuildBlendTable(64);
  // Black and white blended at level 64 give 127, which differs from the sentinel, so a channel
  // blended by mistake is noticed.
  const std::vector<BYTE> a(64, 0), b(64, 255);
  for (const DDSURFACEDESC& desc : cases) {
    std::vector<BYTE> result(64, Sentinel);
    BlendSurface24(a.data(), b.data(), result.data(), desc, desc, desc);
    EXPECT_EQ(result, std::vector<BYTE>(64, Sentinel))
        << "width " << desc.dwWidth << ", height " << desc.dwHeight << ", bits "
        << desc.ddpfPixelFormat.dwRGBBitCount;
  }
}

}  // namespace
