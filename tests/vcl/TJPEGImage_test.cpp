/*
 * Follows a JPEG from disk to bitmap: LoadFromFile takes in the bytes and the header, and
 * TBitmap::Assign decodes them later, so each stage has its own errors. The tests write small
 * generated pictures into a temporary folder, load them, and compare error texts, sizes, pixel
 * formats or single bytes. The default pixel format is static state that outlives an image, so the
 * test that changes it saves the old value first and puts it back at the end.
 */
#include "TJPEGImage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <new>

#include "EncodeJpeg.h"
#include "Exception.h"
#include "Gdi.h"
#include "JpegDecoder.h"
#include "TBitmap.h"
#include "TempFolder.h"

namespace {

// Builds a repeatable picture: the bytes climb by 7 and wrap at 256, so byte 37 is 259 - 256 = 3.
// The cast to size_t comes before the multiplications, which keeps them out of int arithmetic.
std::vector<std::uint8_t> SmallJpeg(int width, int height, bool greyscale = false) {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
  return jpeg::EncodeJpeg(rgb, width, height, 90, false, greyscale);
}

// Turns a thrown Exception into its text, and a quiet return into a marker that differs from an
// empty message. Other types, such as std::bad_alloc, pass through, so a test that expects one
// needs EXPECT_THROW.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "(no error)";
}

TEST(TJPEGImage, ErrorsOfLoadingAndDecoding) {
  const TempFolder folder;
  const std::string missing = folder.Path() + "k&t.jpg";
  const std::string text = folder.Write("Velkora1.jpg", std::string("not a picture\n"));
  const std::string empty = folder.Write("empty.jpg", std::string());
  struct Case {
    std::string Where;
    std::string File;
    std::string LoadError;
    std::string DecodeError;
  };
  // An empty DecodeError means that loading already failed and there is nothing to decode. The
  // empty file is the odd one: it loads without complaint, and only Assign finds that it holds no
  // picture.
  const Case cases[] = {
      {"missing file", missing, "Cannot open file " + missing, ""},
      {"a folder", folder.Path(), "Cannot open file " + folder.Path(), ""},
      {"text file", text, "JPEG error #52", ""},
      {"empty file", empty, "(no error)", "JPEG error #41"},
  };
  for (const Case& c : cases) {
    TJPEGImage image;
    EXPECT_EQ(MessageOf([&] { image.LoadFromFile(c.File); }), c.LoadError) << c.Where;
    if (c.DecodeError.empty()) continue;
    TBitmap bitmap;
    EXPECT_EQ(MessageOf([&] { bitmap.Assign(image); }), c.DecodeError) << c.Where;
    // A failed Assign must leave the target without a half-made picture.
    EXPECT_TRUE(bitmap.Empty()) << c.Where;
  }
}

// Only regular files are read, and none of the others blocks or reads for ever: a named pipe
// without a writer, a device, a folder, or a link to one of them cannot be opened as a picture.
TEST(TJPEGImage, OnlyRegularFilesAreRead) {
  const TempFolder folder;
  const std::string pipe = folder.Path() + "Velkora1.jpg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    const char* Name;
    std::string Target;  // what the picture's name points at
  } cases[] = {{"named pipe", pipe},
               {"endless device", "/dev/zero"},
               {"empty device", "/dev/null"},
               {"folder", folder.Path()}};
  for (const auto& c : cases) {
    const std::string link = folder.Path() + "link to " + c.Name;
    std::filesystem::create_symlink(c.Target, link);
    // Each target is tried directly and through a symbolic link. The message has to carry the name
    // that was passed in, not the one the link leads to.
    for (const std::string& file : {c.Target, link}) {
      TJPEGImage image;
      EXPECT_EQ(MessageOf([&] { image.LoadFromFile(file); }), "Cannot open file " + file) << c.Name;
    }
  }
}

// A file bigger than any picture can be is refused before it is read: the same "Out of memory."
// as a picture too big to hold, at once.
TEST(TJPEGImage, AFileLargerThanAnyPictureIsRefusedUnread) {
  const TempFolder folder;
  const std::string file = folder.Write("Velkora1.jpg", SmallJpeg(8, 8));
  // The file still begins with a valid JPEG, so its length, one byte over the limit, is the only
  // ground for refusal.
  std::filesystem::resize_file(file, jpeg::MaxPictureBytes + 1);  // sparse: no disk taken
  TJPEGImage image;
  EXPECT_THROW(image.LoadFromFile(file), std::bad_alloc);
}

TEST(TJPEGImage, LoadingReadsTheHeader) {
  const TempFolder folder;
  TJPEGImage image;
  image.LoadFromFile(folder.Write("a.jpg", SmallJpeg(21, 13)));
  EXPECT_EQ(image.Width(), 21);
  EXPECT_EQ(image.Height(), 13);
  EXPECT_FALSE(image.Grayscale());
  EXPECT_EQ(image.PixelFormat(), TJPEGPixelFormat::jf24Bit);
  // The same object loads a second file, so the size and the greyscale flag of the first must be
  // replaced: width 21 becomes 5.
  image.LoadFromFile(folder.Write("b.jpg", SmallJpeg(5, 6, true)));
  EXPECT_EQ(image.Width(), 5);
  EXPECT_TRUE(image.Grayscale());
}

TEST(TJPEGImage, TheFileIsReadOnce) {
  const TempFolder folder;
  const std::string file = folder.Write("a.jpg", SmallJpeg(8, 8));
  TJPEGImage image;
  image.LoadFromFile(file);
  // The new content is no JPEG, so an Assign that went back to the disk would fail here.
  folder.Write("a.jpg", std::string("changed"));
  TBitmap bitmap;
  bitmap.Assign(image);
  EXPECT_EQ(bitmap.Width(), 8) << "the copy in memory decodes";
}

TEST(TJPEGImage, BitmapsTakeThePixelFormatOfTheImage) {
  const TempFolder folder;
  const std::string colour = folder.Write("c.jpg", SmallJpeg(17, 9));
  const std::string grey = folder.Write("g.jpg", SmallJpeg(17, 9, true));
  struct Case {
    std::string File;
    TJPEGPixelFormat Format;
    int BitCount;
  };
  // The requested format decides only for colour pictures: a grey one gives an 8-bit bitmap even
  // when 24 bits are asked for.
  const Case cases[] = {
      {colour, TJPEGPixelFormat::jf24Bit, 24},
      {grey, TJPEGPixelFormat::jf24Bit, 8},
      {colour, TJPEGPixelFormat::jf8Bit, 8},
  };
  const TJPEGPixelFormat saved = TJPEGImage::DefaultPixelFormat();
  for (const Case& c : cases) {
    // Set before the image is constructed, so that the image is made and loaded under this
    // default.
    TJPEGImage::SetDefaultPixelFormat(c.Format);
    TJPEGImage image;
    image.LoadFromFile(c.File);
    TBitmap bitmap;
    bitmap.Assign(image);
    const std::string where = c.File + " as " + (c.Format == TJPEGPixelFormat::jf8Bit ? "8" : "24");
    EXPECT_EQ(bitmap.Width(), 17) << where;
    EXPECT_EQ(bitmap.Height(), 9) << where;
    EXPECT_EQ(bitmap.BitCount(), c.BitCount) << where;
    BitmapView view;
    ASSERT_TRUE(GetBitmapView(bitmap.Handle(), &view)) << where;
    if (c.BitCount == 8) {
      EXPECT_GT(view.PaletteCount, 0) << where;
      EXPECT_LE(view.PaletteCount, 236) << where;
    }
  }
  TJPEGImage::SetDefaultPixelFormat(saved);
}

TEST(TJPEGImage, DecodedPixelsMatchTheDecoder) {
  const TempFolder folder;
  const auto bytes = SmallJpeg(11, 7);
  TJPEGImage image;
  image.LoadFromFile(folder.Write("p.jpg", bytes));
  TBitmap bitmap;
  bitmap.Assign(image);
  // The reference is the decoder's output for the same bytes, not the encoder's input, because
  // JPEG is lossy and would not return the original values.
  const jpeg::DecodedPicture expected = jpeg::DecodeJpeg(bytes, {});
  BitmapView view;
  ASSERT_TRUE(GetBitmapView(bitmap.Handle(), &view));
  for (int y = 0; y < 7; ++y) {
    // A row holds 11 * 3 = 33 bytes of pixels. Each side is indexed with its own pitch, and
    // padding behind the pixels is not compared.
    for (int i = 0; i < 11 * 3; ++i) {
      ASSERT_EQ(view.Bits[y * view.Pitch + i], expected.Pixels[y * expected.Pitch + i])
          << "row " << y << ", byte " << i;
    }
  }
}

}  // namespace
