/*
 * Installs a 32-bit display for the tests, then changes or reads the current display's format.
 */
#include "TestDisplay.h"

#include "Display.h"

void InstallTestDisplay() {
  Display::Install(PixelFormat::Rgb32());
}

void ChangeDisplayMode(const PixelFormat& format) {
  Display::Current().ChangeMode(format);
}

PixelFormat CurrentDisplayFormat() {
  return Display::Current().Format();
}
