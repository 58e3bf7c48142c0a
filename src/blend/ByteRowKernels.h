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
  // The same magnitudes split by the nibbles of the difference d = 16h + k, as the AVX2 rows read
  // them: magnitude[d] is magnitude[16h] + magnitude[k] + a carry of 0 or 1. With level =
  // magnitude[128], each entry's quotient level * d / 128 leaves a remainder level * d - 128 *
  // magnitude[d] (0..127), and the carry is 1 where the remainders of 16h and k add up to 128 or
  // more, that is where k's remainder exceeds 127 less 16h's (HighRoom). Split is set only where
  // these four reproduce all 256 entries; otherwise the AVX2 rows read the signed table.
  alignas(16) BYTE High[16];          // magnitude[16h]
  alignas(16) BYTE Low[16];           // magnitude[k]
  alignas(16) BYTE HighRoom[16];      // 127 - the remainder of 16h
  alignas(16) BYTE LowRemainder[16];  // the remainder of k
  bool Split;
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
