#pragma once
// The row routines of a pixel transfer and the state record they share. Fast routines handle the
// common pairs of layouts directly; every other pair goes through colour values of a whole row.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "FastRows.h"
#include "NearestPaletteIndex.h"
#include "PixelCodec.h"
#include "PixelLayout.h"

struct RowState {
  PixelLayout From;
  PixelLayout To;
  int SourceX = 0;
  int DestX = 0;
  int Columns = 0;
  MaskCodec Decoder;
  MaskCodec Encoder;
  std::optional<NearestPaletteIndex> Nearest;
  std::array<BYTE, 256> IndexMap{};
  std::array<DWORD, 256> Colours{};
  std::vector<DWORD> Line;
  FastRow Kernel = nullptr;
  // Byte offsets of the first pixel in a source and a destination row, for the kernels.
  std::ptrdiff_t SourceOffset = 0;
  std::ptrdiff_t DestOffset = 0;
};

using RowRoutine = void (*)(RowState& state, const BYTE* source, BYTE* dest);

// Prepares the state (tables, caches, the row buffer) and returns the routine for the pair.
RowRoutine ChooseRowRoutine(RowState& state);
