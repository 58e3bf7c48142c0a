#pragma once
// The JPEG picture class: loads a file whole into memory, parses its header, and decodes it when a
// bitmap takes it over.
#include <cstdint>
#include <string>
#include <vector>

#include "TObject.h"

enum class TJPEGPixelFormat { jf24Bit, jf8Bit };

class TJPEGImage : public TObject {
 public:
  // Class defaults: full size, best quality, smoothing on, no progressive display, and 24 bits
  // unless the display had 8 bits per pixel or less when the application started.
  TJPEGImage();

  // Raises Exception("Cannot open file <name>") when the file can't be opened or isn't a regular
  // file, std::bad_alloc when it holds more than any picture can, and
  // Exception("JPEG error #<code>") when its header can't be parsed.
  void LoadFromFile(const std::string& fileName);
  int Width() const { return WidthValue; }
  int Height() const { return HeightValue; }
  TJPEGPixelFormat PixelFormat() const { return PixelFormatValue; }
  bool Grayscale() const { return Components == 1; }
  const std::vector<std::uint8_t>& Data() const { return FileData; }

  // The format chosen for every JPEG picture, fixed once at application start.
  static void SetDefaultPixelFormat(TJPEGPixelFormat format);
  static TJPEGPixelFormat DefaultPixelFormat();

 private:
  std::vector<std::uint8_t> FileData;
  int WidthValue = 0;
  int HeightValue = 0;
  int Components = 0;
  TJPEGPixelFormat PixelFormatValue;
};
