#pragma once
// The pixel layout of a caller's DIB block, as its header names it.
#include <optional>
#include <vector>

#include "GdiObjects.h"

struct DibFormat {
  PixelLayout Layout;
  std::vector<RGBQUAD> Table;  // the colour table of palette data
  int Width = 0;
  LONG RowLength = 0;
  int Rows = 0;  // |biHeight|
  bool TopDown = false;
};

// The block's layout with the colour table the platform writes for a read of the given bitmap:
// the bitmap's own palette for its own bit count, the display's system palette for 8-bit data of
// a bitmap without 8 bits. Masks of bit-field data are the ones the bitmap's pixels have.
std::optional<DibFormat> DibFormatForRead(const BITMAPINFOHEADER& header, const Bitmap& bitmap);
// The block's layout as the caller describes it: its colour table and masks behind the header.
std::optional<DibFormat> DibFormatForWrite(const BITMAPINFO& info, const Bitmap& bitmap);
// Writes what stands behind the header for the format: colour table or masks.
void WriteBehindHeader(BITMAPINFO* info, const DibFormat& format);
// The caller's rows as a plane: `rows` rows of the block starting at its first row, top row first.
PixelPlane DibPlane(BYTE* bits, const DibFormat& format, int rows);
