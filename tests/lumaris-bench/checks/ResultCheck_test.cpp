// The check behind --verify: the rule it computes (hand-computed values), that it finds the one
// wrong pixel of a deliberately corrupted result in every layout, and that it agrees with the
// program's table kernels on pictures with odd sizes.
#include "ResultCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "BlendDIB24.h"
#include "BlendSurface16.h"
#include "BlendTable.h"
#include "DDrawRecords.h"

namespace {

// Owns its pixels as three bytes each in blue, green, red order, with no padding between rows.
// View hands out a raw pointer into Bytes, so a view must not outlive its Picture, and Bytes must
// not be resized while one is in use.
struct Picture {
  int Width, Height;
  std::vector<std::uint8_t> Bytes;
  PictureView View() const { return {Bytes.data(), Width, Height, 3 * Width}; }
};

// The generator's sequence is fixed by the C++ standard, so a seed gives the same picture on each
// platform and a failure can be repeated.
Picture RandomPicture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Picture picture{width, height, std::vector<std::uint8_t>(3u * width * height)};
  for (std::uint8_t& byte : picture.Bytes) byte = static_cast<std::uint8_t>(random());
  return picture;
}

// The corruption test walks this list, so a layout missing here goes untested there.
const ResultLayout Layouts[] = {ResultLayout::Bgr24, ResultLayout::Bgrx32, ResultLayout::Rgb565,
                                ResultLayout::Rgb555};

TEST(ResultCheck, ChannelRuleTruncatesTowardPictureOne) {
  struct Case {
    int A, B, Level, Expected;
  };
  // Expected is A plus (B - A) * Level / 128 with the fraction dropped toward zero. From 0 to 255
  // at level 64 the step is 127.5, cut to 127; from 255 to 0 it is -127.5, cut to -127, which
  // gives 128. Rounding down would give 127 both ways, so the falling cases tell the two rules
  // apart.
  for (const Case& c : std::vector<Case>{{0, 255, 64, 127},
                                         {255, 0, 64, 128},
                                         {200, 100, 64, 150},
                                         {0, 255, 1, 1},
                                         {255, 0, 1, 254},
                                         {255, 0, 127, 2},
                                         {100, 200, 127, 199},
                                         {7, 9, 128, 9},
                                         {9, 7, 0, 9}}) {
    EXPECT_EQ(ExactChannel(c.A, c.B, c.Level), c.Expected)
        << "a " << c.A << ", b " << c.B << ", level " << c.Level;
  }
}

TEST(ResultCheck, PackedRuleGivesTheKernelsFieldResults) {
  struct Case {
    ResultLayout Layout;
    std::uint16_t P1, P2;
    int Level;
    std::uint16_t Expected;
  };
  // Fields follow the same truncating rule, but the six-bit green of 5-6-5 moves in steps of two:
  // its difference is halved, scaled, then doubled. From 0x1234 to 0xABCD green goes from 17
  // toward 30; half of 13 is 6, so level 128 ends at 17 + 12 = 29. For the same reason 0xFFFF to 0
  // leaves 0x0020 at full level. In 5-5-5 the top bit is dropped, as the 0x8000 rows show.
  const std::vector<Case> cases = {
      {ResultLayout::Rgb565, 0x0000, 0xFFFF, 64, 0x7BCF},
      {ResultLayout::Rgb565, 0x0000, 0xFFFF, 127, 0xF79E},
      {ResultLayout::Rgb565, 0x0000, 0xFFFF, 128, 0xFFDF},
      {ResultLayout::Rgb565, 0xFFFF, 0x0000, 64, 0x8430},
      {ResultLayout::Rgb565, 0xFFFF, 0x0000, 127, 0x0861},
      {ResultLayout::Rgb565, 0xFFFF, 0x0000, 128, 0x0020},
      {ResultLayout::Rgb565, 0x1234, 0xABCD, 64, 0x5AF1},
      {ResultLayout::Rgb565, 0x1234, 0xABCD, 127, 0xA36E},
      {ResultLayout::Rgb565, 0x1234, 0xABCD, 128, 0xABAD},
      {ResultLayout::Rgb565, 0x0000, 0x0020, 128, 0x0000},
      {ResultLayout::Rgb565, 0x0020, 0x0000, 128, 0x0020},
      {ResultLayout::Rgb555, 0x0000, 0x7FFF, 64, 0x3DEF},
      {ResultLayout::Rgb555, 0x0000, 0x7FFF, 127, 0x7BDE},
      {ResultLayout::Rgb555, 0x7FFF, 0x0000, 64, 0x4210},
      {ResultLayout::Rgb555, 0x7FFF, 0x0000, 127, 0x0421},
      {ResultLayout::Rgb555, 0x8000, 0xFFFF, 0, 0x0000},
      {ResultLayout::Rgb555, 0x8000, 0xFFFF, 128, 0x7FFF},
      {ResultLayout::Rgb555, 0x1234, 0x6BCD, 64, 0x3EF1},
      {ResultLayout::Rgb555, 0x1234, 0x6BCD, 127, 0x67AE},
      {ResultLayout::Rgb555, 0x1234, 0x6BCD, 128, 0x6BCD},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExactPacked(c.Layout, c.P1, c.P2, c.Level), c.Expected)
        << LayoutName(c.Layout) << " " << std::hex << c.P1 << " to " << c.P2 << std::dec
        << ", level " << c.Level;
  }
  EXPECT_EQ(PackColour(ResultLayout::Rgb565, 255, 255, 255), 0xFFFF);
  // Low bits are cut off, not rounded: 0x87 >> 3 and 0x43 >> 2 both give 0x10, and 0x0F >> 3 gives
  // 1.
  EXPECT_EQ(PackColour(ResultLayout::Rgb565, 0x87, 0x43, 0x0F), (0x10 << 11) | (0x10 << 5) | 1);
  EXPECT_EQ(PackColour(ResultLayout::Rgb555, 255, 255, 255), 0x7FFF);
  EXPECT_EQ(PackColour(ResultLayout::Rgb555, 0x87, 0x47, 0x0F), (0x10 << 10) | (0x08 << 5) | 1);
}

// A test build of the check: the right result with one pixel corrupted must count exactly that
// pixel, and name it.
TEST(ResultCheck, FindsTheOneCorruptedPixelInEveryLayout) {
  const Picture pic1 = RandomPicture(13, 7, 1), pic2 = RandomPicture(13, 7, 2);
  for (const ResultLayout layout : Layouts) {
    for (const int level : {0, 1, 64, 128}) {
      const ResultImage before(layout, 13, 7);
      const ResultImage expected =
          ExpectedResult(pic1.View(), pic2.View(), before, level, OutsidePicture2::KeepsBefore);
      // An image has to match itself first, so that the single difference counted below can come
      // from nothing but the flipped bit.
      EXPECT_EQ(CompareResults(expected, expected).Pixels, 0);
      ResultImage corrupted = expected;
      // Flipping a bit changes the pixel whatever its random value was. In a 16-bit word stored
      // low byte first this is bit 8, part of green in both packed layouts.
      corrupted.Pixel(11, 5)[BytesPerPixel(layout) - 1] ^= 0x01;
      const ResultDifference difference = CompareResults(expected, corrupted);
      EXPECT_EQ(difference.Pixels, 1) << LayoutName(layout) << ", level " << level;
      // rfind from position 0 matches at the start of the text or not at all, which makes this a
      // prefix test.
      EXPECT_EQ(difference.First.rfind("x 11, y 5: expected ", 0), 0u) << difference.First;
    }
  }
}

TEST(ResultCheck, AreaOutsidePictureTwoKeepsOrBlendsTowardWhite) {
  // Picture two is two columns narrower and two rows shorter, which leaves an uncovered strip at
  // the right and one at the bottom.
  const Picture pic1 = RandomPicture(6, 5, 3), pic2 = RandomPicture(4, 3, 4);
  ResultImage before(ResultLayout::Bgr24, 6, 5);
  for (std::uint8_t& byte : before.Bytes) byte = 0x5A;
  const ResultImage kept =
      ExpectedResult(pic1.View(), pic2.View(), before, 64, OutsidePicture2::KeepsBefore);
  const ResultImage white =
      ExpectedResult(pic1.View(), pic2.View(), before, 64, OutsidePicture2::BlendsTowardWhite);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inside = x < 4 && y < 3;
      for (int c = 0; c < 3; ++c) {
        const int a = pic1.Bytes[3 * (y * 6 + x) + c];
        // Each picture is indexed by its own width, 6 or 4. Outside picture two the blend partner
        // is 255, so a channel of 0 there becomes 127 at level 64.
        const int b = inside ? pic2.Bytes[3 * (y * 4 + x) + c] : 255;
        EXPECT_EQ(white.Pixel(x, y)[c], ExactChannel(a, b, 64)) << "x " << x << ", y " << y;
        EXPECT_EQ(kept.Pixel(x, y)[c], inside ? ExactChannel(a, b, 64) : 0x5A)
            << "x " << x << ", y " << y;
      }
    }
  }
}

// A red mask other than 0xF800 gets the 5-5-5 green mask. Fields not set here stay zero.
DDSURFACEDESC SurfaceDesc(int width, int height, LONG pitch, DWORD red) {
  DDSURFACEDESC desc{};
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  desc.lPitch = pitch;
  desc.ddpfPixelFormat.dwRGBBitCount = 16;
  desc.ddpfPixelFormat.dwRBitMask = red;
  desc.ddpfPixelFormat.dwGBitMask = red == 0xF800 ? 0x07E0 : 0x03E0;
  desc.ddpfPixelFormat.dwBBitMask = 0x001F;
  return desc;
}

// The program's table kernels and the check agree at every level, so --verify reports zero only
// when the frames are right, not because the two share a mistake in the check alone.
TEST(ResultCheck, AgreesWithTheProgramsKernels) {
  const int width = 7, height = 5;
  const Picture pic1 = RandomPicture(width, height, 5), pic2 = RandomPicture(width, height, 6);
  // Rows of a DIB are padded to a multiple of four bytes: 3 * 7 = 21 becomes 24.
  const int rowLength = (3 * width + 3) / 4 * 4;
  for (int level = 0; level <= 128; ++level) {
    // Has to run before both kernels below: they take no level argument, so the level reaches them
    // through the table.
    BuildBlendTable(level);
    std::vector<std::uint8_t> dib1(rowLength * height), dib2(rowLength * height),
        dibBlend(rowLength * height);
    for (int y = 0; y < height; ++y) {
      std::copy_n(&pic1.Bytes[3 * y * width], 3 * width, &dib1[y * rowLength]);
      std::copy_n(&pic2.Bytes[3 * y * width], 3 * width, &dib2[y * rowLength]);
    }
    BlendDIB24(width, height, dib1.data(), dib2.data(), dibBlend.data());
    const ResultImage before(ResultLayout::Bgr24, width, height);
    const ResultDifference dib = CompareResults(
        ExpectedResult(pic1.View(), pic2.View(), before, level, OutsidePicture2::KeepsBefore),
        CopyResult(ResultLayout::Bgr24, dibBlend.data(), width, height, rowLength));
    EXPECT_EQ(dib.Pixels, 0) << "24-bit, level " << level << ": " << dib.First;

    for (const auto& [layout, red] :
         {std::pair{ResultLayout::Rgb565, 0xF800u}, std::pair{ResultLayout::Rgb555, 0x7C00u}}) {
      // Two spare bytes per row, 16 instead of 14, make a kernel that ignores lPitch go wrong from
      // the second row on.
      const LONG pitch = 2 * width + 2;
      std::vector<std::uint8_t> s1(pitch * height), s2(pitch * height), sBlend(pitch * height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::uint8_t* a = &pic1.Bytes[3 * (y * width + x)];
          const std::uint8_t* b = &pic2.Bytes[3 * (y * width + x)];
          // The picture stores blue first while PackColour takes red first, hence the reversed
          // indices.
          const std::uint16_t wa = PackColour(layout, a[2], a[1], a[0]);
          const std::uint16_t wb = PackColour(layout, b[2], b[1], b[0]);
          std::memcpy(&s1[y * pitch + 2 * x], &wa, 2);
          std::memcpy(&s2[y * pitch + 2 * x], &wb, 2);
        }
      }
      const DDSURFACEDESC desc = SurfaceDesc(width, height, pitch, red);
      BlendSurface16(s1.data(), s2.data(), sBlend.data(), desc, desc, desc);
      const ResultImage packedBefore(layout, width, height);
      // The pictures have equal sizes, so no pixel falls outside picture two and the content of
      // packedBefore has no effect.
      const ResultDifference packed =
          CompareResults(ExpectedResult(pic1.View(), pic2.View(), packedBefore, level,
                                        OutsidePicture2::KeepsBefore),
                         CopyResult(layout, sBlend.data(), width, height, pitch));
      EXPECT_EQ(packed.Pixels, 0) << LayoutName(layout) << ", level " << level << ": "
                                  << packed.First;
    }
  }
}

}  // namespace
