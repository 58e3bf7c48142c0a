#pragma once
// Small JPEG files made by the tests, a scratch folder, and libjpeg-turbo's djpeg as the
// reference decoder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "JpegDecoder.h"
#include "JpegEdits.h"
#include "TempFolder.h"

namespace jpegtest {

using Bytes = std::vector<std::uint8_t>;

// A colourful test pattern: gradients, a diagonal edge and a little texture, so that the
// quantizer and the upsampler have something to do.
Bytes PatternRgb(int width, int height);
Bytes PatternJpeg(int width, int height, bool progressive = false, bool greyscale = false);
using jpegedit::ClaimingSize;
using jpegedit::CutInHeader;
using jpegedit::CutInPictureData;

Bytes ReadFile(const std::filesystem::path& file);

// A picture as djpeg writes it: width, height and rows of red, green, blue (a greyscale PGM is
// widened to three equal channels).
struct RgbPicture {
  int Width = 0;
  int Height = 0;
  Bytes Rgb;
};

// Runs djpeg on a file; colours 0 decodes at 24 bits, otherwise quantized to that many colours.
RgbPicture DecodeWithDjpeg(const TempFolder& scratch, const Bytes& jpeg, int colours);

// Our decode in the same form: blue-green-red turned to red-green-blue, palettes expanded,
// padding dropped.
RgbPicture AsRgb(const jpeg::DecodedPicture& picture);

}  // namespace jpegtest
