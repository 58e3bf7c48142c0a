// The VBMI rows, for processors with AVX-512 VBMI and BW only.
#include <cstddef>

#include "BlendVectorRows.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include "BlendRowsVbmi.h"

namespace blendrows {

// Short rows need no plain loop here, unlike the AVX2 rows: the masked last step takes any
// remainder below 64 bytes.
LUMARIS_VBMI_TARGET void PackedRowVbmi(const BYTE* a, const BYTE* b, BYTE* result,
                                       std::size_t count, const ByteRowTable& table) {
  blendvbmi::BlendRow(a, b, result, count, table.Magnitudes->Entry, blendvbmi::EveryByte);
}

LUMARIS_VBMI_TARGET void QuadRowVbmi(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                                     const ByteRowTable& table) {
  // Pixels become bytes here: 5 pixels are 20 bytes, of which the mask stores 15.
  blendvbmi::BlendRow(a, b, result, 4 * pixels, table.Magnitudes->Entry, blendvbmi::ColourBytes);
}

}  // namespace blendrows
#endif
