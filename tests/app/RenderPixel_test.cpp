// The "Pixel" frame: one pixel at a time, progress drawn every ten rows, then a repaint.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BlendTable.h"
#include "Gdi.h"
#include "LumarisFixture.h"
#include "TestClock.h"

namespace {

using Pixels = std::vector<std::vector<Rgb>>;

// Ties the inherited Frame(level) to TForm1::RenderPixel, so a test sets FadeLevel and runs one
// whole frame in a single call. SetUp has already created the form with the default 40 x 30
// pictures; tests that need exact sizes or bit depths swap in their own with UsePictures.
class RenderPixelTest : public RendererTest<&TForm1::RenderPixel> {};

// The pictures are installed once and PicBlend carries over from level to level, so each frame has
// to blend from Pic1 and Pic2 and not from the previous result.
TEST_F(RenderPixelTest, EveryPixelFollowsTheRuleAtEveryLevel) {
  constexpr int width = 7, height = 5;
  UsePictures(MakeBitmap(width, height, 24, PatternA), MakeBitmap(width, height, 24, PatternB));
  // A copy of picture 1 taken before any frame; the last check compares against it to show that
  // rendering leaves the source picture unchanged.
  const Pixels picture1 = BitmapPixels(*Form().Pic1);
  for (int level : {0, 1, 64, 127, 128}) {
    Frame(level);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(BitmapPixel(*Form().PicBlend, x, y),
                  ExpectedBlend(PatternA(x, y), PatternB(x, y), level))
            << "pixel (" << x << ", " << y << ") level " << level;
      }
    }
  }
  EXPECT_EQ(BitmapPixels(*Form().Pic1), picture1);
}

// The sizes cover 24-bit rows with padding (5 pixels are 15 bytes, stored as 16) and without (12
// pixels are 36 bytes), and 11 rows reach the progress draw at row 10.
TEST_F(RenderPixelTest, AgreesWithDIBitsPixelForPixel) {
  for (const auto& [width, height] : {std::pair{5, 3}, std::pair{12, 11}, std::pair{1, 1}}) {
    for (int level : {1, 33, 64, 99, 127}) {
      UsePictures(MakeBitmap(width, height, 24, PatternA), MakeBitmap(width, height, 24, PatternB));
      Form().FadeLevel = level;
      Form().RenderDIBits();
      const Pixels byDIBits = BitmapPixels(*Form().PicBlend);
      // Installing fresh pictures resets PicBlend to picture 1. Without this, a pixel that
      // RenderPixel skipped would still hold the RenderDIBits result and the comparison would
      // pass.
      UsePictures(MakeBitmap(width, height, 24, PatternA), MakeBitmap(width, height, 24, PatternB));
      Frame(level);
      EXPECT_EQ(BitmapPixels(*Form().PicBlend), byDIBits)
          << width << "x" << height << " level " << level;
    }
  }
}

// Picture 1 sets the size of the frame. At (5, 4) picture 2 has no pixel, so red goes from 47
// towards 255: 47 + 64 * 208 / 128 = 151.
TEST_F(RenderPixelTest, PositionsOutsidePictureTwoBlendTowardsWhite) {
  UsePictures(MakeBitmap(6, 5, 24, PatternA), MakeBitmap(4, 3, 24, PatternB));
  Frame(64);
  const Rgb white{255, 255, 255};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const Rgb other = x < 4 && y < 3 ? PatternB(x, y) : white;
      EXPECT_EQ(BitmapPixel(*Form().PicBlend, x, y), ExpectedBlend(PatternA(x, y), other, 64))
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST_F(RenderPixelTest, FrameTimeCoversTheFrameAcrossATimerWrap) {
  // The end reading is smaller than the start because the 32-bit timer has wrapped; unsigned
  // subtraction still gives 3 - 0xFFFFFFFE = 5.
  AlternateTimerReadings(0xFFFFFFFEu, 0x00000003u);
  Frame(20);
  EXPECT_EQ(Form().lFrameTime->Caption(), "5");
}

TEST_F(RenderPixelTest, StartTimeIsTakenBeforeTheTableIsBuilt) {
  UsePictures(MakeBitmap(3, 2, 24, PatternA), MakeBitmap(3, 2, 24, PatternB));
  // Leaves a table for level 77 behind, so that its last entry, 153, tells the old table from the
  // one the frame builds for level 64, whose last entry is 127.
  BuildBlendTable(77);
  std::vector<std::int32_t> lastEntry;
  // The time source doubles as a probe: each reading records the table as it stands at that
  // moment, then returns 1, 2 and so on, which makes the frame time 1.
  SetTimeSourceForTesting([&] {
    lastEntry.push_back(BlendTable[BlendTableSize - 1]);
    return static_cast<DWORD>(lastEntry.size());
  });
  Frame(64);
  // Exactly two readings belong to a frame. This has to be an ASSERT because the next lines index
  // both entries.
  ASSERT_EQ(lastEntry.size(), 2u);
  EXPECT_EQ(lastEntry[0], 77 * 255 / 128) << "start time taken after the table build";
  EXPECT_EQ(lastEntry[1], 64 * 255 / 128);
  EXPECT_EQ(Form().lFrameTime->Caption(), "1");
}

// An 8-bit blend bitmap takes the nearest colour of its palette: with a grey picture 1, every
// blended pixel is a grey, whatever picture 2 holds.
TEST_F(RenderPixelTest, GreyPictureOneGivesGreyPixels) {
  auto grey = [](int x, int y) { return Rgb{PatternA(x, y).Red, 0, 0}; };
  UsePictures(MakeBitmap(5, 4, 8, grey), MakeBitmap(5, 4, 24, PatternB));
  // At level 128 the blend equals picture 2, so the expected grey can be computed from PatternB
  // alone.
  Frame(128);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const Rgb colour = PatternB(x, y);
      // The grey nearest to a colour is the rounded mean of its channels, and adding 1 before
      // dividing by 3 does the rounding: (250, 40, 0) sums to 290, and 291 / 3 = 97.
      const BYTE nearest = static_cast<BYTE>((colour.Red + colour.Green + colour.Blue + 1) / 3);
      ASSERT_EQ(BitmapPixel(*Form().PicBlend, x, y), (Rgb{nearest, nearest, nearest}))
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

// What the progress draws left on the window, seen when the frame takes its end time (after the
// last pixel, before the repaint): the rows finished up to the last row whose number is a
// multiple of ten, then the previous frame's rows.
struct ProgressCase {
  int Height;
  int LastDrawnRow;  // -1: no progress draw
};

class RenderPixelProgressTest : public RenderPixelTest,
                                public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(RenderPixelProgressTest, PartialResultIsDrawnEveryTenRows) {
  const auto [height, lastDrawnRow] = GetParam();
  constexpr int width = 4;
  // With no picture rows, one row of the window is still examined, to show that the marker is
  // untouched.
  const int rows = std::max(height, 1);
  if (height > 0) {
    UsePictures(MakeBitmap(width, height, 24, PatternA), MakeBitmap(width, height, 24, PatternB));
  } else {
    UsePictures(std::make_unique<TBitmap>(), std::make_unique<TBitmap>());
  }
  // The window shows a marker colour before the frame, so untouched rows are told apart.
  const Rgb marker{1, 2, 3};
  auto background = MakeBitmap(width, rows, 24, [&](int, int) { return marker; });
  Form().Canvas().Draw(0, 100, *background);

  Pixels shown;
  int readings = 0;
  SetTimeSourceForTesting([&] {
    // The second reading is the frame's end time, the one moment when all progress draws are done
    // and the repaint has not yet covered them.
    if (++readings == 2) {
      for (int y = 0; y < rows; ++y) {
        shown.emplace_back();
        for (int x = 0; x < width; ++x) shown[y].push_back(SurfacePixel(Form(), x, 100 + y));
      }
    }
    return static_cast<DWORD>(readings * 10);
  });
  int paints = 0;
  // The readings are 10 and 20, so the caption must already say 10 when the paint handler runs.
  Form().OnPaint = [&](TObject*) {
    ++paints;
    EXPECT_EQ(Form().lFrameTime->Caption(), "10") << "frame time before the repaint";
  };
  Frame(128);

  // The test dispatches no messages after Frame, so the repaint has to happen inside the frame
  // itself, once, even when there are no rows.
  EXPECT_EQ(paints, 1) << "height " << height;
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      // Drawn rows show the new frame (picture 2 at level 128) or the previous one (picture 1).
      const Rgb expected = lastDrawnRow < 0    ? marker
                           : y <= lastDrawnRow ? PatternB(x, y)
                                               : PatternA(x, y);
      ASSERT_EQ(shown[y][x], expected)
          << "height " << height << ", pixel (" << x << ", " << y << ")";
    }
  }
}

// Heights 10 and 11 sit on either side of the boundary: ten rows end at row 9, so only row 0
// triggers a draw, while the eleventh row is row 10 and triggers another. With 25 rows the last
// draw is at row 20, leaving rows 21 to 24 to the repaint.
INSTANTIATE_TEST_SUITE_P(Heights, RenderPixelProgressTest,
                         ::testing::Values(ProgressCase{0, -1}, ProgressCase{1, 0},
                                           ProgressCase{7, 0}, ProgressCase{10, 0},
                                           ProgressCase{11, 10}, ProgressCase{25, 20}),
                         [](const auto& info) {
                           return "Height" + std::to_string(info.param.Height);
                         });

// Goes through the form's own controls instead of Frame: entry 0 is selected and moving the scroll
// bar to 128 produces the frame. Rows 21 to 24 come after the last progress draw, so they show
// picture 2 only if the repaint took place.
TEST_F(RenderPixelTest, RepaintShowsTheFinishedFrame) {
  UsePictures(MakeBitmap(4, 25, 24, PatternA), MakeBitmap(4, 25, 24, PatternB));
  Form().rSelect->SetItemIndex(0);
  Form().rSelectClick(&Form());
  Form().ScrollBar1->SetPosition(128);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 4; ++x) {
      ASSERT_EQ(SurfacePixel(Form(), x, 100 + y), PatternB(x, y))
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
