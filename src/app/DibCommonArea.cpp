#include "DibCommonArea.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "BlendDIB24.h"

LONG DibRowCount(const BITMAPINFOHEADER& header) {
  return std::abs(header.biHeight);
}

LONG DibBlockRowLength(const BITMAPINFOHEADER& header) {
  return std::max<LONG>(0, DibRowLength(header.biWidth, header.biBitCount));
}

DibRows::DibRows(const BITMAPINFOHEADER& header, BYTE* data)
    : Data(data),
      Width(header.biWidth),
      Height(DibRowCount(header)),
      Length(DibBlockRowLength(header)),
      BottomUp(header.biHeight > 0) {}

BYTE* DibRows::Row(LONG y) const {
  const LONG blockRow = BottomUp ? Height - 1 - y : y;
  return Data + static_cast<std::size_t>(blockRow) * static_cast<std::size_t>(Length);
}

bool DibRows::SameLayout(const DibRows& other) const {
  return Width == other.Width && Height == other.Height && Length == other.Length &&
         BottomUp == other.BottomUp;
}

// Blocks of one layout go through the kernel in one call, as the frame always did; others row by
// row, since their rows lie at different places in their blocks.
void BlendCommonArea(const DibRows& pic1, const DibRows& pic2, const DibRows& blend) {
  if (pic1.SameLayout(pic2) && pic1.SameLayout(blend)) {
    BlendDIB24(pic1.Width, pic1.Height, pic1.Data, pic2.Data, blend.Data);
    return;
  }
  const LONG width = std::min({pic1.Width, pic2.Width, blend.Width});
  const LONG height = std::min({pic1.Height, pic2.Height, blend.Height});
  for (LONG y = 0; y < height; ++y) {
    BlendDIB24(width, 1, pic1.Row(y), pic2.Row(y), blend.Row(y));
  }
}
