#pragma once
// The row routines of a pixel transfer and the state record they share. Fast routines handle the
// common pairs of layouts directly; every other pair goes through colour values of a whole row.
#include <array>
#include <cstddef>
#include <memory>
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
  // On the heap, and only for indexed targets: held in place, its 20 KB of tables were cleared
  // with the rest of the record at every transfer, a few per cent of a Draw.
  std::unique_ptr<NearestPaletteIndex> Nearest;
  std::array<BYTE, 256> IndexMap{};
  std::array<DWORD, 256> Colours{};
  std::vector<DWORD> Line;
  FastRow Kernel = nullptr;
  // Byte offsets of the first pixel in a source and a destination row, for the kernels and the
  // copies; for a pair of equal layouts, the bytes of each row that a copy moves (0 otherwise).
  std::ptrdiff_t SourceOffset = 0;
  std::ptrdiff_t DestOffset = 0;
  std::size_t CopyLength = 0;
};

using RowRoutine = void (*)(RowState& state, const BYTE* source, BYTE* dest);

// Prepares the state (tables, caches, the row buffer) and returns the routine for the pair.
RowRoutine ChooseRowRoutine(RowState& state);
