/*
 * Checks the blend of 16-bit surfaces, whose pixels pack three colour fields at positions given by
 * masks. Fixed pixel values pin down the two common layouts, a separate field-by-field calculation
 * covers random rows at every level, and unusual masks are tested for range and stray bits. The
 * level reaches the blend only through the shared table, so BuildBlendTable comes before
 * BlendSurface16 each time. Sentinels in the result buffer show which bytes were written.
 */
#include "BlendSurface16.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <vector>

#include "BlendTable.h"
#include "BlendTestSupport.h"

namespace {

using blendtest::ExactSize;
using blendtest::ExpectedChannel;
using blendtest::MakeDesc;
using blendtest::RandomBytes;
using blendtest::Sentinel;
using blendtest::SetWord;
using blendtest::Word;

// The order matters: Result[l] in a PixelRow is the expected pixel at Levels[l].
const std::int32_t Levels[5] = {0, 1, 64, 127, 128};

struct Masks {
  DWORD Red, Green, Blue;
};
constexpr Masks Rgb565{0xF800, 0x07E0, 0x001F};
constexpr Masks Rgb555{0x7C00, 0x03E0, 0x001F};

// Blends a 1 x 1 surface with a pitch of 2 bytes, using one description for all three buffers. The
// result starts as 0xA5A5, so a pixel that is never written doesn't pass for a black one.
std::uint16_t BlendOnePixel(std::uint16_t p1, std::uint16_t p2, const Masks& m, DWORD bits = 16) {
  const DDSURFACEDESC desc = MakeDesc(1, 1, 2, bits, m.Red, m.Green, m.Blue);
  std::uint16_t result = 0xA5A5;
  BlendSurface16(&p1, &p2, &result, desc, desc, desc);
  return result;
}

struct PixelRow {
  std::uint16_t P1, P2;
  std::uint16_t Result[5];  // at Levels
};

// Rebuilds the table for each level before blending, and runs each row of expectations at all five
// levels.
void ExpectPixels(const Masks& masks, DWORD bits, const std::vector<PixelRow>& rows) {
  for (const PixelRow& row : rows) {
    for (int l = 0; l < 5; ++l) {
      BuildBlendTable(Levels[l]);
      EXPECT_EQ(BlendOnePixel(row.P1, row.P2, masks, bits), row.Result[l])
          << std::hex << "red mask 0x" << masks.Red << ", 0x" << row.P1 << " to 0x" << row.P2
          << std::dec << ", level " << Levels[l] << ", bits " << bits;
    }
  }
}

// Green has six bits, but its difference is halved, blended and doubled again. From 0 to 63 that
// is 63 / 2 = 31, so level 128 ends at 62 and the pixel is 0xFFDF, not 0xFFFF. A green difference
// of 1 halves to 0 and never moves, as the last two rows show.
TEST(BlendSurface16, Rgb565HalvesTheGreenDifference) {
  ExpectPixels(Rgb565, 16,
               {
                   {0x0000, 0xFFFF, {0x0000, 0x0000, 0x7BCF, 0xF79E, 0xFFDF}},
                   {0xFFFF, 0x0000, {0xFFFF, 0xFFFF, 0x8430, 0x0861, 0x0020}},
                   {0x1234, 0xABCD, {0x1234, 0x1234, 0x5AF1, 0xA36E, 0xABAD}},
                   {0x0000, 0x0020, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000}},
                   {0x0020, 0x0000, {0x0020, 0x0020, 0x0020, 0x0020, 0x0020}},
               });
}

// Bit 15 belongs to no field, so 0x8000 becomes 0x0000 even at level 0, where the colours
// themselves are unchanged. The same rows run with bit counts 15 and 16 because the masks alone
// decide the layout.
TEST(BlendSurface16, Rgb555WritesBit15AsZeroWhateverTheBitCount) {
  const std::vector<PixelRow> rows = {
      {0x0000, 0x7FFF, {0x0000, 0x0000, 0x3DEF, 0x7BDE, 0x7FFF}},
      {0x7FFF, 0x0000, {0x7FFF, 0x7FFF, 0x4210, 0x0421, 0x0000}},
      {0x8000, 0xFFFF, {0x0000, 0x0000, 0x3DEF, 0x7BDE, 0x7FFF}},
      {0x1234, 0x6BCD, {0x1234, 0x1234, 0x3EF1, 0x67AE, 0x6BCD}},
  };
  ExpectPixels(Rgb555, 15, rows);
  ExpectPixels(Rgb555, 16, rows);
}

// All three masks have to match. Swapped red and blue, or a red mask of one layout with the green
// of the other, go to the general path, and so do empty masks.
TEST(ChooseBlendPath16, TakesTheFastPathsOnlyForTheirExactMasks) {
  const struct {
    Masks M;
    BlendPath16 Layout;
  } cases[] = {
      {Rgb565, BlendPath16::Rgb565},
      {Rgb555, BlendPath16::Rgb555},
      {{0x001F, 0x07E0, 0xF800}, BlendPath16::Masks},
      {{0xF800, 0x03E0, 0x001F}, BlendPath16::Masks},
      {{0x7C00, 0x07E0, 0x001F}, BlendPath16::Masks},
      {{0, 0, 0}, BlendPath16::Masks},
  };
  for (const auto& c : cases) {
    DDPIXELFORMAT format{};
    format.dwRBitMask = c.M.Red;
    format.dwGBitMask = c.M.Green;
    format.dwBBitMask = c.M.Blue;
    EXPECT_EQ(ChooseBlendPath16(format), c.Layout)
        << std::hex << c.M.Red << " " << c.M.Green << " " << c.M.Blue;
  }
}

// Takes one field out of a pixel and shifts it down to start at bit 0; 0x07E0 shifts by 5. The
// mask must not be 0, since the shift would then be 32, the full width of the word.
std::int32_t Field(std::uint32_t word, std::uint32_t bits) {
  return static_cast<std::int32_t>((word & bits) >> std::countr_zero(bits));
}

// Each field by the rule, with 5-6-5 green moving in steps of two.
std::uint16_t ExpectedSupported(std::uint16_t p1, std::uint16_t p2, std::int32_t level,
                                bool is565) {
  const std::uint32_t red = is565 ? 0xF800 : 0x7C00, green = is565 ? 0x07E0 : 0x03E0;
  std::uint32_t word =
      static_cast<std::uint32_t>(ExpectedChannel(level, Field(p1, 0x1F), Field(p2, 0x1F)));
  word |= static_cast<std::uint32_t>(ExpectedChannel(level, Field(p1, red), Field(p2, red)))
          << std::countr_zero(red);
  const std::int32_t g1 = Field(p1, green), g2 = Field(p2, green);
  // With green 10 and 17 at level 64, the halved difference is 3, its blend 1.5 is cut to 1, and
  // the result is 10 + 2 = 12. The plain rule used for 5-5-5 would give 13.
  const std::int32_t g =
      is565 ? g1 + 2 * static_cast<std::int32_t>(std::trunc(level * ((g2 - g1) / 2) / 128.0))
            : ExpectedChannel(level, g1, g2);
  return static_cast<std::uint16_t>(word | static_cast<std::uint32_t>(g)
                                               << std::countr_zero(green));
}

// Width and height count pixels, while the pitches count bytes, one for each buffer.
struct Geometry {
  DWORD Width, Height;
  LONG Pitch1, Pitch2, PitchBlend;
};

// The result buffer runs past its last row with sentinels; the pictures end at their last pixel.
void ExpectRows(const Masks& masks, const Geometry& g, std::int32_t level) {
  const bool is565 = masks.Red == 0xF800;
  const std::size_t rowBytes = 2 * g.Width;
  // Rows start where the original's truncated half-pitch steps put them.
  const auto start = [&](LONG pitch, std::size_t row) {
    // An odd surplus loses a byte: a width of 5 takes 10 bytes, so with pitch 13 the rows are 10 +
    // 3 / 2 * 2 = 12 bytes apart.
    return row * (rowBytes + (pitch - static_cast<LONG>(rowBytes)) / 2 * 2);
  };
  // start(pitch, 1) is the distance between two rows. Each picture gets its own seed, so reading
  // the wrong one gives different pixels.
  const std::vector<BYTE> a = RandomBytes(ExactSize(g.Height, start(g.Pitch1, 1), rowBytes), 5);
  const std::vector<BYTE> b = RandomBytes(ExactSize(g.Height, start(g.Pitch2, 1), rowBytes), 6);
  std::vector<BYTE> result(g.Height * g.PitchBlend + 8, Sentinel);
  const DDSURFACEDESC desc1 =
      MakeDesc(g.Width, g.Height, g.Pitch1, 16, masks.Red, masks.Green, masks.Blue);
  // The second and third descriptions carry deliberately wrong sizes, bit counts and masks. Only
  // their pitches are right, so the result matches only if size and masks come from the first
  // description.
  const DDSURFACEDESC desc2 = MakeDesc(g.Width + 3, 0, g.Pitch2, 32, 0x001F, 0, 0xF800);
  const DDSURFACEDESC descBlend = MakeDesc(0, g.Height + 1, g.PitchBlend, 24, 0, 0, 0);
  BuildBlendTable(level);
  BlendSurface16(a.data(), b.data(), result.data(), desc1, desc2, descBlend);
  std::vector<bool> written(result.size(), false);
  for (std::size_t row = 0; row < g.Height; ++row) {
    for (std::size_t x = 0; x < g.Width; ++x) {
      const std::size_t at = start(g.PitchBlend, row) + 2 * x;
      const std::uint16_t p1 = Word(a, start(g.Pitch1, row) + 2 * x);
      const std::uint16_t p2 = Word(b, start(g.Pitch2, row) + 2 * x);
      ASSERT_EQ(Word(result, at), ExpectedSupported(p1, p2, level, is565))
          << "red mask " << masks.Red << ", width " << g.Width << ", level " << level << ", row "
          << row << ", pixel " << x;
      // Marks both bytes of the pixel, so the loop below can demand the sentinel in every other
      // byte, padding and tail included.
      written[at] = written[at + 1] = true;
    }
  }
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (written[i]) continue;
    ASSERT_EQ(result[i], Sentinel) << "width " << g.Width << ", byte " << i;
  }
}

// The cases go from no padding to different padding in each buffer, and the last one has odd
// pitches for picture 1 and the result.
TEST(BlendSurface16, WalksEachBufferWithItsOwnPitch) {
  const Geometry cases[] = {
      {5, 3, 12, 14, 16},
      {1, 4, 2, 4, 6},
      {301, 3, 602, 604, 700},
      {5, 3, 13, 10, 15},
  };
  for (const Masks& masks : {Rgb565, Rgb555}) {
    for (const Geometry& g : cases) {
      for (std::int32_t level : Levels) ExpectRows(masks, g, level);
    }
  }
}

// Goes through all 129 levels in both layouts. Equal pitches without padding leave the field
// arithmetic as the thing being tested.
TEST(BlendSurface16, MatchesTheFieldRuleForEveryLevel) {
  for (std::int32_t level = 0; level <= 128; ++level) {
    for (const Masks& masks : {Rgb565, Rgb555}) ExpectRows(masks, {257, 2, 514, 514, 514}, level);
  }
}

// A zero width or height is tried with the masks of 5-6-5, 5-5-5 and the general path.
TEST(BlendSurface16, LeavesTheResultAloneWithoutPixels) {
  const DDSURFACEDESC cases[] = {
      MakeDesc(0, 3, 16, 16, 0xF800, 0x07E0, 0x1F), MakeDesc(3, 0, 16, 16, 0xF800, 0x07E0, 0x1F),
      MakeDesc(0, 3, 16, 15, 0x7C00, 0x03E0, 0x1F), MakeDesc(3, 0, 16, 16, 0x001F, 0x07E0, 0xF800)};
  BuildBlendTable(64);
  const std::vector<BYTE> a(64, 0), b(64, 255);
  for (const DDSURFACEDESC& desc : cases) {
    std::vector<BYTE> result(64, Sentinel);
    BlendSurface16(a.data(), b.data(), result.data(), desc, desc, desc);
    EXPECT_EQ(result, std::vector<BYTE>(64, Sentinel))
        << "width " << desc.dwWidth << ", height " << desc.dwHeight;
  }
}

// Masks of neither supported layout: each field is the lowest run of its mask's bits that blue,
// then green, has not taken; every other bit of the result is 0.
struct MaskCase {
  const char* Name;
  Masks M;
  std::uint32_t Fields[3];  // effective bits of blue, green and red
};

TEST(BlendSurface16, KeepsEveryFieldInRangeForOtherMasks) {
  // Blue claims its bits first, then green, then red. In the overlapping case blue takes 0x00FF,
  // green keeps 0x0F00 of 0x0FF0, and red is left with 0xF000. Bits above the 16-bit word are
  // dropped, which leaves the last case with no red field at all.
  const MaskCase cases[] = {
      {"BGR 5-6-5", {0x001F, 0x07E0, 0xF800}, {0xF800, 0x07E0, 0x001F}},
      {"4-4-4", {0x0F00, 0x00F0, 0x000F}, {0x000F, 0x00F0, 0x0F00}},
      {"red with a gap", {0xF0F0, 0x0F00, 0x000F}, {0x000F, 0x0F00, 0x00F0}},
      {"empty", {0, 0, 0}, {0, 0, 0}},
      {"overlapping", {0xFFFF, 0x0FF0, 0x00FF}, {0x00FF, 0x0F00, 0xF000}},
      {"one 16-bit field", {0, 0, 0xFFFF}, {0xFFFF, 0, 0}},
      {"5-6-5 red, 5-5-5 green", {0xF800, 0x03E0, 0x001F}, {0x001F, 0x03E0, 0xF800}},
      {"5-5-5 red, 5-6-5 green", {0x7C00, 0x07E0, 0x001F}, {0x001F, 0x07E0, 0x7800}},
      {"beyond the word", {0xFF0000, 0x1FE00, 0x1FF}, {0x01FF, 0xFE00, 0}},
  };
  constexpr std::size_t width = 97, height = 3, pitch = 2 * width;
  for (const MaskCase& c : cases) {
    const std::vector<BYTE> a = RandomBytes(height * pitch, 7), b = RandomBytes(height * pitch, 8);
    const DDSURFACEDESC desc = MakeDesc(width, height, pitch, 16, c.M.Red, c.M.Green, c.M.Blue);
    const std::uint32_t used = c.Fields[0] | c.Fields[1] | c.Fields[2];
    for (std::int32_t level = 0; level <= 128; level += 8) {
      BuildBlendTable(level);
      std::vector<BYTE> result(height * pitch);
      BlendSurface16(a.data(), b.data(), result.data(), desc, desc, desc);
      for (std::size_t at = 0; at < result.size(); at += 2) {
        const std::uint16_t p1 = Word(a, at), p2 = Word(b, at), r = Word(result, at);
        // Bits outside the three fields must come out as 0, whatever the sources hold there.
        ASSERT_EQ(r & ~used, 0u) << c.Name << ", level " << level << ", byte " << at;
        for (std::uint32_t bits : c.Fields) {
          // An empty field has no bits to compare, and Field needs a non-zero mask.
          if (bits == 0) continue;
          const std::int32_t f1 = Field(p1, bits), f2 = Field(p2, bits), f = Field(r, bits);
          // Holds for fields of any width: a blended value never leaves the range between its two
          // sources, so it can't spill into a neighbouring field.
          ASSERT_GE(f, std::min(f1, f2)) << c.Name << ", field " << bits << ", byte " << at;
          ASSERT_LE(f, std::max(f1, f2)) << c.Name << ", field " << bits << ", byte " << at;
          // Fields of up to 8 bits get the channel rule exactly.
          if (std::popcount(bits) > 8) continue;
          ASSERT_EQ(f, ExpectedChannel(level, f1, f2))
              << c.Name << ", field " << bits << ", level " << level << ", byte " << at;
        }
      }
    }
  }
}

// A 16-bit blue field is the widest possible. Its difference is divided by 256 to fit the table,
// and the table's answer is multiplied back: at level 1, 255 / 128 = 1 unit, a step of 0x0100. At
// level 128 the step is 255 * 256 = 0xFF00, so the result stops 0x00FF short of picture 2 in both
// directions.
TEST(BlendSurface16, ScalesAWideFieldDifferenceIntoTheTable) {
  const Masks wide{0, 0, 0xFFFF};
  const PixelRow rows[] = {
      // d = 0xFFFF: trunc(d / 256) = 255 table units of 256.
      {0x0000, 0xFFFF, {0x0000, 0x0100, 0x7F00, 0xFD00, 0xFF00}},
      {0xFFFF, 0x0000, {0xFFFF, 0xFEFF, 0x80FF, 0x02FF, 0x00FF}},
  };
  ExpectPixels(wide, 16, {rows[0], rows[1]});
}

}  // namespace
