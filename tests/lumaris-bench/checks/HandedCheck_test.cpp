#include "HandedCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 2x1 result of two colours, and what a window system at `scale` is handed of it.
struct Fixture {
  ResultImage Result{ResultLayout::Bgr24, 2, 1};
  Fixture() {
    const std::uint8_t bgr[] = {0x4C, 0x17, 0x21, 0x00, 0x80, 0xFF};  // (33,23,76), (255,128,0)
    std::copy(std::begin(bgr), std::end(bgr), Result.Bytes.begin());
  }
  static std::vector<std::uint32_t> Handed(int scale) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < scale; ++y) {
      for (int x = 0; x < 2 * scale; ++x) pixels.push_back(x < scale ? 0xFF21174C : 0xFFFF8000);
    }
    return pixels;
  }
};

// Handed over exactly, opaque, each pixel a block at a whole scale: nothing differs. A fourth
// byte that is not 0xFF shows the desktop through: every such pixel differs, and so does a
// colour the compositor was handed wrong, at the place it was handed.
TEST(HandedCheck, CountsSeeThroughAndWrongPixelsAtEveryScale) {
  const Fixture fixture;
  for (const int scale : {1, 2, 3}) {
    std::vector<std::uint32_t> handed = Fixture::Handed(scale);
    const HandedView view{handed.data(), 2 * scale, scale, static_cast<double>(scale)};
    EXPECT_EQ(CompareHanded(fixture.Result, view, ResultLayout::Bgrx32).Pixels, 0) << scale;
    for (std::uint32_t& pixel : handed) pixel &= 0x00FFFFFF;  // the window's own fourth byte
    const ResultDifference seeThrough = CompareHanded(fixture.Result, view, ResultLayout::Bgrx32);
    EXPECT_EQ(seeThrough.Pixels, 2 * scale * scale) << scale;
    EXPECT_EQ(seeThrough.First, "handed to the window system at (0, 0): 0021174C, not FF21174C")
        << scale;
    std::vector<std::uint32_t> off = Fixture::Handed(scale);
    off.back() = 0xFFFF8001;
    const ResultDifference wrong =
        CompareHanded(fixture.Result, {off.data(), 2 * scale, scale, static_cast<double>(scale)},
                      ResultLayout::Bgrx32);
    EXPECT_EQ(wrong.Pixels, 1) << scale;
  }
}

// A 16-bit display keeps a channel's top bits only; a handed picture of another size than the
// result's at its scale differs as a whole.
TEST(HandedCheck, ComparesTheBitsADisplayKeepsAndTheSize) {
  const Fixture fixture;
  // (33,23,76) and (255,128,0), with other bits below the top ones 5-6-5 keeps.
  std::vector<std::uint32_t> handed = {0xFF26144F, 0xFFFF8307};
  const HandedView view{handed.data(), 2, 1, 1.0};
  EXPECT_EQ(CompareHanded(fixture.Result, view, ResultLayout::Rgb565).Pixels, 0);
  EXPECT_EQ(CompareHanded(fixture.Result, view, ResultLayout::Bgrx32).Pixels, 2);
  const HandedView small{handed.data(), 1, 1, 1.0};
  const ResultDifference size = CompareHanded(fixture.Result, small, ResultLayout::Bgrx32);
  EXPECT_EQ(size.Pixels, 2);
  EXPECT_EQ(size.First, "handed to the window system: 1x1 pixels, not 2x1");
}

// At a fractional scale a device pixel that straddles two result pixels may show either of them,
// but no colour of neither.
TEST(HandedCheck, TakesEitherNeighbourWhereADevicePixelStraddlesTwo) {
  const Fixture fixture;
  for (const std::uint32_t middle : {0xFF21174Cu, 0xFFFF8000u}) {
    std::vector<std::uint32_t> handed = {0xFF21174C, middle, 0xFFFF8000,
                                         0xFF21174C, middle, 0xFFFF8000};
    const HandedView view{handed.data(), 3, 2, 1.5};
    EXPECT_EQ(CompareHanded(fixture.Result, view, ResultLayout::Bgrx32).Pixels, 0) << middle;
    handed[0] = 0xFFFF8000;  // wholly inside the first result pixel
    EXPECT_EQ(CompareHanded(fixture.Result, view, ResultLayout::Bgrx32).Pixels, 1) << middle;
  }
}

}  // namespace
