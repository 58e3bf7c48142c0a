// The row kernels against the channel rule, pixel by pixel, at every width up to past two vector
// steps (so each kernel's wide loop, its narrower loop and its plain tail all run), with sentinel
// bytes behind the row.
#include "FastRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Kernel {
  const char* Name;
  FastRow Row;
  int SourceBytes;
  int DestBytes;
  DWORD (*Expected)(BYTE b, BYTE g, BYTE r);
};

const Kernel Kernels[] = {
    {"24 to 32", Bgr24ToBgrx32Row(), 3, 4,
     [](BYTE b, BYTE g, BYTE r) { return DWORD{b} | (DWORD{g} << 8) | (DWORD{r} << 16); }},
    {"32 to 24", Bgrx32ToBgr24Row(), 4, 3,
     [](BYTE b, BYTE g, BYTE r) { return DWORD{b} | (DWORD{g} << 8) | (DWORD{r} << 16); }},
    {"24 to 5-6-5", Bgr24To565Row(), 3, 2,
     [](BYTE b, BYTE g, BYTE r) { return DWORD((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }},
    {"24 to 5-5-5", Bgr24To555Row(), 3, 2,
     [](BYTE b, BYTE g, BYTE r) { return DWORD((r >> 3) << 10 | (g >> 3) << 5 | b >> 3); }},
    {"32 to 5-6-5", Bgrx32To565Row(), 4, 2,
     [](BYTE b, BYTE g, BYTE r) { return DWORD((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }},
    {"32 to 5-5-5", Bgrx32To555Row(), 4, 2,
     [](BYTE b, BYTE g, BYTE r) { return DWORD((r >> 3) << 10 | (g >> 3) << 5 | b >> 3); }},
};

TEST(FastRows, EveryPixelFollowsTheChannelRule) {
  constexpr BYTE Sentinel = 0xAB;
  for (const Kernel& k : Kernels) {
    for (int width = 0; width <= 40; ++width) {
      // Exactly the row's bytes, so that a read past the row is caught by the address sanitizer.
      std::vector<BYTE> source(static_cast<std::size_t>(width) * k.SourceBytes);
      for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<BYTE>(i * 37 + width * 11 + 5);
      std::vector<BYTE> dest(static_cast<std::size_t>(width) * k.DestBytes + 8, Sentinel);
      k.Row(source.data(), dest.data(), width);
      for (int x = 0; x < width; ++x) {
        const BYTE* p = source.data() + x * k.SourceBytes;
        const DWORD expected = k.Expected(p[0], p[1], p[2]);
        DWORD actual = 0;
        for (int b = 0; b < k.DestBytes; ++b) actual |= DWORD{dest[x * k.DestBytes + b]} << (8 * b);
        if (k.DestBytes == 4) {
          EXPECT_EQ(actual >> 24, 0u) << k.Name << ": fourth byte";
        }
        ASSERT_EQ(actual & 0xFFFFFF, expected)
            << k.Name << ", width " << width << ", pixel " << x << std::hex << ": expected "
            << expected << ", got " << actual;
      }
      for (std::size_t i = static_cast<std::size_t>(width) * k.DestBytes; i < dest.size(); ++i)
        ASSERT_EQ(dest[i], Sentinel) << k.Name << ", width " << width << ": byte " << i;
    }
  }
}

}  // namespace
