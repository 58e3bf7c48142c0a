#pragma once
// Buffers and surface descriptions for the kernel tests, and the channel rule written out
// independently of the table, so that expectations do not come from the code under test.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "DDrawRecords.h"

namespace blendtest {

inline constexpr BYTE Sentinel = 0xA5;

// a + trunc(level * (b - a) / 128), computed in floating point.
inline std::int32_t ExpectedChannel(std::int32_t level, std::int32_t a, std::int32_t b) {
  return a + static_cast<std::int32_t>(std::trunc(level * (b - a) / 128.0));
}

inline DDSURFACEDESC MakeDesc(DWORD width, DWORD height, LONG pitch, DWORD bitCount, DWORD red = 0,
                              DWORD green = 0, DWORD blue = 0) {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwWidth = width;
  desc.dwHeight = height;
  desc.lPitch = pitch;
  desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
  desc.ddpfPixelFormat.dwRGBBitCount = bitCount;
  desc.ddpfPixelFormat.dwRBitMask = red;
  desc.ddpfPixelFormat.dwGBitMask = green;
  desc.ddpfPixelFormat.dwBBitMask = blue;
  return desc;
}

// Exactly the bytes that rows of `rowBytes` at `pitch` occupy, so the sanitizer sees any access
// past the last row's pixels.
inline std::size_t ExactSize(std::size_t rows, std::size_t pitch, std::size_t rowBytes) {
  return rows == 0 ? 0 : (rows - 1) * pitch + rowBytes;
}

inline std::vector<BYTE> RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<BYTE> bytes(size);
  for (BYTE& value : bytes) value = static_cast<BYTE>(byte(random));
  return bytes;
}

inline std::uint16_t Word(const std::vector<BYTE>& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline void SetWord(std::vector<BYTE>& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<BYTE>(value);
  bytes[offset + 1] = static_cast<BYTE>(value >> 8);
}

}  // namespace blendtest
