#include "Display.h"

#include <memory>

#include "NeverDestroyed.h"
#include "SystemPalette.h"

namespace {

std::unique_ptr<Display>& InstalledDisplay() {
  // Never destroyed: bitmaps and windows may still ask for it while statics are destroyed.
  static NeverDestroyed<std::unique_ptr<Display>> display;
  return display.Get();
}

}  // namespace

Display::Display(PixelFormat format, int screenWidth, int screenHeight)
    : FormatValue(format),
      ScreenWidthValue(screenWidth),
      ScreenHeightValue(screenHeight),
      Palette(MakeSystemPalette()) {}

void Display::ChangeMode(PixelFormat format) {
  FormatValue = format;
  ++ModeIdValue;
  // A mode change takes all surface memory with it.
  ++LossIdValue;
}

void Display::ChangeMode(PixelFormat format, int screenWidth, int screenHeight) {
  ScreenWidthValue = screenWidth;
  ScreenHeightValue = screenHeight;
  ChangeMode(format);
}

void Display::LoseAllSurfaces() {
  ++LossIdValue;
}

Display& Display::Current() {
  auto& display = InstalledDisplay();
  if (!display) Install(PixelFormat::Rgb32());
  return *display;
}

void Display::Install(PixelFormat format, int screenWidth, int screenHeight) {
  auto& display = InstalledDisplay();
  // A new display counts as a mode change for whatever was made under the previous one.
  const unsigned modeId = display ? display->ModeIdValue + 1 : 1;
  const unsigned lossId = display ? display->LossIdValue + 1 : 1;
  display = std::make_unique<Display>(format, screenWidth, screenHeight);
  display->ModeIdValue = modeId;
  display->LossIdValue = lossId;
}

bool Display::Installed() {
  return InstalledDisplay() != nullptr;
}
