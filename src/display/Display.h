#pragma once
// The display layer (src/display): what a pixel format is (bit count, channel masks, palette), the
// one display the program runs on with its mode changes and lost surfaces, and the window surfaces
// that hold a window's pixels. It may include the standard library and src/records. It never
// includes gdi, ddraw, vcl or app, which build on it, nor Qt or libjpeg: the window surface on Qt
// lives in src/vcl.
//
// The one display of the running program. The live program installs it once at start from the real
// screen and changes its mode when the screen takes a new configuration; tests install any format,
// change the mode or lose every surface to reach recovery paths.
#include <array>
#include <functional>

#include "GdiRecords.h"
#include "PixelFormat.h"

class Display {
 public:
  Display(PixelFormat format, int screenWidth, int screenHeight);

  const PixelFormat& Format() const { return FormatValue; }
  int ScreenWidth() const { return ScreenWidthValue; }
  int ScreenHeight() const { return ScreenHeightValue; }
  // Changes with every mode change; surfaces made under another mode are lost for good.
  unsigned ModeId() const { return ModeIdValue; }
  // Changes whenever all surface memory was lost (a mode change loses it too).
  unsigned LossId() const { return LossIdValue; }
  // The 256 entries of an 8-bit display's palette (a fixed colour cube with greys).
  const std::array<RGBQUAD, 256>& SystemPalette() const { return Palette; }

  void ChangeMode(PixelFormat format);
  // A mode of another size too, as a new configuration of the screen brings it.
  void ChangeMode(PixelFormat format, int screenWidth, int screenHeight);
  void LoseAllSurfaces();

  static Display& Current();
  static void Install(PixelFormat format, int screenWidth = 1024, int screenHeight = 768);
  // Whether a display was installed (Current() installs a 32-bit one when none was).
  static bool Installed();

 private:
  PixelFormat FormatValue;
  int ScreenWidthValue;
  int ScreenHeightValue;
  unsigned ModeIdValue = 1;
  unsigned LossIdValue = 1;
  std::array<RGBQUAD, 256> Palette{};
};
