#include "TJPEGImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <new>
#include <utility>

#include "Exception.h"
#include "JpegDecoder.h"

namespace {

TJPEGPixelFormat DefaultFormat = TJPEGPixelFormat::jf24Bit;

// The colour count of an 8-bit picture, as the decoder settings of the class fix it.
constexpr int QuantizedColours = 236;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : FDescriptor(fd) {}
  ~FileDescriptor() {
    if (FDescriptor >= 0) close(FDescriptor);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return FDescriptor; }

 private:
  int FDescriptor;
};

// Reads the whole file; false when it can't be opened or read. Only a regular file is read: a
// folder, a named pipe or a device is not a picture file. It is opened without waiting, so that
// a named pipe without a writer doesn't block. A file that holds more than any picture can, or
// one that grows past that while it is read, raises std::bad_alloc before it takes the memory.
bool ReadWholeFile(const std::string& fileName, std::vector<std::uint8_t>& data) {
  const FileDescriptor file(open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat status {};
  if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if (static_cast<std::uint64_t>(status.st_size) > jpeg::MaxPictureBytes) throw std::bad_alloc();
  data.clear();
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = read(file.Get(), chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) return true;
    if (data.size() + static_cast<std::size_t>(got) > jpeg::MaxPictureBytes) {
      throw std::bad_alloc();
    }
    data.insert(data.end(), chunk, chunk + got);
  }
}

}  // namespace

TJPEGImage::TJPEGImage() : FPixelFormat(DefaultFormat) {}

void TJPEGImage::LoadFromFile(const std::string& fileName) {
  std::vector<std::uint8_t> data;
  if (!ReadWholeFile(fileName, data)) throw Exception("Cannot open file " + fileName);
  FFileData = std::move(data);
  FWidth = FHeight = FComponents = 0;
  if (FFileData.empty()) return;  // an empty picture fails when it is decoded
  try {
    const jpeg::JpegHeader header = jpeg::ReadJpegHeader(FFileData);
    FWidth = header.Width;
    FHeight = header.Height;
    FComponents = header.Components;
  } catch (const jpeg::JpegError& error) {
    throw Exception(error.what());  // "JPEG error #<code>"
  }
}

PictureRecord TJPEGImage::Picture() {
  jpeg::DecodeOptions options;
  if (FPixelFormat == TJPEGPixelFormat::jf8Bit) options.QuantizeColours = QuantizedColours;
  jpeg::DecodedPicture decoded;
  try {
    decoded = jpeg::DecodeJpeg(FFileData, options);
  } catch (const jpeg::JpegError& error) {
    throw Exception(error.what());  // "JPEG error #<code>"
  }
  PictureRecord picture{decoded.Width,
                        decoded.Height,
                        decoded.BitCount,
                        decoded.Pitch,
                        {},
                        std::move(decoded.Pixels)};
  for (const jpeg::PaletteEntry& entry : decoded.Palette) {
    picture.Palette.push_back({entry.Blue, entry.Green, entry.Red, 0});
  }
  return picture;
}

void TJPEGImage::SetDefaultPixelFormat(TJPEGPixelFormat format) {
  DefaultFormat = format;
}

TJPEGPixelFormat TJPEGImage::DefaultPixelFormat() {
  return DefaultFormat;
}
