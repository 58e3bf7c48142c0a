#pragma once
// The JPEG encoder of the picture generator, on libjpeg-turbo's classic API; tests that make small
// picture files use it too. Its errors are the decoder's (jpeg::JpegError).
#include <cstdint>
#include <vector>

namespace jpeg {

// Encodes 24-bit rows (red, green, blue, top-down, tightly packed) as a baseline or progressive
// JPEG, or as a greyscale one that keeps only the luminance. Raises std::invalid_argument for
// fewer pixels than width x height, and JpegError when libjpeg fails.
std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height,
                                     int quality, bool progressive = false, bool greyscale = false);

}  // namespace jpeg
