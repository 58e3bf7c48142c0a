// The exact reference kernels write the very bytes the program's table kernels write: every
// (a, b) pair of bytes, or of every packed field, at every level 0..128, in every layout, with
// padding and differing pitches whose bytes outside the rows must keep their values.
#include "ReferenceKernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BlendDIB24.h"
#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t Sentinel = 0xA5;

DDSURFACEDESC Desc(int width, int height, LONG pitch, DWORD bits, DWORD red = 0, DWORD green = 0) {
  DDSURFACEDESC desc{};
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  desc.lPitch = pitch;
  desc.ddpfPixelFormat.dwRGBBitCount = bits;
  desc.ddpfPixelFormat.dwRBitMask = red;
  desc.ddpfPixelFormat.dwGBitMask = green;
  desc.ddpfPixelFormat.dwBBitMask = red ? 0x001F : 0;
  return desc;
}

// Byte k of the blended bytes holds pair k: a = k / 256 in picture 1, b = k % 256 in picture 2,
// so that every pair occurs at least once.
void FillPairs(Bytes& pic1, Bytes& pic2, int rows, LONG pitch1, LONG pitch2, int rowBytes,
               int pixelBytes) {
  long pair = 0;
  for (int y = 0; y < rows; ++y) {
    for (int i = 0; i < rowBytes; ++i) {
      if (pixelBytes == 4 && i % 4 == 3) {
        pic1[y * pitch1 + i] = static_cast<std::uint8_t>(i * 31 + y);
        pic2[y * pitch2 + i] = static_cast<std::uint8_t>(i * 17 + y);
        continue;
      }
      pic1[y * pitch1 + i] = static_cast<std::uint8_t>((pair % 65536) / 256);
      pic2[y * pitch2 + i] = static_cast<std::uint8_t>(pair % 256);
      ++pair;
    }
  }
  ASSERT_GE(pair, 65536) << "the buffers must hold every pair";
}

std::string FirstDifference(const Bytes& table, const Bytes& exact) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] != exact[i])
      return "byte " + std::to_string(i) + ": table " + std::to_string(table[i]) + ", exact " +
             std::to_string(exact[i]);
  }
  return {};
}

TEST(ReferenceKernels, Dib24IsBitIdenticalToTheTableForEveryPairAndLevel) {
  const int width = 255, height = 86;  // rows of 765 bytes and 3 padding bytes
  const int rowLength = (3 * width + 3) / 4 * 4;
  Bytes pic1(rowLength * height, 0), pic2(rowLength * height, 0);
  FillPairs(pic1, pic2, height, rowLength, rowLength, 3 * width, 3);
  for (int level = 0; level <= 128; ++level) {
    Bytes table(pic1.size(), Sentinel), exact(pic1.size(), Sentinel);
    BuildBlendTable(level);
    BlendDIB24(width, height, pic1.data(), pic2.data(), table.data());
    ReferenceBlendDIB24(width, height, pic1.data(), pic2.data(), exact.data(), level);
    ASSERT_EQ(FirstDifference(table, exact), "") << "level " << level;
  }
}

TEST(ReferenceKernels, Surface24And32AreBitIdenticalToTheTableForEveryPairAndLevel) {
  struct Layout {
    int Bits, Width, Height;
    LONG Pitch1, Pitch2, PitchBlend;
  };
  for (const Layout& l : {Layout{24, 101, 217, 304, 312, 320}, Layout{32, 67, 327, 268, 276, 284},
                          Layout{32, 64, 342, 256, 256, 256}}) {
    const int pixelBytes = l.Bits / 8;
    Bytes pic1(l.Pitch1 * l.Height, 0), pic2(l.Pitch2 * l.Height, 0);
    FillPairs(pic1, pic2, l.Height, l.Pitch1, l.Pitch2, pixelBytes * l.Width, pixelBytes);
    const DDSURFACEDESC d1 = Desc(l.Width, l.Height, l.Pitch1, l.Bits);
    const DDSURFACEDESC d2 = Desc(l.Width, l.Height, l.Pitch2, l.Bits);
    const DDSURFACEDESC dBlend = Desc(l.Width, l.Height, l.PitchBlend, l.Bits);
    for (int level = 0; level <= 128; ++level) {
      Bytes table(l.PitchBlend * l.Height, Sentinel), exact(table.size(), Sentinel);
      BuildBlendTable(level);
      BlendSurface24(pic1.data(), pic2.data(), table.data(), d1, d2, dBlend);
      ReferenceBlendSurface24(pic1.data(), pic2.data(), exact.data(), d1, d2, dBlend, level);
      ASSERT_EQ(FirstDifference(table, exact), "")
          << l.Bits << "-bit, width " << l.Width << ", level " << level;
    }
  }
}

// Pixel i carries field pairs that together cover every pair of each field: green (6 or 5 bits)
// by i itself, red and blue by two different walks of their 1024 pairs, and in 5-5-5 the top bit
// in all four combinations.
std::uint16_t PackedPair(int i, bool wide, bool second) {
  const int greenBits = wide ? 6 : 5;
  const int greenPair = i % (1 << (2 * greenBits));
  const int redPair = i % 1024;
  const int bluePair = (i * 37 + 11) % 1024;
  const auto pick = [second](int pair, int bits) {
    return second ? pair % (1 << bits) : pair >> bits;
  };
  const int red = pick(redPair, 5), green = pick(greenPair, greenBits), blue = pick(bluePair, 5);
  const int top = wide ? 0 : ((i >> (second ? 11 : 10)) & 1) << 15;
  return static_cast<std::uint16_t>(top | red << (wide ? 11 : 10) | green << 5 | blue);
}

TEST(ReferenceKernels, Surface16IsBitIdenticalToTheTableForEveryFieldPairAndLevel) {
  for (const bool wide : {true, false}) {
    const int width = 61, height = 68;  // 4148 pixels: more than the 4096 pairs of 6-bit green
    const LONG pitch1 = 2 * width + 2, pitch2 = 2 * width + 6, pitchBlend = 2 * width + 10;
    Bytes pic1(pitch1 * height, 0), pic2(pitch2 * height, 0);
    for (int i = 0; i < width * height; ++i) {
      const int y = i / width, x = i % width;
      const std::uint16_t p1 = PackedPair(i, wide, false), p2 = PackedPair(i, wide, true);
      std::memcpy(&pic1[y * pitch1 + 2 * x], &p1, 2);
      std::memcpy(&pic2[y * pitch2 + 2 * x], &p2, 2);
    }
    const DWORD red = wide ? 0xF800 : 0x7C00, green = wide ? 0x07E0 : 0x03E0;
    const DDSURFACEDESC d1 = Desc(width, height, pitch1, 16, red, green);
    const DDSURFACEDESC d2 = Desc(width, height, pitch2, 16, red, green);
    const DDSURFACEDESC dBlend = Desc(width, height, pitchBlend, 16, red, green);
    for (int level = 0; level <= 128; ++level) {
      Bytes table(pitchBlend * height, Sentinel), exact(table.size(), Sentinel);
      BuildBlendTable(level);
      BlendSurface16(pic1.data(), pic2.data(), table.data(), d1, d2, dBlend);
      ASSERT_TRUE(
          ReferenceBlendSurface16(pic1.data(), pic2.data(), exact.data(), d1, d2, dBlend, level));
      ASSERT_EQ(FirstDifference(table, exact), "")
          << (wide ? "5-6-5" : "5-5-5") << ", level " << level;
    }
  }
}

TEST(ReferenceKernels, Surface16RefusesMasksItDoesNotServe) {
  const DDSURFACEDESC desc = Desc(4, 1, 8, 16, 0x001F, 0x07E0);
  Bytes pic(8, 0), result(8, Sentinel);
  EXPECT_FALSE(
      ReferenceBlendSurface16(pic.data(), pic.data(), result.data(), desc, desc, desc, 64));
  EXPECT_EQ(result, Bytes(8, Sentinel));
}

}  // namespace
