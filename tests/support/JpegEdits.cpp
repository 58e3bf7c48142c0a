/*
 * Cuts or patches JPEG files held in memory. Each edit finds its marker first, so a file without
 * it ends in an exception, and then returns an altered copy.
 */
#include "JpegEdits.h"

#include <stdexcept>
#include <string>

namespace jpegedit {

namespace {

Bytes Prefix(const Bytes& jpeg, std::size_t size) {
  return Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(size));
}

}  // namespace

std::size_t FindMarker(const Bytes& jpeg, std::uint8_t code) {
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
  }
  throw std::runtime_error("marker FF " + std::to_string(code) + " not found");
}

Bytes CutInHeader(const Bytes& jpeg) {
  // Marker, length and table number take 5 bytes, so 20 bytes end the file after 15 of the first
  // table's values.
  return Prefix(jpeg, FindMarker(jpeg, 0xDB) + 20);
}

Bytes CutInPictureData(const Bytes& jpeg) {
  const std::size_t scan = FindMarker(jpeg, 0xDA);
  return Prefix(jpeg, scan + (jpeg.size() - scan) / 2);
}

Bytes ClaimingSize(const Bytes& jpeg, int width, int height) {
  std::size_t frame = 0;
  try {
    frame = FindMarker(jpeg, 0xC0);
  } catch (const std::runtime_error&) {
    frame = FindMarker(jpeg, 0xC2);
  }
  // Marker (2 bytes), length (2), precision (1), then height and width, big-endian.
  Bytes patched = jpeg;
  // Each size is 16 bits wide: a height of 30000 (0x7530) is stored as 0x75, 0x30, and anything
  // above 65535 would lose its upper bits.
  patched[frame + 5] = static_cast<std::uint8_t>(height >> 8);
  patched[frame + 6] = static_cast<std::uint8_t>(height);
  patched[frame + 7] = static_cast<std::uint8_t>(width >> 8);
  patched[frame + 8] = static_cast<std::uint8_t>(width);
  return patched;
}

}  // namespace jpegedit
