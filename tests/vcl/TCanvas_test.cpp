/*
 * Checks that a canvas draws a bitmap at its own size, and that it obtains its device context
 * through one callback and gives it back through another.
 */
#include "TCanvas.h"

#include <gtest/gtest.h>

#include "Gdi.h"
#include "TBitmap.h"
#include "TestPictures.h"

namespace {

TEST(TCanvas, DrawCopiesTheBitmapUnscaled) {
  auto source = MakePatternBitmap(3, 2);
  TBitmap target;
  target.AdoptHandle(CreateBitmapStorage(6, 5, 24));
  target.Canvas().Draw(2, 1, *source);
  TBitmap empty;
  // Drawing an empty bitmap must change nothing: pixel (0, 0) is still expected black.
  target.Canvas().Draw(0, 0, empty);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
      const COLORREF expected = inside ? PatternColour(x - 2, y - 1) : RGB(0, 0, 0);
      EXPECT_EQ(GetPixel(target.Canvas().Handle(), x, y), expected)
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(TCanvas, ContextIsAcquiredOnceAndReleasedWithTheCanvas) {
  int acquired = 0;
  int released = 0;
  {
    // The context is acquired at the first Handle() and reused by the second. The inner scope
    // destroys the canvas, so that the release can be counted.
    TCanvas canvas(
        [&] {
          ++acquired;
          return CreateCompatibleDC(nullptr);
        },
        [&](HDC dc) {
          ++released;
          DeleteDC(dc);
        });
    EXPECT_EQ(acquired, 0);
    HDC first = canvas.Handle();
    EXPECT_EQ(canvas.Handle(), first);
    EXPECT_EQ(acquired, 1);
  }
  EXPECT_EQ(released, 1);
}

}  // namespace
