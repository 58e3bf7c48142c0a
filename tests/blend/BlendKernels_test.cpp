// Every kind of byte-channel kernel this processor runs, against the rule written out apart from
// the table: all 65536 byte pairs at every level, and rows of every width up to past four of the
// widest vector steps, at odd and negative pitches and unaligned, with sentinels around each
// row. The levels run in turn, each building its own table, so a kernel that reads the table of
// another level (one kept from an earlier call, say) fails at the first level that differs.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "BlendDIB24.h"
#include "BlendKernel.h"
#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"
#include "BlendTestSupport.h"
#include "ByteRowKernels.h"

namespace {

using blendtest::ExpectedChannel;
using blendtest::MakeDesc;
using blendtest::RandomBytes;
using blendtest::Sentinel;
using blendtest::SetWord;
using blendtest::Word;

enum class Entry { Dib24, Surface24, Surface32 };

struct Target {
  Entry Kernel;
  const char* Name;
  std::size_t PixelBytes;
};

constexpr Target Targets[] = {
    {Entry::Dib24, "BlendDIB24", 3},
    {Entry::Surface24, "BlendSurface24 at 24 bits", 3},
    {Entry::Surface32, "BlendSurface24 at 32 bits", 4},
};

// One picture's buffer: `rows` rows `pitch` bytes apart (a negative pitch runs them bottom-up),
// `offset` bytes into its allocation, which ends exactly after the last row's pixels so that the
// sanitizer sees any read past them. The result's buffer also has sentinels before and after.
struct Rows {
  Rows(std::size_t rows, LONG pitch, std::size_t rowBytes, std::size_t offset, std::size_t guard,
       std::uint32_t seed)
      : Pitch(pitch),
        Span(rows == 0 ? 0 : (rows - 1) * std::labs(pitch) + rowBytes),
        Bytes(seed == 0 ? std::vector<BYTE>(offset + Span + guard, Sentinel)
                        : RandomBytes(offset + Span + guard, seed)),
        Offset(offset),
        Count(rows) {}
  // Where row `row` (in the order the kernel walks them) starts.
  std::size_t RowStart(std::size_t row) const {
    return Offset + (Pitch < 0 ? (Count - 1 - row) : row) * std::labs(Pitch);
  }
  BYTE* First() { return Bytes.data() + RowStart(0); }
  LONG Pitch;
  std::size_t Span;
  std::vector<BYTE> Bytes;
  std::size_t Offset, Count;
};

void Blend(const Target& t, BlendKernel kind, DWORD width, DWORD height, Rows& a, Rows& b,
           Rows& result) {
  if (t.Kernel == Entry::Dib24) {
    BlendDIB24(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), a.First(),
               b.First(), result.First(), kind);
    return;
  }
  const DWORD bits = t.Kernel == Entry::Surface32 ? 32 : 24;
  BlendSurface24(a.First(), b.First(), result.First(), MakeDesc(width, height, a.Pitch, bits),
                 MakeDesc(0, 0, b.Pitch, bits), MakeDesc(0, 0, result.Pitch, bits), kind);
}

std::vector<BlendKernel> KindsHere() {
  std::vector<BlendKernel> kinds;
  for (BlendKernel kind : EachBlendKernel)
    if (CanBlendWith(kind)) kinds.push_back(kind);
  kinds.push_back(BlendKernel::Best);
  return kinds;
}

// Colour byte i of a row holds the pair (i % 256, i / 256), so every pair appears once.
constexpr std::size_t Pairs = 65536;

struct PairRows {
  explicit PairRows(const Target& t)
      : Width((Pairs + 2) / 3),
        RowBytes(t.PixelBytes * Width),
        Pitch(static_cast<LONG>((RowBytes + 3) / 4 * 4)),
        A(1, Pitch, RowBytes, 0, 0, 1),
        B(1, Pitch, RowBytes, 0, 0, 2) {
    for (std::size_t i = 0; i < Pairs; ++i) {
      A.Bytes[At(t, i)] = static_cast<BYTE>(i % 256);
      B.Bytes[At(t, i)] = static_cast<BYTE>(i / 256);
    }
  }
  static std::size_t At(const Target& t, std::size_t i) { return i / 3 * t.PixelBytes + i % 3; }
  DWORD Width;
  std::size_t RowBytes;
  LONG Pitch;
  Rows A, B;
};

// Blends every pair by the table as it stands and compares each byte with expected(a, b).
template <typename Expected>
void ExpectEveryPair(const Target& t, BlendKernel kind, PairRows& p, std::int32_t level,
                     Expected expected) {
  Rows result(1, p.Pitch, p.RowBytes, 0, 0, 0);
  Blend(t, kind, p.Width, 1, p.A, p.B, result);
  for (std::size_t i = 0; i < Pairs; ++i) {
    const std::size_t at = PairRows::At(t, i);
    ASSERT_EQ(result.Bytes[at], expected(p.A.Bytes[at], p.B.Bytes[at]))
        << t.Name << ", " << BlendKernelName(kind) << ", level " << level << ", a " << i % 256
        << ", b " << i / 256;
  }
}

TEST(BlendKernels, EveryKindBlendsEveryBytePairByTheRuleAtEveryLevel) {
  for (const Target& t : Targets) {
    PairRows p(t);
    for (BlendKernel kind : KindsHere()) {
      for (std::int32_t level = 0; level <= BlendLevelMax; ++level) {
        BuildBlendTable(level);
        ExpectEveryPair(t, kind, p, level,
                        [level](BYTE a, BYTE b) { return ExpectedChannel(level, a, b); });
      }
    }
  }
}

// The vector kinds read the magnitudes through a split that holds for every level's table; a
// table no level builds (here level 64's with the magnitude of 200 one higher, on both sides)
// must still blend by its own entries, not by the level its entry 128 names.
TEST(BlendKernels, EveryKindFollowsATableNoLevelBuilds) {
  for (std::int32_t level = 0; level <= BlendLevelMax; ++level) {
    BuildBlendTable(level);
    BlendMagnitudes magnitudes;
    PackMagnitudes(BlendTable + BlendTableZero, magnitudes);
    EXPECT_TRUE(magnitudes.Split) << "level " << level;
  }
  BuildBlendTable(64);
  ++BlendTable[BlendTableZero + 200];
  --BlendTable[BlendTableZero - 200];
  for (const Target& t : Targets) {
    PairRows p(t);
    for (BlendKernel kind : KindsHere()) {
      ExpectEveryPair(t, kind, p, 64, [](BYTE a, BYTE b) {
        return static_cast<BYTE>(a + BlendTable[BlendTableZero + b - a]);
      });
    }
  }
  BuildBlendTable(0);
}

// Extra bytes on each buffer's pitch, whether its rows run bottom-up, and how far each buffer
// starts past an aligned address. "DIBits" rows are always RowLength apart, top-down.
struct Walk {
  LONG ExtraA, ExtraB, ExtraResult;
  bool BottomUp;
  std::size_t OffsetA, OffsetB, OffsetResult;
  bool ForDib;
};

constexpr Walk Walks[] = {
    {0, 0, 0, false, 0, 0, 0, true},  {0, 0, 0, false, 1, 2, 3, true},
    {1, 3, 5, false, 0, 0, 0, false}, {7, 2, 1, true, 3, 1, 2, false},
    {0, 0, 0, true, 0, 0, 0, false},  {0, 64, 13, false, 5, 7, 1, false},
};

void ExpectRows(const Target& t, BlendKernel kind, DWORD width, const Walk& w, std::int32_t level) {
  constexpr DWORD Height = 3;
  constexpr std::size_t Guard = 72;  // past the widest vector store
  const std::size_t rowBytes = t.PixelBytes * width;
  const auto dibRow = static_cast<LONG>((rowBytes + 3) / 4 * 4);
  const auto pitch = [&](LONG extra) {
    const LONG p = t.Kernel == Entry::Dib24 ? dibRow : static_cast<LONG>(rowBytes) + extra;
    return w.BottomUp ? -p : p;
  };
  Rows a(Height, pitch(w.ExtraA), rowBytes, w.OffsetA, 0, 3);
  Rows b(Height, pitch(w.ExtraB), rowBytes, w.OffsetB, 0, 4);
  Rows result(Height, pitch(w.ExtraResult), rowBytes, Guard + w.OffsetResult, Guard, 0);
  BuildBlendTable(level);
  Blend(t, kind, width, Height, a, b, result);
  std::vector<BYTE> expected(result.Bytes.size(), Sentinel);
  for (std::size_t row = 0; row < Height; ++row) {
    for (std::size_t column = 0; column < rowBytes; ++column) {
      if (column % t.PixelBytes == 3) continue;  // a 32-bit pixel's fourth byte stays
      expected[result.RowStart(row) + column] = static_cast<BYTE>(ExpectedChannel(
          level, a.Bytes[a.RowStart(row) + column], b.Bytes[b.RowStart(row) + column]));
    }
  }
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(result.Bytes[i], expected[i])
        << t.Name << ", " << BlendKernelName(kind) << ", width " << width << ", pitch "
        << result.Pitch << ", level " << level << ", byte " << i << " of the result's buffer";
}

TEST(BlendKernels, EveryKindBlendsRowsOfEveryWidthAndTouchesNothingElse) {
  for (const Target& t : Targets) {
    for (BlendKernel kind : KindsHere()) {
      for (const Walk& w : Walks) {
        if (t.Kernel == Entry::Dib24 && !w.ForDib) continue;
        for (DWORD width = 0; width <= 300; width += width < 140 ? 1 : 37) {
          for (std::int32_t level : {1, 64, 127, 128}) ExpectRows(t, kind, width, w, level);
        }
      }
    }
  }
}

// The 15/16-bit kernel's two layouts: where each field sits and whether green's difference is
// halved before it is scaled (5-6-5).
struct Layout16 {
  const char* Name;
  DWORD Red, Green, Blue;
  int GreenBits, RedShift;
};

constexpr Layout16 Layouts16[] = {{"5-6-5", 0xF800, 0x07E0, 0x001F, 6, 11},
                                  {"5-5-5", 0x7C00, 0x03E0, 0x001F, 5, 10}};

std::int32_t ExpectedField(std::int32_t level, std::int32_t f1, std::int32_t f2, bool halved) {
  if (!halved) return ExpectedChannel(level, f1, f2);
  const std::int32_t half = (f2 - f1) / 2;  // truncated toward zero, as the scaled table is
  return f1 + 2 * ExpectedChannel(level, 0, half);
}

std::uint16_t ExpectedWord(const Layout16& l, std::int32_t level, std::uint32_t p1,
                           std::uint32_t p2) {
  const auto field = [&](int shift, int bits, bool halved) {
    const std::int32_t mask = (1 << bits) - 1;
    return static_cast<std::uint32_t>(
               ExpectedField(level, (p1 >> shift) & mask, (p2 >> shift) & mask, halved))
           << shift;
  };
  return static_cast<std::uint16_t>(field(0, 5, false) | field(5, l.GreenBits, l.GreenBits == 6) |
                                    field(l.RedShift, 5, false));
}

// Word i pairs green values i % 64 and i / 64, red the same modulo 32 and blue the other way
// round, so that every pair of each field's values appears; bit 15 is noise 5-5-5 must drop.
TEST(BlendKernels, EveryKindBlendsEveryFieldPairOfSixteenBitPixelsByTheRule) {
  constexpr std::size_t Pairs = 4096;
  for (const Layout16& l : Layouts16) {
    std::vector<BYTE> a(2 * Pairs), b(2 * Pairs);
    for (std::uint32_t i = 0; i < Pairs; ++i) {
      const std::uint32_t x = i % 64, y = i / 64;
      const std::uint32_t greenMask = l.Green >> 5;
      SetWord(a, 2 * i,
              static_cast<std::uint16_t>((x & greenMask) << 5 | (x % 32) << l.RedShift | (y % 32) |
                                         (i & 1) << 15));
      SetWord(b, 2 * i,
              static_cast<std::uint16_t>((y & greenMask) << 5 | (y % 32) << l.RedShift | (x % 32) |
                                         (i & 2) << 14));
    }
    const DDSURFACEDESC desc = MakeDesc(Pairs, 1, 2 * Pairs, 16, l.Red, l.Green, l.Blue);
    for (BlendKernel kind : KindsHere()) {
      for (std::int32_t level = 0; level <= BlendLevelMax; ++level) {
        std::vector<BYTE> result(a.size(), Sentinel);
        BuildBlendTable(level);
        BlendSurface16(a.data(), b.data(), result.data(), desc, desc, desc, kind);
        for (std::size_t i = 0; i < Pairs; ++i)
          ASSERT_EQ(Word(result, 2 * i), ExpectedWord(l, level, Word(a, 2 * i), Word(b, 2 * i)))
              << l.Name << ", " << BlendKernelName(kind) << ", level " << level << ", word " << i;
      }
    }
  }
}

TEST(BlendKernels, EveryKindBlendsSixteenBitRowsOfEveryWidthAndTouchesNothingElse) {
  constexpr DWORD Height = 3;
  constexpr std::size_t Guard = 40;
  for (const Layout16& l : Layouts16) {
    for (BlendKernel kind : KindsHere()) {
      for (const Walk& w : Walks) {
        for (DWORD width = 0; width <= 140; ++width) {
          const std::size_t rowBytes = 2 * width;
          // 16-bit rows stay on whole pixels: odd extras are rounded down to even ones.
          const auto pitch = [&](LONG extra) {
            const auto p = static_cast<LONG>(rowBytes) + extra / 2 * 2;
            return w.BottomUp ? -p : p;
          };
          Rows a(Height, pitch(w.ExtraA), rowBytes, w.OffsetA, 0, 7);
          Rows b(Height, pitch(w.ExtraB), rowBytes, w.OffsetB, 0, 8);
          Rows result(Height, pitch(w.ExtraResult), rowBytes, Guard + w.OffsetResult, Guard, 0);
          const std::int32_t level = 1 + static_cast<std::int32_t>(width) % 128;
          BuildBlendTable(level);
          BlendSurface16(a.First(), b.First(), result.First(),
                         MakeDesc(width, Height, a.Pitch, 16, l.Red, l.Green, l.Blue),
                         MakeDesc(0, 0, b.Pitch, 16), MakeDesc(0, 0, result.Pitch, 16), kind);
          std::vector<BYTE> expected(result.Bytes.size(), Sentinel);
          for (std::size_t row = 0; row < Height; ++row) {
            for (std::size_t x = 0; x < width; ++x)
              SetWord(expected, result.RowStart(row) + 2 * x,
                      ExpectedWord(l, level, Word(a.Bytes, a.RowStart(row) + 2 * x),
                                   Word(b.Bytes, b.RowStart(row) + 2 * x)));
          }
          ASSERT_EQ(result.Bytes, expected) << l.Name << ", " << BlendKernelName(kind) << ", width "
                                            << width << ", pitch " << result.Pitch;
        }
      }
    }
  }
}

TEST(BlendKernels, BestIsTheWidestKindThisProcessorRuns) {
  EXPECT_TRUE(CanBlendWith(BlendKernel::Plain));
  EXPECT_TRUE(CanBlendWith(BlendKernel::Best));
  const BlendKernel best = BestBlendKernel();
  EXPECT_TRUE(CanBlendWith(best));
  for (BlendKernel kind : EachBlendKernel) {
    if (kind == best) break;
    EXPECT_FALSE(CanBlendWith(kind)) << BlendKernelName(kind) << " runs here but is not best";
  }
}

}  // namespace
