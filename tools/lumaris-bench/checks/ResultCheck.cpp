/*
 * Works out the image a frame must leave and counts the pixels where the real one differs.
 * CopyResult first strips the pitch from a buffer, giving a ResultImage. ExpectedResult starts
 * from such an image taken before the frame and blends the two pictures over it, and
 * CompareResults then sets the outcome against the image taken afterwards. Pixels are held as they
 * lie in memory, so the comparison works on plain bytes.
 */
#include "ResultCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const std::uint8_t White[3] = {255, 255, 255};

const std::uint8_t* PicturePixel(const PictureView& picture, int x, int y) {
  return picture.Bits + y * picture.Pitch + 3 * static_cast<std::ptrdiff_t>(x);
}

// The picture stores blue first while PackColour takes red first, hence the reversed indexes.
std::uint16_t PackedOf(ResultLayout layout, const std::uint8_t* bgr) {
  return PackColour(layout, bgr[2], bgr[1], bgr[0]);
}

void BlendPixel(ResultLayout layout, const std::uint8_t* a, const std::uint8_t* b, int level,
                std::uint8_t* out) {
  if (layout == ResultLayout::Bgr24 || layout == ResultLayout::Bgrx32) {
    // Three channels even for Bgrx32: the fourth byte is not written and keeps the value copied
    // from the image before the frame.
    for (int channel = 0; channel < 3; ++channel)
      out[channel] = static_cast<std::uint8_t>(ExactChannel(a[channel], b[channel], level));
    return;
  }
  // Both colours are packed before they are blended; blending at full depth and packing afterwards
  // could round differently.
  const std::uint16_t word = ExactPacked(layout, PackedOf(layout, a), PackedOf(layout, b), level);
  // Low byte first, the order in which the packed word lies in memory.
  out[0] = static_cast<std::uint8_t>(word & 0xFF);
  out[1] = static_cast<std::uint8_t>(word >> 8);
}

std::string Describe(const ResultImage& image, int x, int y) {
  std::string text;
  const std::uint8_t* pixel = image.Pixel(x, y);
  for (int i = 0; i < BytesPerPixel(image.Layout); ++i) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "%s%02X", i ? " " : "", pixel[i]);
    text += byte;
  }
  return text;
}

}  // namespace

// The size is multiplied as size_t from the first factor on, so a large image does not overflow
// int. The pixels start at zero.
ResultImage::ResultImage(ResultLayout layout, int width, int height)
    : Layout(layout),
      Width(width),
      Height(height),
      Bytes(static_cast<std::size_t>(width) * BytesPerPixel(layout) * height, 0) {}

std::size_t ResultImage::RowBytes() const {
  return static_cast<std::size_t>(Width) * BytesPerPixel(Layout);
}

std::uint8_t* ResultImage::Pixel(int x, int y) {
  return Bytes.data() + y * RowBytes() + static_cast<std::size_t>(x) * BytesPerPixel(Layout);
}

const std::uint8_t* ResultImage::Pixel(int x, int y) const {
  return Bytes.data() + y * RowBytes() + static_cast<std::size_t>(x) * BytesPerPixel(Layout);
}

ResultImage CopyResult(ResultLayout layout, const std::uint8_t* bits, int width, int height,
                       std::ptrdiff_t pitch) {
  ResultImage image(layout, width, height);
  // Row by row, because the source may be padded. At 24 bits, width 5 and pitch 16, row 1 is read
  // at offset 16 and stored at offset 15. A negative pitch also works if bits points at the top
  // row.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.Pixel(0, y), bits + y * pitch, image.RowBytes());
  return image;
}

ResultImage ExpectedResult(const PictureView& pic1, const PictureView& pic2,
                           const ResultImage& before, int level, OutsidePicture2 outside) {
  ResultImage expected = before;
  // The smaller size bounds the reads from picture 1; result pixels beyond it keep their earlier
  // value.
  const int width = std::min(pic1.Width, before.Width);
  const int height = std::min(pic1.Height, before.Height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x < pic2.Width && y < pic2.Height;
      if (!inside && outside == OutsidePicture2::KeepsBefore) continue;
      const std::uint8_t* b = inside ? PicturePixel(pic2, x, y) : White;
      BlendPixel(before.Layout, PicturePixel(pic1, x, y), b, level, expected.Pixel(x, y));
    }
  }
  return expected;
}

ResultDifference CompareResults(const ResultImage& expected, const ResultImage& actual) {
  ResultDifference difference;
  if (expected.Layout != actual.Layout || expected.Width != actual.Width ||
      expected.Height != actual.Height) {
    // Every expected pixel counts as different, and none is compared, since the two images cannot
    // be indexed alike.
    difference.Pixels = static_cast<long long>(expected.Width) * expected.Height;
    difference.First = "the result has another size or layout";
    return difference;
  }
  const std::size_t size = BytesPerPixel(expected.Layout);
  for (int y = 0; y < expected.Height; ++y) {
    for (int x = 0; x < expected.Width; ++x) {
      // All bytes of the pixel count, including the fourth of a 32-bit one, so a frame that alters
      // that byte is reported too.
      if (std::memcmp(expected.Pixel(x, y), actual.Pixel(x, y), size) == 0) continue;
      // The count is tested before it is raised, so only the first difference is described.
      if (difference.Pixels++ == 0) {
        difference.First = "x " + std::to_string(x) + ", y " + std::to_string(y) + ": expected " +
                           Describe(expected, x, y) + ", got " + Describe(actual, x, y);
      }
    }
  }
  return difference;
}
