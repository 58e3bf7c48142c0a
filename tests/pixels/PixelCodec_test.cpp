// Single pixels and rows of every layout, read as and written from colour values: narrow channels
// are written as their top bits and read back with their bits repeated downwards.
#include "PixelCodec.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "PixelLayouts.h"

namespace {

struct MaskCase {
  const char* Name;
  DWORD RMask, GMask, BMask;
  DWORD Rgb;
  DWORD Encoded;
  DWORD Decoded;
};

// 0x84, 0x82 and 0x87 keep only their top bits (10000, 100000, 10000); read back, 10000 is
// 10000100 and 100000 is 10000010. Ten-bit channels take the byte in their top bits.
const MaskCase MaskCases[] = {
    {"Rgb565White", 0xF800, 0x07E0, 0x001F, 0xFFFFFF, 0xFFFF, 0xFFFFFF},
    {"Rgb565Black", 0xF800, 0x07E0, 0x001F, 0x000000, 0x0000, 0x000000},
    {"Rgb565TopBits", 0xF800, 0x07E0, 0x001F, 0x848287, 0x8410, 0x848284},
    {"Rgb555TopBits", 0x7C00, 0x03E0, 0x001F, 0x848287, 0x4210, 0x848484},
    {"Rgb555White", 0x7C00, 0x03E0, 0x001F, 0xFFFFFF, 0x7FFF, 0xFFFFFF},
    {"Rgb10", 0x3FF00000, 0x000FFC00, 0x000003FF, 0xFF8001, 0x3FC80004, 0xFF8001},
    {"Bgr24Masks", 0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0x563412, 0x123456},
    {"NoBlue", 0xF800, 0x07E0, 0, 0xFFFFFF, 0xFFE0, 0xFFFF00},
};

class MaskCodecTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskCodecTest, WritesTopBitsAndReadsThemRepeated) {
  const MaskCase& c = GetParam();
  PixelLayout layout;
  layout.Kind = PixelKind::Masked32;
  layout.RMask = c.RMask;
  layout.GMask = c.GMask;
  layout.BMask = c.BMask;
  const MaskCodec codec(layout);
  EXPECT_EQ(codec.Encode(c.Rgb), c.Encoded);
  EXPECT_EQ(codec.Decode(c.Encoded), c.Decoded);
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskCodecTest, testing::ValuesIn(MaskCases),
                         [](const testing::TestParamInfo<MaskCase>& info) {
                           return std::string(info.param.Name);
                         });

constexpr int Columns = 11;  // odd, so that sub-byte pixels end inside a byte

// What a pixel of each layout reads after WritePixel is what WritePixel said it stored, and the
// pixels beside it keep their bits; a row written and read by the row functions, from an offset,
// gives the same colours as pixel by pixel.
TEST(PixelCodec, StoresWhatItSaysAndLeavesTheNeighboursAlone) {
  const DWORD colours[] = {0x000000, 0xFFFFFF, 0x848287, 0x12F0A5, 0x7F8081};
  for (const NamedLayout& named : EveryLayoutKind()) {
    SCOPED_TRACE(named.Name);
    const PixelLayout& layout = named.Layout;
    const MaskCodec codec(layout);
    NearestPaletteIndex nearest(layout.Palette, layout.PaletteCount);
    NearestPaletteIndex* maybeNearest = layout.Indexed() ? &nearest : nullptr;
    const std::size_t bytes = static_cast<std::size_t>(RowBytes(Columns, layout));
    for (const DWORD rgb : colours) {
      for (const int x : {0, 1, 5, Columns - 1}) {
        std::vector<BYTE> row(bytes, 0x5A);
        std::vector<DWORD> before(Columns);
        DecodeRow(layout, codec, row.data(), 0, Columns, before.data());
        const DWORD stored = WritePixelOfRow(layout, codec, maybeNearest, row.data(), x, rgb);
        EXPECT_EQ(ReadPixelOfRow(layout, codec, row.data(), x), stored) << x << " " << rgb;
        for (int other = 0; other < Columns; ++other) {
          if (other == x) continue;
          EXPECT_EQ(ReadPixelOfRow(layout, codec, row.data(), other), before[other])
              << "beside " << x << " at " << other;
        }
      }
    }
    std::vector<DWORD> in(Columns - 3);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0x010203u * static_cast<DWORD>(i * 29 + 7);
    std::vector<BYTE> byRow(bytes, 0), byPixel(bytes, 0);
    EncodeRow(layout, codec, maybeNearest, in.data(), byRow.data(), 2, static_cast<int>(in.size()));
    for (std::size_t i = 0; i < in.size(); ++i)
      WritePixelOfRow(layout, codec, maybeNearest, byPixel.data(), 2 + static_cast<int>(i), in[i]);
    EXPECT_EQ(byRow, byPixel);
    std::vector<DWORD> out(in.size());
    DecodeRow(layout, codec, byRow.data(), 2, static_cast<int>(out.size()), out.data());
    for (std::size_t i = 0; i < out.size(); ++i)
      EXPECT_EQ(out[i], ReadPixelOfRow(layout, codec, byRow.data(), 2 + static_cast<int>(i)));
  }
}

}  // namespace
