#pragma once
// The check behind --verify: the result a frame must leave, computed from the two decoded
// pictures by the blend rule, and the count of pixels where a method's result differs from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BlendRule.h"

// A decoded picture: top-down rows `Pitch` bytes apart, three bytes blue, green, red per pixel.
struct PictureView {
  const std::uint8_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Pitch = 0;
};

// A result in one layout, rows packed one after the other from the top.
struct ResultImage {
  ResultLayout Layout = ResultLayout::Bgr24;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bytes;

  ResultImage() = default;
  ResultImage(ResultLayout layout, int width, int height);
  std::size_t RowBytes() const;
  std::uint8_t* Pixel(int x, int y);
  const std::uint8_t* Pixel(int x, int y) const;
};

// Copies a result held at any pitch.
ResultImage CopyResult(ResultLayout layout, const std::uint8_t* bits, int width, int height,
                       std::ptrdiff_t pitch);

// What the result holds where picture 2 has no pixel: what it held before the frame (the DIB and
// DirectDraw frames blend only the area both pictures cover), or the blend toward white (the
// per-pixel frame reads an invalid colour, all channels 255, outside picture 2).
enum class OutsidePicture2 { KeepsBefore, BlendsTowardWhite };

// The result the frame at `level` must leave, with `before`'s layout and size (picture 1's).
// In a packed layout the pictures are first converted as the display converts them.
ResultImage ExpectedResult(const PictureView& pic1, const PictureView& pic2,
                           const ResultImage& before, int level, OutsidePicture2 outside);

struct ResultDifference {
  long long Pixels = 0;  // pixels whose bytes differ in any way, sizes apart
  std::string First;     // the first of them, for a person: place and both values
};

ResultDifference CompareResults(const ResultImage& expected, const ResultImage& actual);
