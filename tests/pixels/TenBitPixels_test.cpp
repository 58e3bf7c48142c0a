// The 10-bit widening against the rule (each channel's top bits repeated below it), pixel by pixel,
// with every kernel the processor runs, at every width up to past two of the widest vector steps,
// so that each kernel's loop, its masked or plain tail and the narrow rows all run. Bytes behind
// each row must stay untouched.
#include "TenBitPixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

std::uint32_t Rule(std::uint32_t pixel, const TenBitLayout& layout) {
  const auto widen = [](std::uint32_t v) { return v << 2 | v >> 6; };
  return widen((pixel >> 16) & 0xFF) << layout.RedShift |
         widen((pixel >> 8) & 0xFF) << layout.GreenShift | widen(pixel & 0xFF) << layout.BlueShift |
         layout.Padding;
}

constexpr std::uint8_t Sentinel = 0xA5;
constexpr int Widest = 40;

// Rows 0..Widest pixels wide, row `w` holding `w` pixels; every byte value appears in every
// channel, and the unused fourth byte is noise the widening must ignore.
struct Rows {
  Rows() : Source(4 * Widest * (Widest + 1)) {
    std::mt19937 random(11);
    for (std::size_t i = 0; i < Source.size(); ++i)
      Source[i] = static_cast<std::uint8_t>(i % 4 == 3 ? random() : (i * 7 + i / 4) % 256);
  }
  SurfaceView View() {
    return {Source.data(), Widest, Widest + 1, 4 * Widest, PixelFormat::Rgb32()};
  }
  std::uint32_t At(int x, int y) const {
    std::uint32_t pixel;
    std::memcpy(&pixel, &Source[4 * (y * Widest + x)], 4);
    return pixel;
  }
  std::vector<std::uint8_t> Source;
};

void ExpectEveryWidth(WidenKernel kernel, const TenBitLayout& layout) {
  Rows rows;
  for (int width = 0; width <= Widest; ++width) {
    std::vector<std::uint8_t> dest(4 * width + 64, Sentinel);  // room for a whole stray vector
    ASSERT_TRUE(WidenRect(rows.View(), Widest - width, width, width, 1, layout, dest.data(),
                          4 * width, kernel));
    for (int x = 0; x < width; ++x) {
      std::uint32_t wide;
      std::memcpy(&wide, &dest[4 * x], 4);
      ASSERT_EQ(wide, Rule(rows.At(Widest - width + x, width), layout))
          << WidenKernelName(kernel) << ", width " << width << ", pixel " << x;
    }
    for (std::size_t i = 4 * width; i < dest.size(); ++i)
      ASSERT_EQ(dest[i], Sentinel) << WidenKernelName(kernel) << " wrote past a row of " << width;
  }
}

TEST(TenBitPixels, EveryKernelWidensByTheRule) {
  const TenBitLayout redOnTop;  // the X server's depth 30
  TenBitLayout qtRgb30;
  qtRgb30.Padding = 0xC0000000;  // Qt's RGB30 keeps the two bits beside the channels set
  TenBitLayout blueOnTop;
  blueOnTop.RedShift = 0;
  blueOnTop.BlueShift = 20;
  for (const WidenKernel kernel : EachWidenKernel) {
    if (!CanWidenWith(kernel)) continue;
    for (const TenBitLayout& layout : {redOnTop, qtRgb30, blueOnTop})
      ExpectEveryWidth(kernel, layout);
  }
}

TEST(TenBitPixels, ARectangleOutsideTheSurfaceWritesNothing) {
  Rows rows;
  std::vector<std::uint8_t> dest(64, Sentinel);
  const TenBitLayout layout;
  for (const auto& [x, y, w, h] : {std::array{-1, 0, 2, 1}, std::array{Widest - 1, 0, 2, 1},
                                   std::array{0, Widest, 1, 2}, std::array{0, 0, -1, 1}})
    EXPECT_FALSE(WidenRect(rows.View(), x, y, w, h, layout, dest.data(), 16));
  SurfaceView narrow = rows.View();
  narrow.Format = PixelFormat::Rgb565();
  EXPECT_FALSE(WidenRect(narrow, 0, 0, 1, 1, layout, dest.data(), 16));
  EXPECT_EQ(dest, std::vector<std::uint8_t>(64, Sentinel));
}

TEST(TenBitPixels, OnlyRunsOfTenBitsMakeALayout) {
  const auto redOnTop = TenBitLayoutOf(0x3FF00000, 0xFFC00, 0x3FF);
  ASSERT_TRUE(redOnTop);
  EXPECT_EQ(redOnTop->RedShift, 20);
  EXPECT_EQ(redOnTop->GreenShift, 10);
  EXPECT_EQ(redOnTop->BlueShift, 0);
  EXPECT_FALSE(TenBitLayoutOf(0xFF0000, 0xFF00, 0xFF));         // 8 bits a channel
  EXPECT_FALSE(TenBitLayoutOf(0x3FF00000, 0x3FF00000, 0x3FF));  // two channels in one place
  EXPECT_FALSE(TenBitLayoutOf(0x3FE00000, 0xFFC00, 0x3FF));     // 9 bits of red
}

}  // namespace
