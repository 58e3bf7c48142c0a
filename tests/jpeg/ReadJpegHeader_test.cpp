/*
 * Tests reading a JPEG's size, component count and mode without decoding its pixels. Generated
 * files give known answers, and edited ones show that the reader needs nothing after the header.
 * Damaged files are passed to both the header reader and the full decoder, which must report the
 * same code, so that a caller may use either one to reject a file.
 */
#include <gtest/gtest.h>

#include "JpegDecoder.h"
#include "JpegTestSupport.h"

namespace {

using jpegtest::Bytes;

// Greyscale files must report one component and colour files three, in baseline and progressive
// mode alike. The 1 x 1 case is the smallest picture there can be.
TEST(ReadJpegHeader, ReadsSizeComponentsAndMode) {
  const struct {
    int Width, Height;
    bool Progressive, Greyscale;
    int Components;
  } cases[] = {{48, 40, false, false, 3},
               {1, 1, false, false, 3},
               {33, 17, true, false, 3},
               {45, 31, false, true, 1},
               {20, 9, true, true, 1}};
  for (const auto& c : cases) {
    const jpeg::JpegHeader header =
        jpeg::ReadJpegHeader(jpegtest::PatternJpeg(c.Width, c.Height, c.Progressive, c.Greyscale));
    EXPECT_EQ(header.Width, c.Width) << c.Width << "x" << c.Height;
    EXPECT_EQ(header.Height, c.Height) << c.Width << "x" << c.Height;
    EXPECT_EQ(header.Components, c.Components) << c.Width << "x" << c.Height;
    EXPECT_EQ(header.Progressive, c.Progressive) << c.Width << "x" << c.Height;
  }
}

// The header alone is enough: a claim of the largest size libjpeg accepts reads without
// allocating the picture, and a file cut off after its header reads too.
TEST(ReadJpegHeader, NeedsOnlyTheHeader) {
  // Decoding this same file at 24 bits fails with bad_alloc in the decoder's tests, so getting a
  // size back shows that no room is set aside for the pixels.
  const jpeg::JpegHeader huge =
      jpeg::ReadJpegHeader(jpegtest::ClaimingSize(jpegtest::PatternJpeg(16, 16), 65500, 65500));
  EXPECT_EQ(huge.Width, 65500);
  EXPECT_EQ(huge.Height, 65500);
  // The claimed height must come back whole, although the data for the lower rows may be gone.
  const jpeg::JpegHeader cut =
      jpeg::ReadJpegHeader(jpegtest::CutInPictureData(jpegtest::PatternJpeg(64, 32)));
  EXPECT_EQ(cut.Width, 64);
  EXPECT_EQ(cut.Height, 32);
}

TEST(ReadJpegHeader, ReportsTheSameErrorsAsTheDecode) {
  const struct {
    const char* Name;
    Bytes File;
    int Code;
  } cases[] = {{"empty buffer", {}, 41},
               {"text file", {'J', 'P', 'E', 'G', '?'}, 52},
               // Past the library's largest dimension: its own number 41, the classic 40.
               {"header claims 65535 x 65535",
                jpegtest::ClaimingSize(jpegtest::PatternJpeg(16, 16), 65535, 65535), 40},
               {"cut off in its header", jpegtest::CutInHeader(jpegtest::PatternJpeg(8, 8)), 0}};
  for (const auto& c : cases) {
    // The two starting values differ on purpose: if neither call throws, -1 and -2 still fail the
    // comparison below. Equal values would let a file that both calls accept pass it.
    int headerCode = -1;
    int decodeCode = -2;
    try {
      jpeg::ReadJpegHeader(c.File);
    } catch (const jpeg::JpegError& error) {
      headerCode = error.Code();
    }
    try {
      jpeg::DecodeJpeg(c.File, {});
    } catch (const jpeg::JpegError& error) {
      decodeCode = error.Code();
    }
    // Code 0 leaves the exact number to the library; the two checks below still require a positive
    // code that both calls share.
    if (c.Code != 0) {
      EXPECT_EQ(headerCode, c.Code) << c.Name;
    }
    EXPECT_GT(headerCode, 0) << c.Name;
    EXPECT_EQ(headerCode, decodeCode) << c.Name;
  }
}

}  // namespace
