#pragma once
// The row routines of the byte-channel kernels of each kind, and the table as they read it.
//
// The table is odd-symmetric (entry -d is the negation of entry d), so the vector kinds need only
// its 256 magnitudes, as bytes, and the sign of b - a: a + entry[b - a] is a + magnitude[|b - a|]
// where b >= a, and a - magnitude[|b - a|] where b < a. The magnitudes are packed from the
// frame's table once per kernel call, never kept from one call to the next.
#include <cstddef>
#include <cstdint>

#include "BlendKernel.h"
#include "WinTypes.h"

struct BlendMagnitudes {
  alignas(64) BYTE Entry[256];
  // The same magnitudes in sixteen runs of sixteen, as the AVX2 rows read them: the first of each
  // run, and which of the run's other fifteen exceed the one before (bit k - 1 of StepsLow, then
  // of StepsHigh, for magnitude 16h + k). From one difference to the next a magnitude
  // trunc(level * d / 128) grows by 0 or 1 for every level 0..128, so a magnitude is the first of
  // its run and the count of steps up to it.
  alignas(16) BYTE RunStart[16];
  alignas(16) BYTE StepsLow[16];
  alignas(16) BYTE StepsHigh[16];
  alignas(16) BYTE LowSteps[16];  // how many bits StepsLow has set
};

// The frame's table as a row routine reads it: `Signed` points at BlendTable + BlendTableZero,
// `Magnitudes` holds entries 0..255 of it packed into bytes.
struct ByteRowTable {
  const std::int32_t* Signed;
  const BlendMagnitudes* Magnitudes;
};

// Fills `magnitudes` from `table` (BlendTable + BlendTableZero).
void PackMagnitudes(const std::int32_t* table, BlendMagnitudes& magnitudes);

// Blends `units` of a row: colour bytes in a packed row, 4-byte pixels in a quad row (whose fourth
// bytes are never written). The three rows must not overlap each other or the table.
using ByteRow = void (*)(const BYTE* a, const BYTE* b, BYTE* result, std::size_t units,
                         const ByteRowTable& table);

struct ByteRows {
  ByteRow Packed;
  ByteRow Quad;
  bool ReadsMagnitudes;  // false for the plain rows, which read the signed table alone
};

// The rows of `kernel`; Best is settled once per run. A kind this processor can't run gives the
// plain rows (CanBlendWith tells beforehand).
const ByteRows& ByteRowsFor(BlendKernel kernel);
