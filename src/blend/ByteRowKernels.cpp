/*
 * Packs the signed fade table into byte magnitudes and picks the packed and quad row routines for
 * a blend kind. The plain rows are adapters that pass on the signed table alone, so they don't
 * depend on PackMagnitudes. Built for anything but x86-64, every kind resolves to them.
 */
#include "ByteRowKernels.h"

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
  const BYTE* m = magnitudes.Entry;
  // Entry 128 is level * 128 / 128, which truncates nothing, so the level comes back exactly.
  const int level = m[128];
  // A remainder outside 0..127 leaves a byte that no carry test reads right, so Split is false.
  bool split = true;
  const auto remainder = [&](int d) {
    const int r = level * d - 128 * m[d];
    split = split && r >= 0 && r < 128;
    return static_cast<BYTE>(r);
  };
  for (int n = 0; n < 16; ++n) {
    magnitudes.High[n] = m[16 * n];
    magnitudes.Low[n] = m[n];
    magnitudes.HighRoom[n] = static_cast<BYTE>(127 - remainder(16 * n));
    magnitudes.LowRemainder[n] = remainder(n);
  }
  for (int d = 0; d < 256 && split; ++d) {
    const int h = d >> 4, k = d & 15;
    // At level 100, d = 31 gives h = 1, k = 15: remainder 92 exceeds room 63, so 12 + 11 + 1 = 24,
    // matching 3100 / 128.
    const int carry = magnitudes.LowRemainder[k] > magnitudes.HighRoom[h] ? 1 : 0;
    split = m[d] == magnitudes.High[h] + magnitudes.Low[k] + carry;
  }
  magnitudes.Split = split;
}

const ByteRows& ByteRowsFor(BlendKernel kernel) {
  // Initialised on the first call only, so later calls don't repeat the choice.
  static const ByteRows& best = RowsOf(BestBlendKernel());
  if (kernel == BlendKernel::Best) return best;
  return CanBlendWith(kernel) ? RowsOf(kernel) : PlainRows;
}
