// The row routine chosen for each pair of layouts, a fast one or the generic one, converts the
// columns it is given from their offsets exactly as the pixel codec does pixel by pixel, and
// writes nothing outside them. Between two equal layouts the pixels are copied as they are, the
// bits beside the channels included, as a blit on the platform copies them.
#include "RowRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "PixelLayouts.h"

namespace {

constexpr int Width = 13;
constexpr int SourceX = 3;
constexpr int DestX = 2;
constexpr int Columns = 9;

// Bytes of every value, so that every index and every channel value is met.
std::vector<BYTE> SourceRow(const PixelLayout& layout) {
  std::vector<BYTE> row(static_cast<std::size_t>(RowBytes(Width, layout)));
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<BYTE>(i * 89 + 17);
  return row;
}

// The destination row as the codec writes it, colour by colour, or as a copy of the bytes.
std::vector<BYTE> ExpectedRow(const PixelLayout& from, const PixelLayout& to,
                              const std::vector<BYTE>& source, std::vector<BYTE> dest) {
  if (SameLayout(from, to) && from.BitCount() >= 8) {
    const std::size_t bytes = static_cast<std::size_t>(from.BitCount() / 8);
    std::copy_n(source.begin() + SourceX * bytes, Columns * bytes, dest.begin() + DestX * bytes);
    return dest;
  }
  const MaskCodec decoder(from);
  const MaskCodec encoder(to);
  NearestPaletteIndex nearest(to.Palette, to.PaletteCount);
  for (int i = 0; i < Columns; ++i) {
    const DWORD rgb = ReadPixelOfRow(from, decoder, source.data(), SourceX + i);
    WritePixelOfRow(to, encoder, to.Indexed() ? &nearest : nullptr, dest.data(), DestX + i, rgb);
  }
  return dest;
}

TEST(ChooseRowRoutine, EveryPairConvertsAsThePixelCodecDoes) {
  const std::vector<NamedLayout> layouts = EveryLayoutKind();
  for (const NamedLayout& from : layouts) {
    for (const NamedLayout& to : layouts) {
      SCOPED_TRACE(from.Name + " to " + to.Name);
      const std::vector<BYTE> source = SourceRow(from.Layout);
      const std::vector<BYTE> untouched(static_cast<std::size_t>(RowBytes(Width, to.Layout)), 0xA5);
      RowState state;
      state.From = from.Layout;
      state.To = to.Layout;
      state.SourceX = SourceX;
      state.DestX = DestX;
      state.Columns = Columns;
      const RowRoutine routine = ChooseRowRoutine(state);
      ASSERT_NE(routine, nullptr);
      std::vector<BYTE> dest = untouched;
      routine(state, source.data(), dest.data());
      EXPECT_EQ(dest, ExpectedRow(from.Layout, to.Layout, source, untouched));
      // The state is made for many rows: a second row converts as the first did.
      std::vector<BYTE> again = untouched;
      routine(state, source.data(), again.data());
      EXPECT_EQ(again, dest);
    }
  }
}

}  // namespace
