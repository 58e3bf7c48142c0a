/*
 * Decodes small generated JPEGs and compares the result with djpeg's, pixel by pixel, after both
 * are turned into plain red-green-blue pictures. The layout of the decoder's own buffer, with its
 * row pitch, padding and palette, is checked separately, because that conversion drops it. The
 * remaining tests cover progressive files against baseline ones and the error codes for damaged,
 * foreign or oversized input. Many cases run both at full colour (0 colours) and quantized to 236,
 * since the two settings give different buffers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "JpegDecoder.h"
#include "JpegTestSupport.h"

namespace {

using jpegtest::Bytes;

// Where two pictures first differ, for the failure message; empty when they are equal.
std::string FirstDifference(const jpegtest::RgbPicture& expected,
                            const jpegtest::RgbPicture& actual) {
  // The sizes must match first: the loop below runs over the expected samples and uses the same
  // index in the actual ones, and the row and column are worked out from the shared width.
  if (expected.Width != actual.Width || expected.Height != actual.Height) {
    return "size " + std::to_string(actual.Width) + "x" + std::to_string(actual.Height) +
           ", expected " + std::to_string(expected.Width) + "x" + std::to_string(expected.Height);
  }
  for (std::size_t i = 0; i < expected.Rgb.size(); ++i) {
    if (expected.Rgb[i] != actual.Rgb[i]) {
      // Three samples make a pixel. At width 48, sample 150 belongs to pixel 50, which is row 1,
      // column 2, channel 0 (red).
      const std::size_t pixel = i / 3;
      return "row " + std::to_string(pixel / expected.Width) + ", column " +
             std::to_string(pixel % expected.Width) + ", channel " + std::to_string(i % 3) +
             ": expected " + std::to_string(expected.Rgb[i]) + ", got " +
             std::to_string(actual.Rgb[i]);
    }
  }
  return "";
}

// One file with its decoder setting and the form the result must have. File is a function, so a
// picture is made when its turn comes in the loop. BitCount is stated apart from QuantizeColours
// because a greyscale file comes out at 8 bits even when 0 colours are asked for.
struct DecodeCase {
  const char* Name;
  std::function<Bytes()> File;
  int QuantizeColours;
  int BitCount;
  bool GreyPalette;
};

// Every path of the decoder against djpeg with the same settings, pixel for pixel.
TEST(DecodeJpeg, DecodesAsDjpegDoes) {
  const DecodeCase cases[] = {
      {"baseline colour", [] { return jpegtest::PatternJpeg(48, 40); }, 0, 24, false},
      {"odd width, rows padded", [] { return jpegtest::PatternJpeg(33, 17); }, 0, 24, false},
      {"progressive colour", [] { return jpegtest::PatternJpeg(48, 40, true); }, 0, 24, false},
      {"cut off in its picture data",
       [] { return jpegtest::CutInPictureData(jpegtest::PatternJpeg(64, 64)); }, 0, 24, false},
      {"quantized colour", [] { return jpegtest::PatternJpeg(48, 40); }, 236, 8, false},
      {"quantized progressive", [] { return jpegtest::PatternJpeg(37, 23, true); }, 236, 8, false},
      {"greyscale", [] { return jpegtest::PatternJpeg(45, 31, false, true); }, 0, 8, true},
      {"greyscale asked to quantize", [] { return jpegtest::PatternJpeg(45, 31, false, true); },
       236, 8, true},
      {"greyscale progressive", [] { return jpegtest::PatternJpeg(20, 9, true, true); }, 0, 8,
       true},
  };
  // One folder serves the whole loop: DecodeWithDjpeg writes its input under the same name on each
  // call and removes the earlier output first.
  const TempFolder scratch;
  for (const DecodeCase& c : cases) {
    const Bytes file = c.File();
    jpeg::DecodedPicture picture;
    // A throw here ends the whole test, as the checks below would otherwise run on an empty
    // picture.
    ASSERT_NO_THROW(picture = jpeg::DecodeJpeg(file, {c.QuantizeColours})) << c.Name;
    EXPECT_EQ(picture.BitCount, c.BitCount) << c.Name;
    // Rows are padded to a multiple of 4 bytes. A 33 pixel row at 24 bits takes 99 bytes, and (99
    // + 3) / 4 * 4 gives a pitch of 100.
    const int rowBytes = picture.Width * picture.BitCount / 8;
    EXPECT_EQ(picture.Pitch, (rowBytes + 3) / 4 * 4) << c.Name;
    EXPECT_EQ(picture.Pixels.size(), static_cast<std::size_t>(picture.Pitch) * picture.Height)
        << c.Name;
    if (c.BitCount == 8) {
      // The limit of 236 holds for the greyscale cases that pass 0 colours too. More than one
      // entry is required because a pattern reduced to a single colour would be no picture.
      EXPECT_LE(picture.Palette.size(), 236u) << c.Name;
      EXPECT_GT(picture.Palette.size(), 1u) << c.Name;
      for (const jpeg::PaletteEntry& e : picture.Palette) {
        // Colour palettes leave the loop at the first entry; the test for equal channels is meant
        // for greyscale files.
        if (!c.GreyPalette) break;
        EXPECT_TRUE(e.Red == e.Green && e.Green == e.Blue)
            << c.Name << ": palette entry " << int(e.Red) << "," << int(e.Green) << ","
            << int(e.Blue);
      }
    }
    // Taken from the bit count, not from QuantizeColours: a greyscale file decoded with 0 colours
    // still has a palette of at most 236 entries, so djpeg must quantize as well for the pixels to
    // match.
    const int djpegColours = c.BitCount == 8 ? 236 : 0;
    const jpegtest::RgbPicture expected = jpegtest::DecodeWithDjpeg(scratch, file, djpegColours);
    EXPECT_EQ(FirstDifference(expected, jpegtest::AsRgb(picture)), "") << c.Name;
  }
}

// The widths cover different amounts of padding. At 24 bits, width 1 uses 3 bytes of 4, width 2
// uses 6 of 8, and width 4 fills its 12 bytes exactly. At 8 bits, width 5 uses 5 bytes of 8 and
// width 4 needs none.
TEST(DecodeJpeg, ZeroesThePaddingAtTheEndOfEachRow) {
  const struct {
    int Width;
    int QuantizeColours;
    int Pitch;
  } cases[] = {{1, 0, 4},   {2, 0, 8},   {3, 0, 12},  {4, 0, 12}, {5, 0, 16},
               {1, 236, 4}, {4, 236, 4}, {5, 236, 8}, {7, 236, 8}};
  for (const auto& c : cases) {
    const jpeg::DecodedPicture picture =
        jpeg::DecodeJpeg(jpegtest::PatternJpeg(c.Width, 3), {c.QuantizeColours});
    // The inner loop counts up to the decoder's own pitch, so a wrong pitch must stop the test
    // before the padding is judged by it.
    ASSERT_EQ(picture.Pitch, c.Pitch) << "width " << c.Width << ", colours " << c.QuantizeColours;
    const int used = c.Width * picture.BitCount / 8;
    for (int y = 0; y < picture.Height; ++y) {
      for (int i = used; i < picture.Pitch; ++i) {
        EXPECT_EQ(picture.Pixels[static_cast<std::size_t>(y) * picture.Pitch + i], 0)
            << "width " << c.Width << ", row " << y << ", padding byte " << i;
      }
    }
  }
}

// Progressive scans carry the same coefficients as one baseline scan, so the final picture is
// the baseline picture exactly, not an early approximation.
TEST(DecodeJpeg, ProgressiveFileGivesTheFinalPicture) {
  // The quantized pass also shows that the palette is chosen from the final coefficients: a
  // palette taken from an early scan could change the colours.
  for (const int colours : {0, 236}) {
    const jpeg::DecodedPicture baseline =
        jpeg::DecodeJpeg(jpegtest::PatternJpeg(64, 48), {colours});
    const jpeg::DecodedPicture progressive =
        jpeg::DecodeJpeg(jpegtest::PatternJpeg(64, 48, true), {colours});
    EXPECT_EQ(FirstDifference(jpegtest::AsRgb(baseline), jpegtest::AsRgb(progressive)), "")
        << "colours " << colours;
  }
}

// A file that must not decode, and the classic error number it must give. With Code 0 the exact
// number is left open, but it must still be positive.
struct ErrorCase {
  const char* Name;
  std::function<Bytes()> File;
  int Code;  // 0: whatever the library reports
};

// Runs each file with and without quantizing, so that asking for a palette can't change which
// error is reported.
TEST(DecodeJpeg, ReportsTheDecodersErrorCodes) {
  const ErrorCase cases[] = {
      {"empty buffer", [] { return Bytes{}; }, 41},
      {"text file", [] { return Bytes{'H', 'e', 'l', 'l', 'o', '\n'}; }, 52},
      {"one byte", [] { return Bytes{0xFF}; }, 52},
      {"JFIF marker first",
       [] {
         return Bytes{0xFF, 0xE0, 0xFF, 0xD8};
       },
       52},
      {"cut off in its header", [] { return jpegtest::CutInHeader(jpegtest::PatternJpeg(8, 8)); },
       0},
      {"nothing after the start marker",
       [] {
         return Bytes{0xFF, 0xD8};
       },
       0},
  };
  for (const ErrorCase& c : cases) {
    for (const int colours : {0, 236}) {
      try {
        jpeg::DecodeJpeg(c.File(), {colours});
        ADD_FAILURE() << c.Name << ", colours " << colours << ": decoded without an error";
      } catch (const jpeg::JpegError& error) {
        if (c.Code != 0) {
          EXPECT_EQ(error.Code(), c.Code) << c.Name << ", colours " << colours;
        }
        EXPECT_GT(error.Code(), 0) << c.Name;
        // The text is built from the number, so code 41 must read "JPEG error #41".
        EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(error.Code()));
      }
    }
  }
}

// A header may claim up to 65500 x 65500 pixels. Such a picture can't be held: the output buffer
// fails as an allocation, and libjpeg's own whole-image buffers (progressive, two-pass quantizer)
// fail inside the library, with its code for a missing backing store (48 in the classic numbering).
TEST(DecodeJpeg, PictureTooLargeToHoldFailsCleanly) {
  const Bytes baseline = jpegtest::ClaimingSize(jpegtest::PatternJpeg(16, 16), 65500, 65500);
  const Bytes progressive =
      jpegtest::ClaimingSize(jpegtest::PatternJpeg(16, 16, true), 65500, 65500);
  // At 24 bits a row takes 65500 * 3 = 196500 bytes, already a multiple of 4, so the picture would
  // need 196500 * 65500 = 12870750000 bytes. That is far beyond a 32-bit int, so the size must be
  // computed in a wider type for the allocation to fail as expected.
  EXPECT_THROW(jpeg::DecodeJpeg(baseline, {}), std::bad_alloc);
  const struct {
    const char* Name;
    // A reference, so the files aren't copied; baseline and progressive must outlive this array.
    const Bytes& File;
    int Colours;
  } libraryCases[] = {{"progressive", progressive, 0},
                      {"quantized", baseline, 236},
                      {"quantized progressive", progressive, 236}};
  for (const auto& c : libraryCases) {
    try {
      jpeg::DecodeJpeg(c.File, {c.Colours});
      ADD_FAILURE() << c.Name << ": decoded";
    } catch (const jpeg::JpegError& error) {
      EXPECT_EQ(error.Code(), 48) << c.Name;
    }
  }
}

}  // namespace
