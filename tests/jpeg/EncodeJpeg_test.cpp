/*
 * Checks the encoder by reading its output back through the project's own header reader and
 * decoder. JPEG is lossy, so colours are compared within a tolerance, while the markers, the
 * component count and the progressive flag must match exactly. Input that doesn't fit the stated
 * size must be refused with an exception.
 */
#include "EncodeJpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "JpegTestSupport.h"

namespace {

using jpegtest::Bytes;

// Largest difference between a channel of the encoder's input and the decoded picture.
int LargestError(const Bytes& rgb, const jpegtest::RgbPicture& decoded) {
  int largest = 0;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    // at() throws if the decoded picture has fewer samples than the input, so a short result fails
    // the test instead of being read past its end.
    largest = std::max(largest, std::abs(int(rgb[i]) - int(decoded.Rgb.at(i))));
  }
  return largest;
}

TEST(EncodeJpeg, RoundTripsSmoothColoursCloselyAtHighQuality) {
  const int width = 40, height = 24;
  Bytes rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      rgb.insert(rgb.end(), {std::uint8_t(6 * x), std::uint8_t(9 * y), 128});
  }
  for (const bool progressive : {false, true}) {
    const Bytes file = jpeg::EncodeJpeg(rgb, width, height, 95, progressive);
    ASSERT_GE(file.size(), 4u);
    // A JPEG file starts with the marker FF D8 and ends with FF D9.
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8);
    EXPECT_EQ(file[file.size() - 2], 0xFF);
    EXPECT_EQ(file[file.size() - 1], 0xD9);
    const jpeg::JpegHeader header = jpeg::ReadJpegHeader(file);
    EXPECT_EQ(header.Progressive, progressive);
    EXPECT_EQ(header.Components, 3);
    EXPECT_LE(LargestError(rgb, jpegtest::AsRgb(jpeg::DecodeJpeg(file, {}))), 6)
        << "progressive " << progressive;
  }
}

TEST(EncodeJpeg, GreyscaleKeepsTheLuminanceInOneComponent) {
  // Pure red, green and blue have luminances 76, 150 and 29 (ITU-R BT.601 weights).
  const Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  const Bytes file = jpeg::EncodeJpeg(rgb, 4, 1, 100, false, true);
  EXPECT_EQ(jpeg::ReadJpegHeader(file).Components, 1);
  const jpegtest::RgbPicture decoded = jpegtest::AsRgb(jpeg::DecodeJpeg(file, {}));
  const int expected[] = {76, 150, 29, 255};
  for (int x = 0; x < 4; ++x) {
    // Grey pixels have three equal channels after AsRgb, so the first one stands for the pixel.
    EXPECT_NEAR(decoded.Rgb[3 * x], expected[x], 6) << "pixel " << x;
  }
}

TEST(EncodeJpeg, RejectsTooFewPixels) {
  // One byte short of the 48 that 4 x 4 pixels need. The zero and negative sizes below must be
  // refused for themselves, as this buffer isn't too small for them.
  const Bytes rgb(3 * 4 * 4 - 1);
  EXPECT_THROW(jpeg::EncodeJpeg(rgb, 4, 4, 90), std::invalid_argument);
  EXPECT_THROW(jpeg::EncodeJpeg(rgb, 0, 4, 90), std::invalid_argument);
  EXPECT_THROW(jpeg::EncodeJpeg(rgb, 4, -1, 90), std::invalid_argument);
}

}  // namespace
