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
