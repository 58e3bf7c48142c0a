#include "ByteRowKernels.h"

#include <bit>

#include "BlendByteRows.h"
#include "BlendVectorRows.h"

namespace {

void PackedRowPlain(const BYTE* a, const BYTE* b, BYTE* result, std::size_t count,
                    const ByteRowTable& table) {
  blendrows::BlendPackedRow(a, b, result, count, table.Signed);
}

void QuadRowPlain(const BYTE* a, const BYTE* b, BYTE* result, std::size_t pixels,
                  const ByteRowTable& table) {
  blendrows::BlendQuadRow(a, b, result, pixels, table.Signed);
}

constexpr ByteRows PlainRows{PackedRowPlain, QuadRowPlain, false};
#if defined(__x86_64__)
constexpr ByteRows Avx2Rows{blendrows::PackedRowAvx2, blendrows::QuadRowAvx2, true};
constexpr ByteRows VbmiRows{blendrows::PackedRowVbmi, blendrows::QuadRowVbmi, true};
#endif

const ByteRows& RowsOf(BlendKernel kernel) {
#if defined(__x86_64__)
  if (kernel == BlendKernel::Vbmi) return VbmiRows;
  if (kernel == BlendKernel::Avx2) return Avx2Rows;
#endif
  return PlainRows;
}

}  // namespace

void PackMagnitudes(const std::int32_t* table, BlendMagnitudes& magnitudes) {
  for (int d = 0; d < 256; ++d) magnitudes.Entry[d] = static_cast<BYTE>(table[d]);
  for (int run = 0; run < 16; ++run) {
    const BYTE* m = magnitudes.Entry + 16 * run;
    unsigned steps = 0;
    for (int k = 1; k < 16; ++k) steps |= static_cast<unsigned>(m[k] != m[k - 1]) << (k - 1);
    magnitudes.RunStart[run] = m[0];
    magnitudes.StepsLow[run] = static_cast<BYTE>(steps);
    magnitudes.StepsHigh[run] = static_cast<BYTE>(steps >> 8);
    magnitudes.LowSteps[run] = static_cast<BYTE>(std::popcount(steps & 0xFF));
  }
}

const ByteRows& ByteRowsFor(BlendKernel kernel) {
  static const ByteRows& best = RowsOf(BestBlendKernel());
  if (kernel == BlendKernel::Best) return best;
  return CanBlendWith(kernel) ? RowsOf(kernel) : PlainRows;
}
