// The VBMI rows' own source, compiled against SIMDe's portable AVX-512 (libsimde-dev), so that
// their arithmetic, the permutes' choice of magnitudes, the sign and the step over a row's last
// bytes are checked on processors without AVX-512 too. SIMDe 0.7.4 has no masked byte loads and
// stores; the two below do byte by byte what the processor's do, reading and writing only the
// bytes whose mask bit is set.
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>

#include <cstdint>

#include "WinTypes.h"

inline __m512i _mm512_maskz_loadu_epi8(std::uint64_t mask, const void* source) {
  BYTE bytes[64] = {};
  for (int i = 0; i < 64; ++i)
    if (mask >> i & 1) bytes[i] = static_cast<const BYTE*>(source)[i];
  return _mm512_loadu_si512(bytes);
}

inline void _mm512_mask_storeu_epi8(void* dest, std::uint64_t mask, __m512i value) {
  BYTE bytes[64];
  _mm512_storeu_si512(bytes, value);
  for (int i = 0; i < 64; ++i)
    if (mask >> i & 1) static_cast<BYTE*>(dest)[i] = bytes[i];
}

#define LUMARIS_VBMI_TARGET
#include <gtest/gtest.h>

#include <vector>

#include "BlendRowsVbmi.h"
#include "BlendTable.h"
#include "BlendTestSupport.h"
#include "ByteRowKernels.h"

namespace {

using blendtest::ExpectedChannel;
using blendtest::RandomBytes;
using blendtest::Sentinel;

struct RowKind {
  const char* Name;
  std::uint64_t Written;
  std::size_t PixelBytes;
};

constexpr RowKind RowKinds[] = {{"packed row", blendvbmi::EveryByte, 3},
                                {"quad row", blendvbmi::ColourBytes, 4}};

TEST(BlendRowsVbmiEmulated, BlendEveryBytePairByTheRuleAtEveryLevel) {
  std::vector<BYTE> a(65536), b(65536);
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = static_cast<BYTE>(i % 256);
    b[i] = static_cast<BYTE>(i / 256);
  }
  BlendMagnitudes magnitudes;
  for (std::int32_t level = 0; level <= BlendLevelMax; ++level) {
    BuildBlendTable(level);
    PackMagnitudes(BlendTable + BlendTableZero, magnitudes);
    std::vector<BYTE> result(a.size(), Sentinel);
    blendvbmi::BlendRow(a.data(), b.data(), result.data(), a.size(), magnitudes.Entry,
                        blendvbmi::EveryByte);
    for (std::size_t i = 0; i < a.size(); ++i)
      ASSERT_EQ(result[i], ExpectedChannel(level, a[i], b[i]))
          << "level " << level << ", a " << int{a[i]} << ", b " << int{b[i]};
  }
}

TEST(BlendRowsVbmiEmulated, BlendRowsOfEveryWidthAndTouchNothingElse) {
  constexpr std::size_t Guard = 64, Widest = 300;
  BlendMagnitudes magnitudes;
  for (const RowKind& kind : RowKinds) {
    for (std::size_t offset : {0, 1, 3}) {
      for (std::size_t width = 0; width <= Widest; ++width) {
        const std::size_t count = kind.PixelBytes * width;
        const std::vector<BYTE> a = RandomBytes(offset + count, 5), b = RandomBytes(count, 6);
        for (std::int32_t level : {1, 64, 127, 128}) {
          BuildBlendTable(level);
          PackMagnitudes(BlendTable + BlendTableZero, magnitudes);
          std::vector<BYTE> result(Guard + count + Guard, Sentinel);
          blendvbmi::BlendRow(a.data() + offset, b.data(), result.data() + Guard, count,
                              magnitudes.Entry, kind.Written);
          for (std::size_t i = 0; i < result.size(); ++i) {
            const std::size_t at = i - Guard;
            const bool colour = i >= Guard && at < count && (kind.PixelBytes == 3 || at % 4 != 3);
            const int expected =
                colour ? ExpectedChannel(level, a[offset + at], b[at]) : int{Sentinel};
            ASSERT_EQ(result[i], expected) << kind.Name << ", width " << width << ", level "
                                           << level << ", byte " << i << " of the buffer";
          }
        }
      }
    }
  }
}

}  // namespace
