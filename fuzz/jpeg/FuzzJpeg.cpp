// Feeds arbitrary bytes to the JPEG layer. Every outcome but a JpegError or a picture is a
// finding; pictures that claim more than MaxPixels are not decoded, to keep memory and time per
// input bounded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "JpegDecoder.h"

namespace {

constexpr int MaxSide = 4096;
constexpr std::int64_t MaxPixels = std::int64_t{1} << 22;

void DecodeAndCheck(const std::vector<std::uint8_t>& file, const jpeg::JpegHeader& header,
                    int colours) {
  const jpeg::DecodedPicture picture = jpeg::DecodeJpeg(file, {colours});
  if (picture.Width != header.Width || picture.Height != header.Height ||
      picture.Pixels.size() != static_cast<std::size_t>(picture.Pitch) * picture.Height ||
      picture.Palette.size() > 256) {
    __builtin_trap();
  }
  // Every index of an 8-bit picture must name a palette entry.
  if (picture.BitCount != 8) return;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      if (picture.Pixels[static_cast<std::size_t>(y) * picture.Pitch + x] >=
          picture.Palette.size()) {
        __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  try {
    const jpeg::JpegHeader header = jpeg::ReadJpegHeader(file);
    if (header.Width > MaxSide || header.Height > MaxSide ||
        std::int64_t{header.Width} * header.Height > MaxPixels) {
      return -1;  // not added to the corpus
    }
    DecodeAndCheck(file, header, 0);
    DecodeAndCheck(file, header, 236);
  } catch (const jpeg::JpegError&) {
  }
  return 0;
}
