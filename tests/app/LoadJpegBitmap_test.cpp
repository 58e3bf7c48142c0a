// The picture loader: one JPEG file into a new bitmap, or an error with the user's message.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EncodeJpeg.h"
#include "Exception.h"
#include "JpegDecoder.h"
#include "LumarisFixture.h"

namespace {

// Writes JPEG files into a temporary folder of its own, loads them with LoadJpegBitmap and
// compares the bitmap, or the text of the Exception raised, with what is expected. Read hands a
// file's raw bytes back, to be decoded a second way or cut short, and ErrorOf turns a failed load
// into a string that can be compared. SetUp runs the application's one-time initialisation before
// each test body.
class LoadJpegBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override { InitializeApplicationOnce(); }

  // A file that can't be opened gives an empty vector here, not an error, since the stream's
  // iterators are then at their end at once.
  std::vector<std::uint8_t> Read(const std::string& name) {
    std::ifstream in(Folder.Path() + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A load that succeeds gives "no error", so a missing exception shows up as a wrong text.
  // Exceptions of other types pass through to the test framework.
  std::string ErrorOf(const std::string& name) {
    try {
      LoadJpegBitmap(Folder.Path() + name);
    } catch (const Exception& error) {
      return error.Message();
    }
    return "no error";
  }
  TempFolder Folder;
};

// The bitmap holds the decoder's own result for the whole file, 24 bits for a colour picture.
TEST_F(LoadJpegBitmapTest, DecodesTheWholePictureAtFullSize) {
  for (const bool progressive : {false, true}) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 13; ++x) {
        const Rgb c = PatternA(x, y);
        rgb.insert(rgb.end(), {c.Red, c.Green, c.Blue});
      }
    }
    Folder.Write("picture.jpg", jpeg::EncodeJpeg(rgb, 13, 9, 90, progressive));
    const auto bitmap = LoadJpegBitmap(Folder.Path() + "picture.jpg");
    const jpeg::DecodedPicture decoded = jpeg::DecodeJpeg(Read("picture.jpg"), {});
    ASSERT_EQ(bitmap->Width(), 13);
    ASSERT_EQ(bitmap->Height(), 9);
    EXPECT_EQ(bitmap->BitCount(), 24);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 13; ++x) {
        // Rows lie Pitch bytes apart and pixels three, blue first, hence at[2] for red. Pixel (2,
        // 1) starts at Pitch + 6.
        const std::uint8_t* at = decoded.Pixels.data() + y * decoded.Pitch + 3 * x;
        ASSERT_EQ(BitmapPixel(*bitmap, x, y), (Rgb{at[2], at[1], at[0]}))
            << (progressive ? "progressive" : "baseline") << ", pixel (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(LoadJpegBitmapTest, GreyscalePictureGivesEightBits) {
  WriteJpeg(Folder, "grey.jpg", 6, 4, PatternA, /*greyscale*/ true);
  const auto bitmap = LoadJpegBitmap(Folder.Path() + "grey.jpg");
  EXPECT_EQ(bitmap->BitCount(), 8);
  const Rgb pixel = BitmapPixel(*bitmap, 2, 1);
  // The grey's value is left open; equal channels are enough to show that no colour came in.
  EXPECT_TRUE(pixel.Red == pixel.Green && pixel.Green == pixel.Blue) << pixel;
}

TEST_F(LoadJpegBitmapTest, ErrorsCarryTheUsersMessage) {
  Folder.Write("text.jpg", std::string("hello"));
  Folder.Write("empty.jpg", std::string());
  struct Case {
    const char* Name;
    std::string Message;
  };
  // These are the exception's own texts, without the full stop that the form's message box shows
  // after them.
  const Case cases[] = {{"missing.jpg", "Cannot open file " + Folder.Path() + "missing.jpg"},
                        {"text.jpg", "JPEG error #52"},
                        {"empty.jpg", "JPEG error #41"}};
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.Name), c.Message) << c.Name;
}

TEST_F(LoadJpegBitmapTest, PictureCutOffInItsDataLoadsWithoutError) {
  WriteJpeg(Folder, "whole.jpg", 32, 32, PatternB);
  std::vector<std::uint8_t> bytes = Read("whole.jpg");
  bytes.resize(bytes.size() * 2 / 3);
  Folder.Write("cut.jpg", bytes);
  const auto bitmap = LoadJpegBitmap(Folder.Path() + "cut.jpg");
  EXPECT_EQ(bitmap->Width(), 32);
  EXPECT_EQ(bitmap->Height(), 32);
}

}  // namespace
