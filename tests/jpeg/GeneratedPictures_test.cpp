// The two pictures that the generator writes beside the program at build time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "JpegDecoder.h"
#include "JpegTestSupport.h"

namespace {

const std::string PictureNames[] = {"Velkora1.jpg", "k&t.jpg"};

TEST(GeneratedPictures, BothDecodeTo320x300At24Bits) {
  for (const std::string& name : PictureNames) {
    const jpegtest::Bytes file = jpegtest::ReadFile(std::string(LUMARIS_PICTURE_DIR) + "/" + name);
    // ReadFile gives an empty buffer for a file it can't open, so a missing picture is reported
    // here by name.
    ASSERT_FALSE(file.empty()) << name;
    const jpeg::JpegHeader header = jpeg::ReadJpegHeader(file);
    EXPECT_FALSE(header.Progressive) << name;
    const jpeg::DecodedPicture picture = jpeg::DecodeJpeg(file, {});
    EXPECT_EQ(picture.Width, 320) << name;
    EXPECT_EQ(picture.Height, 300) << name;
    EXPECT_EQ(picture.BitCount, 24) << name;
  }
}

TEST(GeneratedPictures, AreDistinctEverywhere) {
  const auto decode = [](const std::string& name) {
    return jpeg::DecodeJpeg(jpegtest::ReadFile(std::string(LUMARIS_PICTURE_DIR) + "/" + name), {});
  };
  const jpeg::DecodedPicture first = decode(PictureNames[0]);
  const jpeg::DecodedPicture second = decode(PictureNames[1]);
  // Both buffers are read with one index below, so their sizes must agree first.
  ASSERT_EQ(first.Pixels.size(), second.Pixels.size());
  // A crossfade is worth watching when most bytes change, and by a good amount on average.
  std::size_t changed = 0;
  long long total = 0;
  for (std::size_t i = 0; i < first.Pixels.size(); ++i) {
    const int difference = std::abs(int(first.Pixels[i]) - int(second.Pixels[i]));
    // The comparison adds 1 when it is true. Differences of up to 8 don't count as a change.
    changed += difference > 8;
    total += difference;
  }
  // A 320 x 300 picture at 24 bits has 960 bytes a row and no padding, 288000 in all, so more than
  // 216000 bytes must change.
  EXPECT_GT(changed, first.Pixels.size() * 3 / 4);
  // The division drops the fraction, so the average difference must reach 41 to pass.
  EXPECT_GT(total / static_cast<long long>(first.Pixels.size()), 40);
}

// Runs the generator again into an empty folder and compares the files byte for byte, so anything
// in its output that varies between runs would fail here.
TEST(GeneratedPictures, AreTheSameOnEveryRun) {
  const TempFolder scratch;
  // The single quotes keep paths with spaces together in the shell.
  const std::string command = std::string("'") + LUMARIS_PICGEN + "' '" + scratch.Path() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const std::string& name : PictureNames) {
    EXPECT_EQ(jpegtest::ReadFile(std::filesystem::path(scratch.Path()) / name),
              jpegtest::ReadFile(std::string(LUMARIS_PICTURE_DIR) + "/" + name))
        << name;
  }
}

}  // namespace
