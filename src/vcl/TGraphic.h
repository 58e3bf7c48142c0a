#pragma once
// A picture that a bitmap can take over, and the plain record it hands over: the bitmap copies
// the record's pixels and knows nothing of how the picture was stored (a JPEG file, say).
#include <vector>

#include "GdiRecords.h"
#include "TObject.h"

// Top-down rows Pitch bytes apart: 24 bits per pixel as blue, green, red, or 8 bits as indices
// into Palette.
struct PictureRecord {
  int Width = 0;
  int Height = 0;
  int BitCount = 24;
  int Pitch = 0;
  std::vector<RGBQUAD> Palette;
  std::vector<BYTE> Pixels;
};

class TGraphic : public TObject {
 public:
  // The whole picture, decoded as the graphic's settings say; raises the graphic's own errors.
  virtual PictureRecord Picture() = 0;
};
