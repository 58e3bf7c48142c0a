/*
 * Checks the one display that the whole program shares: its default, the ids that mark changes of
 * it, and its palette. The tests run on the state earlier ones leave behind, so the default can
 * only be seen before anything has called Install or Current. Ids are compared for equality alone,
 * never for order or step.
 */
#include "Display.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Display, CurrentInstallsA32BitDisplayWhenNoneWas) {
  // This must be the first use of the display in this test program.
  EXPECT_FALSE(Display::Installed());
  const Display& display = Display::Current();
  EXPECT_TRUE(Display::Installed());
  EXPECT_EQ(display.Format(), PixelFormat::Rgb32());
  EXPECT_EQ(display.ScreenWidth(), 1024);
  EXPECT_EQ(display.ScreenHeight(), 768);
}

TEST(Display, ModeChangesAndLossesBumpTheirIds) {
  Display::Install(PixelFormat::Rgb565(), 800, 600);
  Display& display = Display::Current();
  EXPECT_EQ(display.Format(), PixelFormat::Rgb565());
  EXPECT_EQ(display.ScreenWidth(), 800);
  const unsigned mode = display.ModeId();
  const unsigned loss = display.LossId();
  display.LoseAllSurfaces();
  EXPECT_EQ(display.ModeId(), mode);
  EXPECT_NE(display.LossId(), loss);
  // Read afresh because LoseAllSurfaces has already moved the id: compared with the older value,
  // the check below would pass even if ChangeMode left it alone.
  const unsigned lossAfterLoss = display.LossId();
  display.ChangeMode(PixelFormat::Palette8());
  EXPECT_EQ(display.Format(), PixelFormat::Palette8());
  EXPECT_NE(display.ModeId(), mode);
  EXPECT_NE(display.LossId(), lossAfterLoss) << "a mode change loses the surfaces too";
  EXPECT_EQ(display.ScreenWidth(), 800) << "a change of format alone keeps the size";
  // A new size of the screen, in the same format, is a mode of its own.
  const unsigned modeOfFormat = display.ModeId();
  display.ChangeMode(PixelFormat::Palette8(), 1280, 1024);
  EXPECT_EQ(display.ScreenWidth(), 1280);
  EXPECT_EQ(display.ScreenHeight(), 1024);
  EXPECT_NE(display.ModeId(), modeOfFormat);
  const unsigned modeBefore = display.ModeId();
  Display::Install(PixelFormat::Rgb32());
  EXPECT_NE(Display::Current().ModeId(), modeBefore) << "a new display is a new mode";
}

TEST(Display, SystemPaletteHoldsTheStaticColoursCubeAndGreys) {
  const auto& palette = Display::Current().SystemPalette();
  auto rgb = [&](int i) {
    return (palette[i].rgbRed << 16) | (palette[i].rgbGreen << 8) | palette[i].rgbBlue;
  };
  EXPECT_EQ(rgb(0), 0x000000);
  EXPECT_EQ(rgb(1), 0x800000);
  EXPECT_EQ(rgb(7), 0xC0C0C0);
  EXPECT_EQ(rgb(249), 0xFF0000);
  EXPECT_EQ(rgb(255), 0xFFFFFF);
  // The cube: index 10 + 36 r + 6 g + b holds (51 r, 51 g, 51 b).
  EXPECT_EQ(rgb(10 + 36 * 5 + 6 * 0 + 3), 0xFF0099);
  // Index 61, from 10 + 36 + 12 + 3: red 51, green 102 and blue 153, which is 0x336699.
  EXPECT_EQ(rgb(10 + 36 * 1 + 6 * 2 + 3), 0x336699);
  // The cube's last index is 10 + 215 = 225, so the greys start right behind it.
  for (int i = 226; i < 246; ++i) {
    EXPECT_EQ(palette[i].rgbRed, palette[i].rgbGreen) << "grey " << i;
    EXPECT_EQ(palette[i].rgbRed, palette[i].rgbBlue) << "grey " << i;
  }
  std::set<int> greys;
  // Red stands for the whole colour here, as the loop above compares the other two channels with
  // it.
  for (int i = 226; i < 246; ++i) greys.insert(palette[i].rgbRed);
  EXPECT_EQ(greys.size(), 20u) << "the greys are distinct";
}

}  // namespace
