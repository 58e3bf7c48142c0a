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

}  // namespace blendrows
