#pragma once
// Puts a display of another format in place for one test, as the program would find it at start
// (the JPEG class's pixel format follows it), and the 32-bit display of the fixture back after.
// Forms made under it must be gone before it ends.
#include "Display.h"
#include "TJPEGImage.h"

class DisplayScope {
 public:
  explicit DisplayScope(const PixelFormat& format) {
    Display::Current().ChangeMode(format);
    TJPEGImage::SetDefaultPixelFormat(format.RGBBitCount <= 8 ? TJPEGPixelFormat::jf8Bit
                                                              : TJPEGPixelFormat::jf24Bit);
  }
  ~DisplayScope() {
    Display::Current().ChangeMode(PixelFormat::Rgb32());
    TJPEGImage::SetDefaultPixelFormat(TJPEGPixelFormat::jf24Bit);
  }
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;
};
