// The row kernels against the channel rule, pixel by pixel, at every width up to past two vector
// steps (so each kernel's wide loop, its narrower loop and its plain tail all run), with sentinel
// bytes behind the row. Every kind of kernel the processor can run is checked, not only the one
// the blits choose here.
#include "FastRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Kernel {
  const char* Name;
  FastRow (*Chooser)(RowKernel);
  int SourceBytes;
  int DestBytes;
  DWORD (*Expected)(const BYTE* sourcePixel);
};

DWORD Bgr(const BYTE* p) {
  return DWORD{p[0]} | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16);
}
DWORD To565(const BYTE* p) {
  return DWORD((p[2] >> 3) << 11 | (p[1] >> 2) << 5 | p[0] >> 3);
}
DWORD To555(const BYTE* p) {
  return DWORD((p[2] >> 3) << 10 | (p[1] >> 3) << 5 | p[0] >> 3);
}
// A field of `bits` bits as a byte: its bits, then its top bits again below them.
DWORD Widen(DWORD field, int bits) {
  DWORD value = field << (8 - bits);
  return value | (value >> bits);
}
DWORD From16(const BYTE* p, bool green6) {
  const DWORD v = DWORD{p[0]} | (DWORD{p[1]} << 8);
  const DWORD blue = Widen(v & 0x1F, 5);
  const DWORD green = green6 ? Widen((v >> 5) & 0x3F, 6) : Widen((v >> 5) & 0x1F, 5);
  const DWORD red = green6 ? Widen(v >> 11, 5) : Widen((v >> 10) & 0x1F, 5);
  return blue | (green << 8) | (red << 16);
}

const Kernel Kernels[] = {
    {"24 to 32", Bgr24ToBgrx32Row, 3, 4, Bgr},
    {"32 to 24", Bgrx32ToBgr24Row, 4, 3, Bgr},
    {"24 to 5-6-5", Bgr24To565Row, 3, 2, To565},
    {"24 to 5-5-5", Bgr24To555Row, 3, 2, To555},
    {"32 to 5-6-5", Bgrx32To565Row, 4, 2, To565},
    {"32 to 5-5-5", Bgrx32To555Row, 4, 2, To555},
    {"5-6-5 to 32", Rgb565ToBgrx32Row, 2, 4, [](const BYTE* p) { return From16(p, true); }},
    {"5-5-5 to 32", Rgb555ToBgrx32Row, 2, 4, [](const BYTE* p) { return From16(p, false); }},
};

void ExpectChannelRule(const Kernel& k, const char* kind, FastRow row) {
  constexpr BYTE Sentinel = 0xAB;
  SCOPED_TRACE(std::string(k.Name) + ", " + kind);
  for (int width = 0; width <= 40; ++width) {
    // Exactly the row's bytes, so that a read past the row is caught by the address sanitizer.
    std::vector<BYTE> source(static_cast<std::size_t>(width) * k.SourceBytes);
    for (std::size_t i = 0; i < source.size(); ++i)
      source[i] = static_cast<BYTE>(i * 37 + width * 11 + 5);
    std::vector<BYTE> dest(static_cast<std::size_t>(width) * k.DestBytes + 8, Sentinel);
    row(source.data(), dest.data(), width);
    for (int x = 0; x < width; ++x) {
      const BYTE* p = source.data() + x * k.SourceBytes;
      const DWORD expected = k.Expected(p);
      DWORD actual = 0;
      for (int b = 0; b < k.DestBytes; ++b) actual |= DWORD{dest[x * k.DestBytes + b]} << (8 * b);
      if (k.DestBytes == 4) {
        EXPECT_EQ(actual >> 24, 0u) << "fourth byte";
      }
      ASSERT_EQ(actual & 0xFFFFFF, expected) << "width " << width << ", pixel " << x << std::hex
                                             << ": expected " << expected << ", got " << actual;
    }
    for (std::size_t i = static_cast<std::size_t>(width) * k.DestBytes; i < dest.size(); ++i)
      ASSERT_EQ(dest[i], Sentinel) << "width " << width << ": byte " << i;
  }
}

TEST(FastRows, EveryPixelFollowsTheChannelRule) {
  for (const Kernel& k : Kernels) {
    ExpectChannelRule(k, RowKernelName(RowKernel::Best), k.Chooser(RowKernel::Best));
    for (const RowKernel kind : EachRowKernel) {
      if (const FastRow row = k.Chooser(kind)) ExpectChannelRule(k, RowKernelName(kind), row);
    }
  }
}

// The widening kernels take every 16-bit value in one row: a field's expansion is exact for each.
TEST(FastRows, EverySixteenBitValueWidensByTheRule) {
  std::vector<BYTE> source(2 * 65536);
  for (int v = 0; v < 65536; ++v) {
    source[2 * v] = static_cast<BYTE>(v);
    source[2 * v + 1] = static_cast<BYTE>(v >> 8);
  }
  std::vector<BYTE> dest(4 * 65536);
  for (const Kernel& k : Kernels) {
    if (k.SourceBytes != 2) continue;
    for (const RowKernel kind : EachRowKernel) {
      const FastRow row = k.Chooser(kind);
      if (!row) continue;
      row(source.data(), dest.data(), 65536);
      for (int v = 0; v < 65536; ++v) {
        const DWORD actual = DWORD{dest[4 * v]} | (DWORD{dest[4 * v + 1]} << 8) |
                             (DWORD{dest[4 * v + 2]} << 16) | (DWORD{dest[4 * v + 3]} << 24);
        ASSERT_EQ(actual, k.Expected(source.data() + 2 * v))
            << k.Name << ", " << RowKernelName(kind) << ", value " << std::hex << v;
      }
    }
  }
}

#if defined(__x86_64__)
// The 16-bit widenings need SSE2 alone, which every x86-64 processor has: asked for as SSE2 they
// are there, and a processor without SSSE3 still gets them as its best kernel.
TEST(FastRows, TheSixteenBitWideningsAreSse2Kernels) {
  for (FastRow (*chooser)(RowKernel) : {Rgb565ToBgrx32Row, Rgb555ToBgrx32Row}) {
    EXPECT_NE(chooser(RowKernel::Sse2), nullptr);
    EXPECT_EQ(chooser(RowKernel::Ssse3), nullptr);
    EXPECT_EQ(chooser(RowKernel::Best), chooser(RowKernel::Sse2));
  }
}
#endif

}  // namespace
