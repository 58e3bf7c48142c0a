// The "DIBits" frame: bulk reads, the blend over the byte arrays, the write-back, its failures.
#include <sstream>
#include <string>
#include <vector>

#include "BlendTable.h"
#include "Exception.h"
#include "GdiTestHooks.h"
#include "LumarisFixture.h"
#include "TestClock.h"

namespace {

using Pixels = std::vector<std::vector<Rgb>>;

// Picture 1 blended towards picture 2 where both have pixels (aligned at the top-left corner);
// picture 1 elsewhere.
Pixels ExpectedFrame(int width1, int height1, int width2, int height2, const PixelFunction& pic2,
                     int level) {
  // Rows first, then columns, the same layout as BitmapPixels gives, and always the size of
  // picture 1.
  Pixels rows(static_cast<std::size_t>(height1));
  for (int y = 0; y < height1; ++y) {
    for (int x = 0; x < width1; ++x) {
      // With picture 1 at 9x6 and picture 2 at 5x6, columns 0 to 4 are blended and 5 to 8 keep
      // picture 1's colour.
      const bool common = x < width2 && y < height2;
      rows[y].push_back(common ? ExpectedBlend(PatternA(x, y), pic2(x, y), level) : PatternA(x, y));
    }
  }
  return rows;
}

// Names the first differing pixel in reading order, or gives an empty string when there is none.
// Comparing that string with "" keeps a failure to one line instead of two whole pictures. The
// expected rows must be at least as wide as the actual ones, whose width is used to index them.
std::string FirstDifference(const Pixels& actual, const Pixels& expected) {
  if (actual.size() != expected.size()) return "height " + std::to_string(actual.size());
  for (std::size_t y = 0; y < actual.size(); ++y) {
    for (std::size_t x = 0; x < actual[y].size(); ++x) {
      if (!(actual[y][x] == expected[y][x])) {
        std::ostringstream out;
        out << "pixel (" << x << ", " << y << "): expected " << expected[y][x] << ", got "
            << actual[y][x];
        return out.str();
      }
    }
  }
  return {};
}

// Hands the method to the shared renderer fixture as a member pointer.
class RenderDIBitsTest : public RendererTest<&TForm1::RenderDIBits> {};

struct SizeCase {
  int Width;
  int Height;
};

class RenderDIBitsSizeTest : public RenderDIBitsTest,
                             public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RenderDIBitsSizeTest, EveryPixelFollowsTheRuleAtEveryLevel) {
  const auto [width, height] = GetParam();
  UsePictures(MakeBitmap(width, height, 24, PatternA), MakeBitmap(width, height, 24, PatternB));
  const Pixels picture1 = BitmapPixels(*Form().Pic1);
  // 0 must give picture 1 and 128 picture 2; 1 and 127 lie next to the ends, where a rounding
  // error would show.
  for (int level : {0, 1, 37, 64, 127, 128}) {
    Frame(level);
    EXPECT_EQ(FirstDifference(BitmapPixels(*Form().PicBlend),
                              ExpectedFrame(width, height, width, height, PatternB, level)),
              "")
        << width << "x" << height << " level " << level;
  }
  // Six frames later picture 1 must still be as it was, so the blend never writes into its source.
  EXPECT_EQ(BitmapPixels(*Form().Pic1), picture1);
}

// Widths with and without row padding (301 gives rows of 904 bytes), one row, one column.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderDIBitsSizeTest,
                         ::testing::Values(SizeCase{4, 3}, SizeCase{5, 3}, SizeCase{1, 1},
                                           SizeCase{301, 2}, SizeCase{7, 1}, SizeCase{1, 9}),
                         [](const auto& info) {
                           return std::to_string(info.param.Width) + "x" +
                                  std::to_string(info.param.Height);
                         });

TEST_F(RenderDIBitsTest, FrameIsDrawnBelowTheControlsAndTimed) {
  UsePictures(MakeBitmap(6, 4, 24, PatternA), MakeBitmap(6, 4, 24, PatternB));
  DWORD now = 1000;
  // Each reading is 7 ms later than the one before: 1007 at the start, 1014 at the end. A third
  // reading between them would give 14.
  SetTimeSourceForTesting([&now] { return now += 7; });
  Frame(64);
  // Two readings, 7 ms apart.
  EXPECT_EQ(Form().lFrameTime->Caption(), "7");
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(SurfacePixel(Form(), x, 100 + y), ExpectedBlend(PatternA(x, y), PatternB(x, y), 64))
          << "client (" << x << ", " << 100 + y << ")";
    }
  }
}

TEST_F(RenderDIBitsTest, FrameTimeIsTakenAcrossATimerWrap) {
  // The end reading is the smaller number. Unsigned subtraction still gives the time passed: 16 ms
  // up to the wrap and 16 after it, 32 together.
  AlternateTimerReadings(0xFFFFFFF0u, 0x00000010u);
  Frame(10);
  EXPECT_EQ(Form().lFrameTime->Caption(), "32");
}

// Size and bit count of picture 2, set against a picture 1 of 9x6 pixels at 24 bits.
struct DifferingCase {
  const char* Name;
  int Width2;
  int Height2;
  int BitCount2;
};

class RenderDIBitsDifferingTest : public RenderDIBitsTest,
                                  public ::testing::WithParamInterface<DifferingCase> {};

TEST_P(RenderDIBitsDifferingTest, BlendsTheCommonAreaAndKeepsPictureOneElsewhere) {
  const DifferingCase& c = GetParam();
  constexpr int width = 9, height = 6;
  // An 8-bit picture 2 holds greys: its red channel in all three.
  const PixelFunction pic2 = c.BitCount2 == 8 ? PixelFunction([](int x, int y) {
    const BYTE grey = PatternB(x, y).Red;
    return Rgb{grey, grey, grey};
  })
                                              : PixelFunction(PatternB);
  UsePictures(MakeBitmap(width, height, 24, PatternA),
              MakeBitmap(c.Width2, c.Height2, c.BitCount2, pic2));
  // At 128 the common area is picture 2 outright, so a wrong edge between the two areas shows most
  // clearly.
  for (int level : {64, 128}) {
    Frame(level);
    EXPECT_EQ(FirstDifference(BitmapPixels(*Form().PicBlend),
                              ExpectedFrame(width, height, c.Width2, c.Height2, pic2, level)),
              "")
        << c.Name << " level " << level;
  }
  EXPECT_TRUE(MessageTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RenderDIBitsDifferingTest,
    ::testing::Values(DifferingCase{"Narrower", 5, 6, 24}, DifferingCase{"Shorter", 9, 2, 24},
                      DifferingCase{"Wider", 14, 6, 24}, DifferingCase{"Taller", 9, 11, 24},
                      DifferingCase{"SmallerBoth", 3, 4, 24},
                      DifferingCase{"ThirtyTwoBits", 9, 6, 32}, DifferingCase{"Greyscale", 9, 6, 8},
                      DifferingCase{"GreyscaleSmaller", 4, 3, 8}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RenderDIBitsTest, EightBitPictureOneTakesTheMethodOutOfTheList) {
  // An 8-bit test bitmap takes its grey from the red channel, so the other two can stay 0.
  auto grey = [](int x, int y) { return Rgb{PatternA(x, y).Red, 0, 0}; };
  UsePictures(MakeBitmap(6, 4, 8, grey), MakeBitmap(6, 4, 24, PatternB));
  const Pixels before = BitmapPixels(*Form().PicBlend);
  DWORD now = 50;
  SetTimeSourceForTesting([&now] { return now += 3; });
  Frame(64);

  // DIBits is gone from the three entries, and the selection falls to the first one left. That is
  // Pixel, for which the buttons are disabled.
  ASSERT_EQ(Form().rSelect->Items().Count(), 2);
  EXPECT_EQ(Form().rSelect->Items().Strings(0), "Pixel");
  EXPECT_EQ(Form().rSelect->Items().Strings(1), "DDraw");
  EXPECT_EQ(Form().rSelect->ItemIndex(), 0);
  EXPECT_EQ(Form().SelectedMethod(), TRenderMethod::Pixel);
  EXPECT_FALSE(Form().bPic1ToPic2->Enabled());
  EXPECT_FALSE(Form().bPic2ToPic1->Enabled());
  // The frame itself goes on: written back unchanged, drawn, timed.
  EXPECT_EQ(BitmapPixels(*Form().PicBlend), before);
  EXPECT_EQ(Form().lFrameTime->Caption(), "3");
  // Client (2, 101) is the picture's column 2, row 1, hence [1][2].
  EXPECT_EQ(SurfacePixel(Form(), 2, 101), before[1][2]);
  EXPECT_TRUE(MessageTexts().empty());

  // The next change runs the method now selected, which writes picture 2's colours into the
  // grey blend bitmap as the nearest greys.
  Form().ScrollBar1->SetPosition(128);
  // The grey nearest to a colour by squared distance is the mean of its channels. Adding 1 before
  // dividing by 3 rounds it to the nearest whole number: a sum of 10 gives 3, a sum of 11 gives 4.
  const Rgb colour = PatternB(3, 2);
  const BYTE nearest =
      static_cast<BYTE>((colour.Red + colour.Green + colour.Blue + 1) / 3);  // least squares
  EXPECT_EQ(BitmapPixel(*Form().PicBlend, 3, 2), (Rgb{nearest, nearest, nearest}));
}

// The table of some other level, so that a frame that builds it shows.
constexpr int EarlierLevel = 77;
// Compares the entries for the differences -255 to 255, stored from BlendTableZero outwards. The
// division drops the fraction towards zero: at level 64 a difference of 3 gives 1 and -3 gives -1.
bool TableIsForLevel(int level) {
  for (int d = -255; d <= 255; ++d) {
    if (BlendTable[BlendTableZero + d] != level * d / 128) return false;
  }
  return true;
}

TEST_F(RenderDIBitsTest, TimeIsTakenFirstAndAfterTheDrawAndTheRelease) {
  UsePictures(MakeBitmap(6, 4, 24, PatternA), MakeBitmap(6, 4, 24, PatternB));
  // Filled for another level first; otherwise a table left over from an earlier frame could pass
  // for one built by this frame.
  BuildBlendTable(EarlierLevel);
  std::vector<bool> tableRebuilt;
  std::vector<Rgb> shown;
  // The clock serves as a probe: at each reading it notes whether the table is already the new one
  // and what the window shows at that moment.
  SetTimeSourceForTesting([&] {
    tableRebuilt.push_back(TableIsForLevel(64));
    shown.push_back(SurfacePixel(Form(), 5, 103));
    // Gives 4 at the first reading and 8 at the second, which makes the frame time 4.
    return static_cast<DWORD>(tableRebuilt.size() * 4);
  });
  Frame(64);
  ASSERT_EQ(tableRebuilt.size(), 2u);
  EXPECT_FALSE(tableRebuilt[0]) << "start time taken after the table build";
  EXPECT_TRUE(tableRebuilt[1]);
  EXPECT_EQ(shown[1], ExpectedBlend(PatternA(5, 3), PatternB(5, 3), 64))
      << "end time taken before the draw";
  EXPECT_EQ(Form().lFrameTime->Caption(), "4");
}

TEST_F(RenderDIBitsTest, TableIsRebuiltEvenWhenTheLevelIsUnchanged) {
  Frame(64);
  // Overwrites the table between two frames of the same level, so a frame that skipped the build
  // because its level hadn't changed would leave 77 in place.
  BuildBlendTable(EarlierLevel);
  Frame(64);
  EXPECT_TRUE(TableIsForLevel(64));
}

// Frames that blend nothing leave the table of the earlier frame: the 8-bit frame, which goes
// on to write back and draw, and the refused bit counts, which stop before.
TEST_F(RenderDIBitsTest, FramesThatBlendNothingLeaveTheTableAsItWas) {
  auto grey = [](int x, int y) { return Rgb{PatternA(x, y).Red, 0, 0}; };
  // 8 comes through without an exception, while the other counts raise one. The catch block checks
  // that it wasn't 8 that raised.
  for (int bitCount : {8, 1, 4, 16, 32}) {
    UsePictures(MakeBitmap(6, 4, bitCount, grey), MakeBitmap(6, 4, 24, PatternB));
    BuildBlendTable(EarlierLevel);
    try {
      Frame(64);
    } catch (const Exception&) {
      EXPECT_NE(bitCount, 8);
    }
    EXPECT_TRUE(TableIsForLevel(EarlierLevel)) << bitCount << " bits";
  }
}

class RenderDIBitsBitCountTest : public RenderDIBitsTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(RenderDIBitsBitCountTest, OtherBitCountsRaiseAndLeaveEverythingAsItWas) {
  const int bitCount = GetParam();
  UsePictures(MakeBitmap(5, 3, bitCount, PatternA), MakeBitmap(5, 3, 24, PatternB));
  // Pixels are compared for 32 bits alone; the lower counts get an empty list here and are skipped
  // again below.
  const Pixels before = bitCount >= 24 ? BitmapPixels(*Form().PicBlend) : Pixels{};
  const Rgb shown = SurfacePixel(Form(), 1, 101);
  // A text that no frame would write, so any timing that still took place would show.
  Form().lFrameTime->SetCaption("previous");
  try {
    Frame(64);
    FAIL() << "no error at " << bitCount << " bits";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "Mit DDBs geht's auch nicht schneller, deswegen fehlt die Implementation.");
  }
  if (bitCount >= 24) {
    EXPECT_EQ(BitmapPixels(*Form().PicBlend), before);
  }
  EXPECT_EQ(SurfacePixel(Form(), 1, 101), shown) << bitCount << " bits";
  EXPECT_EQ(Form().lFrameTime->Caption(), "previous") << bitCount << " bits";
  // Unlike the 8-bit case, a refused bit count leaves the method in the list.
  EXPECT_EQ(Form().rSelect->Items().Count(), 3) << bitCount << " bits";
}

INSTANTIATE_TEST_SUITE_P(BitCounts, RenderDIBitsBitCountTest, ::testing::Values(1, 4, 16, 32),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

// A GDI call made to fail, with the exception text the frame must raise for it.
struct FaultCase {
  GdiCall Call;
  const char* Message;
};

class RenderDIBitsFaultTest : public RenderDIBitsTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RenderDIBitsFaultTest, FailingCallGivesItsMessageAndChangesNothing) {
  const FaultCase& c = GetParam();
  // A good frame at level 10 first, so the bitmap and the window hold a known state that a frame
  // at 100 would visibly change.
  Frame(10);
  const Pixels before = BitmapPixels(*Form().PicBlend);
  const Rgb shown = SurfacePixel(Form(), 3, 103);
  Form().lFrameTime->SetCaption("previous");
  // Nothing clears the fault afterwards, yet the later frame succeeds: it holds for one call.
  FailGdiCall(c.Call);
  try {
    Frame(100);
    FAIL() << "no error for " << c.Message;
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), c.Message);
  }
  // Holds for each of the calls, the write-back included: a frame that fails leaves the blend
  // bitmap as the last good frame made it.
  EXPECT_EQ(BitmapPixels(*Form().PicBlend), before) << c.Message;
  EXPECT_EQ(SurfacePixel(Form(), 3, 103), shown) << c.Message;
  EXPECT_EQ(Form().lFrameTime->Caption(), "previous") << c.Message;
  // The next frame works again.
  Frame(100);
  EXPECT_EQ(BitmapPixel(*Form().PicBlend, 3, 3),
            ExpectedBlend(BitmapPixel(*Form().Pic1, 3, 3), BitmapPixel(*Form().Pic2, 3, 3), 100));
}

// Turns the failing call into the test's name. There is no default case, so a compiler that checks
// switches can report an enumerator added later; "Unknown" covers values outside the list.
std::string CallName(const ::testing::TestParamInfo<FaultCase>& info) {
  switch (info.param.Call) {
    case GdiCall::GetDIBitsHeader:
      return "GetDIBitsHeader";
    case GdiCall::GetDIBitsData:
      return "GetDIBitsData";
    case GdiCall::SetDIBits:
      return "SetDIBits";
    case GdiCall::BitBlt:
      return "BitBlt";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RenderDIBitsFaultTest,
    ::testing::Values(FaultCase{GdiCall::GetDIBitsHeader, "Fehler bei GetBitmapInfo"},
                      FaultCase{GdiCall::GetDIBitsData, "Fehler bei GetDIBits"},
                      FaultCase{GdiCall::SetDIBits, "Fehler bei SetDIBits"}),
    CallName);

}  // namespace
