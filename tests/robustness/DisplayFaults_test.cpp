// The display under the program: formats it can't or can only partly use, surfaces lost in the
// middle of an animation and a mode change. The messages shown, and every method faded without a
// crash, an out-of-bounds access or a surface left locked.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DDraw.h"
#include "DDrawTestHooks.h"
#include "DisplayScope.h"
#include "FadeEveryMethod.h"
#include "LumarisFixture.h"
#include "TApplication.h"

namespace {

// Blue in the high bits: 16 bits whose masks are neither 5-6-5 nor 5-5-5.
PixelFormat Bgr565() {
  PixelFormat format = PixelFormat::Rgb565();
  format.RBitMask = 0x001F;
  format.BBitMask = 0xF800;
  return format;
}

struct Size {
  int Width;
  int Height;
};

struct DisplayCase {
  std::string Name;
  PixelFormat Format;
  std::vector<std::string> StartMessages;
  int PictureBits;
  std::vector<std::string> ListAtStart;
  std::map<TRenderMethod, MessageRuns> FadeMessages;
  std::vector<std::string> ListAfterFades;
  Size Picture1{40, 30};
  Size Picture2{40, 30};
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const DisplayCase& c, std::ostream* out) {
  *out << c.Name;
}

const std::vector<std::string> AllMethods = {"Pixel", "DIBits", "DDraw"};

const std::vector<DisplayCase>& DisplayCases() {
  static const std::vector<DisplayCase> cases = {
      {"Palette8",
       PixelFormat::Palette8(),
       {"Mit Paletten kann dieses Programm leider nicht umgehen"},
       8,
       {"Pixel", "DIBits"},
       {},
       {"Pixel"}},
      {"Rgb555", PixelFormat::Rgb555(), {}, 24, AllMethods, {}, AllMethods},
      {"Rgb565", PixelFormat::Rgb565(), {}, 24, AllMethods, {}, AllMethods},
      {"Rgb24", PixelFormat::Rgb24(), {}, 24, AllMethods, {}, AllMethods},
      {"Bgr565", Bgr565(), {}, 24, AllMethods, {}, AllMethods},
      // Odd widths and pictures that differ in size, in every surface layout.
      {"Palette8Picture2Wider",
       PixelFormat::Palette8(),
       {"Mit Paletten kann dieses Programm leider nicht umgehen"},
       8,
       {"Pixel", "DIBits"},
       {},
       {"Pixel"},
       {33, 7},
       {41, 9}},
      {"Rgb555OnePixel", PixelFormat::Rgb555(), {}, 24, AllMethods, {}, AllMethods, {1, 1}, {1, 1}},
      {"Rgb565Picture2Smaller",
       PixelFormat::Rgb565(),
       {},
       24,
       AllMethods,
       {},
       AllMethods,
       {41, 30},
       {17, 9}},
      {"Rgb24OddWidths",
       PixelFormat::Rgb24(),
       {},
       24,
       AllMethods,
       {},
       AllMethods,
       {33, 7},
       {31, 5}},
      {"Bgr565Picture2Larger", Bgr565(), {}, 24, AllMethods, {}, AllMethods, {21, 11}, {43, 13}},
  };
  return cases;
}

class DisplayFormatTest : public LumarisFormTest,
                          public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayFormatTest, TellsTheUserAndFadesWithEveryMethod) {
  const DisplayCase& c = GetParam();
  DisplayScope display(c.Format);
  WriteJpeg(Folder, "Velkora1.jpg", c.Picture1.Width, c.Picture1.Height, PatternA);
  WriteJpeg(Folder, "k&t.jpg", c.Picture2.Width, c.Picture2.Height, PatternB);
  CreateForm();
  ProcessMessages();

  EXPECT_EQ(MessageTexts(), c.StartMessages) << c.Name << ": messages at start";
  ASSERT_TRUE(Form().Pic1 && Form().Pic2) << c.Name;
  EXPECT_EQ(Form().Pic1->BitCount(), c.PictureBits) << c.Name << ": picture 1";
  EXPECT_EQ(Form().Pic2->BitCount(), c.PictureBits) << c.Name << ": picture 2";
  EXPECT_EQ(ListedMethods(Form()), c.ListAtStart) << c.Name << ": method list at start";
  Messages.Clear();

  for (const auto& [method, fade] : FadeWithEveryMethod(Form(), Messages)) {
    const auto wanted = c.FadeMessages.find(method);
    EXPECT_EQ(fade.Messages, wanted == c.FadeMessages.end() ? MessageRuns{} : wanted->second)
        << c.Name << ", " << MethodName(method) << " fade: messages";
    EXPECT_EQ(fade.LockedAfterFrame, 0) << c.Name << ", " << MethodName(method);
  }
  EXPECT_EQ(ListedMethods(Form()), c.ListAfterFades) << c.Name << ": method list after fades";
  Application->DestroyForms();
  Form1 = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayFormatTest, ::testing::ValuesIn(DisplayCases()),
                         [](const auto& info) { return info.param.Name; });

// The 32-bit display's window surface at the picture's top-left corner after a DDraw frame.
class DisplayChangeTest : public LumarisFormTest {
 protected:
  void StartDDrawAt(int level) {
    CreateFormWithPictures();
    ProcessMessages();
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{});
    const int entry = EntryOf(Form(), TRenderMethod::DDraw);
    ASSERT_GE(entry, 0);
    Form().rSelect->SetItemIndex(entry);
    Form().rSelectClick(Form().rSelect);
    for (int l = 1; l <= level; ++l) Form().ScrollBar1->SetPosition(l);
    ProcessMessages();
  }
  // A frame as a user's scroll would run it; returns the error's message or "".
  std::string FrameAt(int level) {
    try {
      Form().ScrollBar1->SetPosition(level);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }
  Rgb ExpectedCorner(int level) {
    return ExpectedBlend(BitmapPixel(*Form().Pic1, 0, 0), BitmapPixel(*Form().Pic2, 0, 0), level);
  }
};

TEST_F(DisplayChangeTest, SurfacesLostInTheMiddleOfAnAnimationAreRestoredByTheNextPaint) {
  StartDDrawAt(40);
  Display::Current().LoseAllSurfaces();
  // The frame finds its surfaces lost; the recovery belongs to the paint path.
  EXPECT_EQ(FrameAt(41), "GetSafeDDBits: " + DirectDrawErrorText(DDERR_SURFACELOST));
  EXPECT_EQ(LiveDDrawObjects().Locked, 0);
  Form().Repaint();
  ProcessMessages();
  EXPECT_EQ(Form().Caption(), "Lumaris2: Restore!");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  // The restored blend surface holds picture 1 until the next frame blends into it.
  EXPECT_EQ(SurfacePixel(Form(), 0, 100), BitmapPixel(*Form().Pic1, 0, 0));
  EXPECT_EQ(FrameAt(42), "");
  EXPECT_EQ(SurfacePixel(Form(), 0, 100), ExpectedCorner(42)) << "level 42 after the restore";
  for (int level = 43; level <= 128; ++level) ASSERT_EQ(FrameAt(level), "") << "level " << level;
  EXPECT_EQ(SurfacePixel(Form(), 0, 100), ExpectedCorner(128));
}

TEST_F(DisplayChangeTest, ModeChangeInTheMiddleOfAnAnimationSetsDirectDrawUpAnew) {
  StartDDrawAt(40);
  Display::Current().ChangeMode(PixelFormat::Rgb565());
  EXPECT_EQ(FrameAt(41), "GetSafeDDBits: " + DirectDrawErrorText(DDERR_SURFACELOST));
  Form().Repaint();
  ProcessMessages();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(Form().DescBlend.ddpfPixelFormat.dwRGBBitCount, 16u);
  EXPECT_EQ(Form().DescBlend.ddpfPixelFormat.dwRBitMask, 0xF800u);
  for (int level = 42; level <= 128; ++level) ASSERT_EQ(FrameAt(level), "") << "level " << level;
  EXPECT_EQ(LiveDDrawObjects().Locked, 0);
  Display::Current().ChangeMode(PixelFormat::Rgb32());
}

TEST_F(DisplayChangeTest, ModeChangeToAPaletteLeavesDDrawSelectedWithoutSurfaces) {
  StartDDrawAt(40);
  Display::Current().ChangeMode(PixelFormat::Palette8());
  FrameAt(41);
  Form().Repaint();
  ProcessMessages();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Mit Paletten kann dieses Programm leider nicht umgehen"});
  Messages.Clear();
  // Frames and paints then touch no missing surface.
  for (int level = 42; level <= 128; ++level) FrameAt(level);
  Form().Repaint();
  ProcessMessages();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(LiveDDrawObjects().Locked, 0);
  Display::Current().ChangeMode(PixelFormat::Rgb32());
}

// The window surface changes its format under the GDI methods too; their frames go on.
struct ModeCase {
  std::string Name;
  PixelFormat To;
  std::vector<std::string> Messages;  // shown by the paint that follows the change
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.Name;
}

class ModeChangeUnderGdiTest : public DisplayChangeTest,
                               public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChangeUnderGdiTest, EveryMethodFadesAfterTheChange) {
  const ModeCase& c = GetParam();
  CreateFormWithPictures();
  ProcessMessages();
  for (int level = 1; level <= 40; ++level) ASSERT_EQ(FrameAt(level), "") << "level " << level;
  Display::Current().ChangeMode(c.To);
  Form().Repaint();
  ProcessMessages();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{}) << c.Name << ": paint under \"DIBits\"";
  Messages.Clear();
  for (const auto& [method, fade] : FadeWithEveryMethod(Form(), Messages)) {
    const MessageRuns wanted =
        method == TRenderMethod::DDraw ? FoldRepeats(c.Messages) : MessageRuns{};
    EXPECT_EQ(fade.Messages, wanted) << c.Name << ", " << MethodName(method) << " fade";
    EXPECT_EQ(fade.LockedAfterFrame, 0) << c.Name << ", " << MethodName(method);
  }
  Application->DestroyForms();
  Form1 = nullptr;
  Display::Current().ChangeMode(PixelFormat::Rgb32());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeChangeUnderGdiTest,
    ::testing::Values(ModeCase{"ToRgb565", PixelFormat::Rgb565(), {}},
                      ModeCase{"ToRgb555", PixelFormat::Rgb555(), {}},
                      ModeCase{"ToRgb24", PixelFormat::Rgb24(), {}},
                      ModeCase{"ToPalette8",
                               PixelFormat::Palette8(),
                               {"Mit Paletten kann dieses Programm leider nicht umgehen"}}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
