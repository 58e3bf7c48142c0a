// The picture loader: one JPEG file into a new bitmap.
#include <memory>
#include <string>

#include "LumarisU.h"
#include "TBitmap.h"
#include "TJPEGImage.h"

std::unique_ptr<TBitmap> LoadJpegBitmap(const std::string& FileName) {
  auto bitmap = std::make_unique<TBitmap>();
  // The JPEG object holds the whole file in memory and is gone when this returns; its errors
  // ("Cannot open file ...", "JPEG error #...") reach the caller unchanged.
  TJPEGImage jpeg;
  jpeg.LoadFromFile(FileName);
  bitmap->Assign(jpeg);
  return bitmap;
}
