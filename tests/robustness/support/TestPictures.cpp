/*
 * Encodes small pictures from a pixel function and damages JPEG files in known ways: cut inside a
 * table, cut inside the scan, or with another size in the frame header. The edits search for a
 * marker's two bytes, count from there and return a new file, leaving the one passed in unchanged.
 */
#include "TestPictures.h"

#include <stdexcept>

#include "JpegDecoder.h"

namespace {

// Offset of the first marker 0xFF `code` at or after `from`.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t code, std::size_t from = 2) {
  for (std::size_t i = from; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
  }
  throw std::runtime_error("marker not found");
}

}  // namespace

// The encoder gets the rows from the top down, three bytes a pixel, at quality 100.
Bytes JpegOf(int width, int height, const PixelFunction& pixel, bool progressive, bool greyscale) {
  Bytes rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = pixel(x, y);
      rgb.insert(rgb.end(), {c.Red, c.Green, c.Blue});
    }
  }
  return jpeg::EncodeJpeg(rgb, width, height, 100, progressive, greyscale);
}

Bytes CutInHeader(const Bytes& jpeg) {
  const std::size_t quantization = FindMarker(jpeg, 0xDB);
  return Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(quantization + 20));
}

Bytes CutInPictureData(const Bytes& jpeg) {
  const std::size_t scan = FindMarker(jpeg, 0xDA);
  // Half of what follows the scan marker is kept: with the marker at 600 in a file of 1000 bytes,
  // 800 remain.
  const std::size_t keep = scan + (jpeg.size() - scan) / 2;
  return Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(keep));
}

Bytes ClaimingSize(const Bytes& jpeg, int width, int height) {
  // Baseline or progressive frame header: marker, length (2), precision (1), height, width.
  std::size_t frame = 0;
  try {
    frame = FindMarker(jpeg, 0xC0);
  } catch (const std::runtime_error&) {
    // A progressive file has no C0 header, so its C2 header is sought; if that is missing too, the
    // exception reaches the caller.
    frame = FindMarker(jpeg, 0xC2);
  }
  Bytes patched = jpeg;
  patched[frame + 5] = static_cast<std::uint8_t>(height >> 8);
  patched[frame + 6] = static_cast<std::uint8_t>(height);
  patched[frame + 7] = static_cast<std::uint8_t>(width >> 8);
  patched[frame + 8] = static_cast<std::uint8_t>(width);
  return patched;
}
