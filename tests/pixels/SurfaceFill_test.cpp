#include "SurfaceFill.h"

#include <gtest/gtest.h>

#include <vector>

#include "Display.h"
#include "WindowSurface.h"

namespace {

// The window colour as each display format stores it when a form's background is erased.
TEST(SurfaceFill, ButtonFaceErasesToItsValueInEveryDisplayFormat) {
  struct Case {
    const char* Name;
    PixelFormat Format;
    DWORD Value;
  };
  const Case cases[] = {
      {"palette 8", PixelFormat::Palette8(), 245},  // the lightest grey of the ramp, 242
      {"5-5-5", PixelFormat::Rgb555(), 0x7BDE},    {"5-6-5", PixelFormat::Rgb565(), 0xF79E},
      {"24", PixelFormat::Rgb24(), 0xF0F0F0},      {"32", PixelFormat::Rgb32(), 0xF0F0F0},
  };
  for (const Case& c : cases) {
    Display::Install(c.Format);
    EXPECT_EQ(SurfaceValueOf(c.Format, ButtonFace), c.Value) << c.Name;
    // A 3 x 2 surface whose rows are padded: every pixel erased, the padding left alone.
    const int bytes = c.Format.BytesPerPixel();
    const int pitch = WindowRowPitch(3, c.Format) + 4;
    std::vector<BYTE> memory(static_cast<size_t>(pitch) * 2, 0xA5);
    FillSurface({memory.data(), 3, 2, pitch, c.Format}, ButtonFace);
    for (int y = 0; y < 2; ++y) {
      for (int offset = 0; offset < pitch; ++offset) {
        const BYTE expected = offset < 3 * bytes
                                  ? static_cast<BYTE>(c.Value >> (8 * (offset % bytes)))
                                  : static_cast<BYTE>(0xA5);
        EXPECT_EQ(memory[static_cast<size_t>(y) * pitch + offset], expected)
            << c.Name << " row " << y << " byte " << offset;
      }
    }
  }
  Display::Install(PixelFormat::Rgb32());
}

}  // namespace
