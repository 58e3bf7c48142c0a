/*
 * Checks the 24-bit blend against values worked out by hand and against the channel rule on random
 * bytes. The blend takes its level from the shared table, so BuildBlendTable has to run before
 * each change of level. Result buffers are filled with a sentinel first, which exposes writes to
 * padding or past the end.
 */
#include "BlendDIB24.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "BlendTable.h"
#include "BlendTestSupport.h"

namespace {

using blendtest::ExpectedChannel;
using blendtest::RandomBytes;
using blendtest::Sentinel;

struct Triplet {
  std::int32_t Level;
  BYTE Result[3];
};

TEST(BlendDIB24, BlendsEachByteOfAPixelAlike) {
  const BYTE a[4] = {0, 255, 200, 0}, b[4] = {255, 0, 100, 0};
  // At level 64, 0 to 255 moves by 127.5, cut to 127, and 255 to 0 gives 255 - 127 = 128. The
  // steps are cut towards zero, so the two directions are not mirror images.
  const Triplet cases[] = {
      {64, {127, 128, 150}}, {1, {1, 254, 200}},   {127, {253, 2, 101}},
      {0, {0, 255, 200}},    {128, {255, 0, 100}},
  };
  for (const Triplet& c : cases) {
    BuildBlendTable(c.Level);
    BYTE result[4] = {Sentinel, Sentinel, Sentinel, Sentinel};
    BlendDIB24(1, 1, a, b, result);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(result[i], c.Result[i]) << "level " << c.Level << ", byte " << i;
    EXPECT_EQ(result[3], Sentinel) << "level " << c.Level << ", padding byte";
  }
}

struct Geometry {
  std::int32_t Width, Height;
  std::size_t RowLength;
};

// Every row: the first 3 * width bytes blended, the padding up to the row length untouched; the
// bytes after the last row untouched.
TEST(BlendDIB24, BlendsRowsOfTheDibRowLengthAndSkipsThePadding) {
  // RowLength is 3 * width rounded up to a multiple of four: 5 pixels need 15 bytes and take 16,
  // 301 need 903 and take 904.
  const Geometry cases[] = {{5, 3, 16}, {4, 3, 12}, {1, 3, 4}, {301, 4, 904}, {2, 1, 8}};
  const std::int32_t levels[] = {1, 64, 127, 128};
  for (const Geometry& g : cases) {
    const std::size_t size = g.RowLength * g.Height;
    const std::vector<BYTE> a = RandomBytes(size, 1), b = RandomBytes(size, 2);
    for (std::int32_t level : levels) {
      BuildBlendTable(level);
      // Eight extra bytes after the last row catch a write past the end.
      std::vector<BYTE> result(size + 8, Sentinel);
      BlendDIB24(g.Width, g.Height, a.data(), b.data(), result.data());
      for (std::size_t i = 0; i < result.size(); ++i) {
        const std::size_t column = i % g.RowLength;
        const bool blended = i < size && column < 3 * static_cast<std::size_t>(g.Width);
        const int expected = blended ? ExpectedChannel(level, a[i], b[i]) : Sentinel;
        ASSERT_EQ(result[i], expected) << "width " << g.Width << ", level " << level << ", row "
                                       << i / g.RowLength << ", byte " << column;
      }
    }
  }
}

// Zero and negative sizes must both count as nothing to do.
TEST(BlendDIB24, LeavesTheResultAloneWithoutPixels) {
  const std::int32_t sizes[][2] = {{0, 3}, {3, 0}, {0, 0}, {-1, 3}, {3, -1}};
  BuildBlendTable(64);
  const std::vector<BYTE> a(64, 0), b(64, 255);
  for (const auto& size : sizes) {
    std::vector<BYTE> result(64, Sentinel);
    BlendDIB24(size[0], size[1], a.data(), b.data(), result.data());
    EXPECT_EQ(result, std::vector<BYTE>(64, Sentinel))
        << "width " << size[0] << ", height " << size[1];
  }
}

}  // namespace
