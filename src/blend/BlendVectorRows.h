#pragma once
// The vector row routines, each compiled for its own instruction set and called only where the
// processor has it (ByteRowsFor decides).
#include "ByteRowKernels.h"

namespace blendrows {

void PackedRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                   const ByteRowTable& table);
void QuadRowAvx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                 const ByteRowTable& table);
void PackedRowVbmi(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                   const ByteRowTable& table);
void QuadRowVbmi(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                 const ByteRowTable& table);

// Rows of 16-bit pixels in the 5-6-5 and 5-5-5 layouts.
void Row565Avx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                const BlendMagnitudes& magnitudes);
void Row555Avx2(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                const BlendMagnitudes& magnitudes);

}  // namespace blendrows
