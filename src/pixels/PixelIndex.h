#pragma once
// The palette index of pixel x of a row of 1, 4 or 8 bits: the leftmost pixel in the high bits of
// each byte, as the platform packs indexed rows.
#include "PixelLayout.h"

inline int ReadIndex(PixelKind kind, const BYTE* row, int x) {
  switch (kind) {
    case PixelKind::Indexed1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case PixelKind::Indexed4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    default:
      return row[x];
  }
}

// Stores the index's low bits, leaving the row's other pixels as they are.
inline void WriteIndex(PixelKind kind, BYTE* row, int x, int index) {
  switch (kind) {
    case PixelKind::Indexed1: {
      const int bit = 7 - (x & 7);
      row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(1 << bit)) | ((index & 1) << bit));
      break;
    }
    case PixelKind::Indexed4: {
      const int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0xF << shift)) | ((index & 0xF) << shift));
      break;
    }
    default:
      row[x] = static_cast<BYTE>(index);
  }
}
