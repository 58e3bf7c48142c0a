#pragma once
// The part of the "DIBits" frame that blends 24-bit DIB data blocks whose pictures may differ in
// size or row order: the area all of them cover, aligned at the pictures' top-left corners.
#include "GdiRecords.h"
#include "WinTypes.h"

// The number of rows in a block, whichever order they come in.
LONG DibRowCount(const BITMAPINFOHEADER& header);
// The length of one row of the block in bytes; 0 for a width that isn't positive.
LONG DibBlockRowLength(const BITMAPINFOHEADER& header);

// A data block seen as picture rows: row y of the picture (counted from the top) is block row
// height-1-y for bottom-up data (positive biHeight) and block row y for top-down data.
struct DibRows {
  DibRows(const BITMAPINFOHEADER& header, BYTE* data);

  BYTE* Row(LONG y) const;
  bool SameLayout(const DibRows& other) const;

  BYTE* Data;
  LONG Width;
  LONG Height;
  LONG Length;
  bool BottomUp;
};

// Blends picture 1 and picture 2 into the blend data over the area that all three cover; the
// rest of the blend data keeps what it holds. Nothing outside any block is read or written.
void BlendCommonArea(const DibRows& pic1, const DibRows& pic2, const DibRows& blend);
