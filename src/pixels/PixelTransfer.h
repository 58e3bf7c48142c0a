#pragma once
// Whole-rectangle pixel copies between any two layouts: the one routine behind BitBlt, GetDIBits
// and SetDIBits. The caller has clipped the rectangle to both planes; the row routine is chosen
// once, before the loop over the rows.
#include "PixelLayout.h"

struct PixelTransfer {
  PixelPlane Source;
  int SourceX = 0;
  int SourceY = 0;
  PixelPlane Dest;
  int DestX = 0;
  int DestY = 0;
  int Columns = 0;
  int Rows = 0;
};

// False when the rectangle leaves either plane; nothing is written then.
bool TransferPixels(const PixelTransfer& transfer);
