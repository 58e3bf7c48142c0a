/*
 * Checks the window surface kept in plain memory that stands behind test windows: its row pitch,
 * its contents after a resize, and its log of flushes and position.
 */
#include "MemoryWindowSurface.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryWindowSurface, PitchIsTheRowRoundedToFourBytes) {
  struct Case {
    int Width;
    PixelFormat Format;
    int Pitch;
  };
  // At 325 pixels, 5-6-5 needs 650 bytes and is rounded to 652, while 24-bit needs 975 and becomes
  // 976. Rows already divisible by four get no padding, and zero width gives zero pitch.
  const Case cases[] = {{325, PixelFormat::Rgb32(), 1300}, {325, PixelFormat::Rgb565(), 652},
                        {325, PixelFormat::Rgb24(), 976},  {325, PixelFormat::Palette8(), 328},
                        {4, PixelFormat::Rgb24(), 12},     {0, PixelFormat::Rgb32(), 0}};
  for (const Case& c : cases) {
    MemoryWindowSurface surface(c.Width, 3, c.Format);
    const SurfaceView view = surface.Pixels();
    EXPECT_EQ(view.Pitch, c.Pitch) << c.Width << " at " << c.Format.Describe();
    EXPECT_EQ(view.Width, c.Width);
    EXPECT_EQ(view.Height, 3);
    EXPECT_EQ(view.Format, c.Format);
  }
}

TEST(MemoryWindowSurface, ResizeGivesZeroedPixels) {
  MemoryWindowSurface surface(2, 2, PixelFormat::Rgb32());
  surface.Pixels().Bits[0] = 9;
  surface.Resize(5, 4);
  // The view is fetched again because one taken before Resize may describe the old size and
  // memory.
  const SurfaceView view = surface.Pixels();
  EXPECT_EQ(view.Width, 5);
  EXPECT_EQ(view.Height, 4);
  EXPECT_EQ(view.Pitch, 20);
  for (int i = 0; i < view.Pitch * view.Height; ++i) ASSERT_EQ(view.Bits[i], 0) << "byte " << i;
}

TEST(MemoryWindowSurface, RecordsFlushesAndItsOrigin) {
  MemoryWindowSurface surface(2, 2, PixelFormat::Rgb32(), POINT{30, 40});
  EXPECT_EQ(surface.ClientOrigin().x, 30);
  surface.Flush(RECT{0, 1, 2, 2});
  // Lies within the first rectangle but is still kept as an entry of its own, in call order.
  surface.Flush(RECT{1, 1, 2, 2});
  ASSERT_EQ(surface.Flushes().size(), 2u);
  EXPECT_EQ(surface.Flushes()[0].top, 1);
  EXPECT_EQ(surface.Flushes()[1].left, 1);
  surface.MoveTo(POINT{-5, 7});
  EXPECT_EQ(surface.ClientOrigin().x, -5);
  EXPECT_EQ(surface.ClientOrigin().y, 7);
  surface.ClearFlushes();
  EXPECT_TRUE(surface.Flushes().empty());
}

}  // namespace
