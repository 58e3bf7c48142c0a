#pragma once
// The JPEG picture class: loads a file whole into memory, parses its header, and decodes it when a
// bitmap takes it over, handing the bitmap the decoded pixels as a plain picture record.
#include <cstdint>
#include <string>
#include <vector>

#include "TGraphic.h"

enum class TJPEGPixelFormat { jf24Bit, jf8Bit };

class TJPEGImage : public TGraphic {
 public:
  // Class defaults: full size, best quality, smoothing on, no progressive display, and 24 bits
  // unless the display had 8 bits per pixel or less when the application started.
  TJPEGImage();

  // Raises Exception("Cannot open file <name>") when the file can't be opened or isn't a regular
  // file, std::bad_alloc when it holds more than any picture can, and
  // Exception("JPEG error #<code>") when its header can't be parsed.
  void LoadFromFile(const std::string& fileName);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TJPEGPixelFormat PixelFormat() const { return FPixelFormat; }
  bool Grayscale() const { return FComponents == 1; }
  const std::vector<std::uint8_t>& Data() const { return FFileData; }
  // Decodes the whole picture at full size: 24 bits, or 8 bits with at most 236 colours for the
  // 8-bit format and for a greyscale file. Raises std::bad_alloc when there is no memory for the
  // picture, and Exception("JPEG error #<code>") when it can't be decoded.
  PictureRecord Picture() override;

  // The format chosen for every JPEG picture, fixed once at application start.
  static void SetDefaultPixelFormat(TJPEGPixelFormat format);
  static TJPEGPixelFormat DefaultPixelFormat();

 private:
  std::vector<std::uint8_t> FFileData;
  int FWidth = 0;
  int FHeight = 0;
  int FComponents = 0;
  TJPEGPixelFormat FPixelFormat;
};
