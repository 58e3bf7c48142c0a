#pragma once
// The blend rule written out as arithmetic, independent of the program's table: what every
// method's result must hold. The packed forms follow the 15/16-bit kernel's per-field results,
// green in 5-6-5 moving in steps of two.
#include <cstdint>

// a + trunc(level * (b - a) / 128): moves from picture 1's value a toward picture 2's value b,
// rounding toward a.
inline int ExactChannel(int a, int b, int level) {
  return a + level * (b - a) / 128;
}

enum class ResultLayout {
  Bgr24,   // three bytes blue, green, red: the bitmaps, and 24-bit surfaces
  Bgrx32,  // blue, green, red and a fourth byte the blend keeps
  Rgb565,  // 16-bit words, red 0xF800, green 0x07E0, blue 0x001F
  Rgb555,  // red 0x7C00, green 0x03E0, blue 0x001F, bit 15 written as 0
};

int BytesPerPixel(ResultLayout layout);
const char* LayoutName(ResultLayout layout);

// A 24-bit colour in the display's packed layout, each channel truncated to its top bits.
std::uint16_t PackColour(ResultLayout layout, int red, int green, int blue);
// The packed kernel's result for two words of that layout.
std::uint16_t ExactPacked(ResultLayout layout, std::uint16_t p1, std::uint16_t p2, int level);
