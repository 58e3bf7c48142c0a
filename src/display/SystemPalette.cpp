#include "SystemPalette.h"

namespace {

constexpr RGBQUAD Entry(BYTE r, BYTE g, BYTE b) {
  return RGBQUAD{b, g, r, 0};
}

// The static colours the platform reserves: ten at the start of the palette, ten at its end.
constexpr std::array<RGBQUAD, 10> LowStatics = {
    Entry(0, 0, 0),       Entry(128, 0, 0),    Entry(0, 128, 0),   Entry(128, 128, 0),
    Entry(0, 0, 128),     Entry(128, 0, 128),  Entry(0, 128, 128), Entry(192, 192, 192),
    Entry(192, 220, 192), Entry(166, 202, 240)};
constexpr std::array<RGBQUAD, 10> HighStatics = {
    Entry(255, 251, 240), Entry(160, 160, 164), Entry(128, 128, 128), Entry(255, 0, 0),
    Entry(0, 255, 0),     Entry(255, 255, 0),   Entry(0, 0, 255),     Entry(255, 0, 255),
    Entry(0, 255, 255),   Entry(255, 255, 255)};

constexpr int CubeStart = 10;
constexpr int GreyStart = CubeStart + 216;
constexpr int GreyCount = 246 - GreyStart;

}  // namespace

std::array<RGBQUAD, 256> MakeSystemPalette() {
  std::array<RGBQUAD, 256> palette{};
  for (int i = 0; i < 10; ++i) {
    palette[i] = LowStatics[i];
    palette[246 + i] = HighStatics[i];
  }
  int index = CubeStart;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette[index++] =
            Entry(static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51));
  // Greys strictly between the cube's steps, so that the ramp adds levels the cube lacks.
  for (int i = 0; i < GreyCount; ++i) {
    const auto level = static_cast<BYTE>((i + 1) * 255 / (GreyCount + 1));
    palette[GreyStart + i] = Entry(level, level, level);
  }
  return palette;
}
