#pragma once
// The fixture of the "DDraw" method's tests: the real form on a display of the format under test,
// with small pictures made in memory and DirectDraw set up anew from them, and the check that every
// DirectDraw object is gone again when the form is.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DDraw.h"
#include "DDrawLeftovers.h"
#include "DDrawTestHooks.h"
#include "Display.h"
#include "LumarisFixture.h"
#include "WindowSurface.h"

// The channel rule on fields of 5 or 6 bits, and the halved green step of the 5-6-5 layout,
// written from the rule itself rather than from the kernel.
inline int ExpectedField(int a, int b, int level) {
  return a + level * (b - a) / 128;
}
inline int ExpectedGreen565(int a, int b, int level) {
  return a + 2 * (level * ((b - a) / 2) / 128);
}

// A picture colour as a 16-bit display holds it: every channel truncated to its field.
inline WORD ToWord(const Rgb& colour, bool is565) {
  if (is565) {
    return static_cast<WORD>(((colour.Red >> 3) << 11) | ((colour.Green >> 2) << 5) |
                             (colour.Blue >> 3));
  }
  return static_cast<WORD>(((colour.Red >> 3) << 10) | ((colour.Green >> 3) << 5) |
                           (colour.Blue >> 3));
}

inline WORD ExpectedBlendWord(const Rgb& a, const Rgb& b, int level, bool is565) {
  const WORD p1 = ToWord(a, is565);
  const WORD p2 = ToWord(b, is565);
  const int greenShift = 5;
  const int redShift = is565 ? 11 : 10;
  const int greenMask = is565 ? 0x3F : 0x1F;
  const int red = ExpectedField(p1 >> redShift, p2 >> redShift, level);
  const int g1 = (p1 >> greenShift) & greenMask;
  const int g2 = (p2 >> greenShift) & greenMask;
  const int green = is565 ? ExpectedGreen565(g1, g2, level) : ExpectedField(g1, g2, level);
  const int blue = ExpectedField(p1 & 0x1F, p2 & 0x1F, level);
  return static_cast<WORD>((red << redShift) | (green << greenShift) | blue);
}

// A 16-bit word of the form's window surface at a client position.
inline WORD SurfaceWord(TForm& form, int x, int y) {
  const SurfaceView view = form.Surface().Pixels();
  const BYTE* at = view.Bits + y * view.Pitch + x * 2;
  return static_cast<WORD>(at[0] | (at[1] << 8));
}

// A display format with 15 as its bit count and the 5-5-5 masks.
inline PixelFormat Rgb555Counting15() {
  PixelFormat format = PixelFormat::Rgb555();
  format.RGBBitCount = 15;
  return format;
}

class DDrawFormTest : public LumarisFormTest {
 protected:
  static constexpr int PictureTop = TForm1::PictureTop;

  void SetUp() override {
    ClearDDrawFaults();
    ClearPrimaryBlts();
    SetPrimaryBltRecording(true);
    LumarisFormTest::SetUp();
  }
  void TearDown() override {
    LumarisFormTest::TearDown();
    SetPrimaryBltRecording(false);
    ClearPrimaryBlts();
    // Every reference the form obtained was released once: none twice, none left.
    ExpectNoDDrawObjectsLeft("after the form");
    ClearDDrawFaults();
    // The other tests of the program run on the fixture's 32-bit display.
    Display::Install(PixelFormat::Rgb32());
  }

  // The form, started from the default picture files on the fixture's 32-bit display (so that
  // "DDraw" stays in the list), then a display of `format`, the two pictures (24 bits, made in
  // memory) and no DirectDraw objects yet. Messages of the start are dropped.
  void StartOn(const PixelFormat& format, int width1 = PictureWidth, int height1 = PictureHeight,
               int width2 = PictureWidth, int height2 = PictureHeight) {
    Display::Install(PixelFormat::Rgb32());
    CreateFormWithPictures();
    Form().FreeDirectDraw();
    Display::Install(format);
    UsePictures(MakeBitmap(width1, height1, 24, PatternA),
                MakeBitmap(width2, height2, 24, PatternB));
    Messages.Clear();
    ClearPrimaryBlts();
  }
  // StartOn, then set-up must succeed and "DDraw" is selected.
  void StartDDrawOn(const PixelFormat& format, int width1 = PictureWidth,
                    int height1 = PictureHeight, int width2 = PictureWidth,
                    int height2 = PictureHeight) {
    StartOn(format, width1, height1, width2, height2);
    ASSERT_TRUE(Form().InitDirectDraw()) << ::testing::PrintToString(MessageTexts());
    SelectMethod(TRenderMethod::DDraw);
    ProcessMessages();
    ClearPrimaryBlts();
  }
  void SelectMethod(TRenderMethod method) {
    TRadioGroupItems& items = Form().rSelect->Items();
    for (int index = 0; index < items.Count(); ++index) {
      if (items.Objects(index) == static_cast<std::intptr_t>(method)) {
        Form().rSelect->SetItemIndex(index);
        Form().rSelectClick(nullptr);
        return;
      }
    }
    FAIL() << "no entry for method " << static_cast<int>(method);
  }
  std::vector<std::string> EntryTexts() {
    std::vector<std::string> texts;
    TRadioGroupItems& items = Form().rSelect->Items();
    for (int index = 0; index < items.Count(); ++index) texts.push_back(items.Strings(index));
    return texts;
  }
  static std::string Text(const char* prefix, HRESULT code) {
    return prefix + DirectDrawErrorText(code);
  }
};
