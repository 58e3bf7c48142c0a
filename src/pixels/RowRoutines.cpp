#include "RowRoutines.h"

#include <cstring>

#include "FastRows.h"
#include "PixelIndex.h"

namespace {

// --- Fast routines: byte-aligned layouts, no per-pixel decisions --------------------------------

// Equal layouts. A whole rectangle's transfer moves these bytes itself, without a call per row.
void CopyBytes(RowState& s, const BYTE* source, BYTE* dest) {
  std::memmove(dest + s.DestOffset, source + s.SourceOffset, s.CopyLength);
}

void PrepareOffsets(RowState& s) {
  s.SourceOffset = static_cast<std::ptrdiff_t>(s.SourceX) * (s.From.BitCount() / 8);
  s.DestOffset = static_cast<std::ptrdiff_t>(s.DestX) * (s.To.BitCount() / 8);
}

// The common pairs go to a kernel of FastRows, chosen with the routine.
void RunKernel(RowState& s, const BYTE* source, BYTE* dest) {
  s.Kernel(source + s.SourceOffset, dest + s.DestOffset, s.Columns);
}

template <int PixelBytes>
void Indexed8ToRgb(RowState& s, const BYTE* source, BYTE* dest) {
  const BYTE* in = source + s.SourceX;
  BYTE* out = dest + PixelBytes * static_cast<std::ptrdiff_t>(s.DestX);
  for (int i = 0; i < s.Columns; ++i) {
    const DWORD colour = s.Colours[in[i]];
    if constexpr (PixelBytes == 4) {
      std::memcpy(out + 4 * i, &colour, 4);
    } else {
      out[3 * i] = static_cast<BYTE>(colour);
      out[3 * i + 1] = static_cast<BYTE>(colour >> 8);
      out[3 * i + 2] = static_cast<BYTE>(colour >> 16);
    }
  }
}

// Index to index through a table: identity for equal palettes, nearest colour otherwise. The
// whole row is read before it is written, so a copy within one row may overlap.
void MapIndices(RowState& s, const BYTE* source, BYTE* dest) {
  DWORD* line = s.Line.data();
  const int columns = s.Columns;
  if (s.From.Kind == PixelKind::Indexed8) {
    for (int i = 0; i < columns; ++i) line[i] = source[s.SourceX + i];
  } else {
    for (int i = 0; i < columns; ++i) line[i] = ReadIndex(s.From.Kind, source, s.SourceX + i);
  }
  for (int i = 0; i < columns; ++i) {
    WriteIndex(s.To.Kind, dest, s.DestX + i, s.IndexMap[line[i] & 0xFF]);
  }
}

// --- Any other pair: the row as colour values -----------------------------------------------

void Generic(RowState& s, const BYTE* source, BYTE* dest) {
  DecodeRow(s.From, s.Decoder, source, s.SourceX, s.Columns, s.Line.data());
  EncodeRow(s.To, s.Encoder, s.Nearest.get(), s.Line.data(), dest, s.DestX, s.Columns);
}

bool Is565(const PixelLayout& l) {
  return l.Kind == PixelKind::Masked16 && l.RMask == 0xF800 && l.GMask == 0x07E0 &&
         l.BMask == 0x001F;
}
bool Is555(const PixelLayout& l) {
  return l.Kind == PixelKind::Masked16 && l.RMask == 0x7C00 && l.GMask == 0x03E0 &&
         l.BMask == 0x001F;
}

void PrepareIndexMap(RowState& s) {
  const bool same =
      SameLayout(PixelLayout{s.To.Kind, 0, 0, 0, s.From.Palette, s.From.PaletteCount}, s.To);
  for (int i = 0; i < 256; ++i) {
    // An index beyond the source palette reads as black, as elsewhere.
    const DWORD colour = i < s.From.PaletteCount ? RgbOfQuad(s.From.Palette[i]) : 0;
    s.IndexMap[i] = same ? static_cast<BYTE>(i) : s.Nearest->Find(colour);
  }
}

RowRoutine ChooseFast(RowState& s) {
  const PixelLayout& from = s.From;
  const PixelLayout& to = s.To;
  if (from.BitCount() >= 8 && SameLayout(from, to)) {
    PrepareOffsets(s);
    s.CopyLength =
        static_cast<std::size_t>(s.Columns) * static_cast<std::size_t>(from.BitCount() / 8);
    return CopyBytes;
  }
  if (from.Indexed() && to.Indexed()) {
    PrepareIndexMap(s);
    return MapIndices;
  }
  if (from.Kind == PixelKind::Indexed8) {
    for (int i = 0; i < 256; ++i)
      s.Colours[i] = i < from.PaletteCount ? RgbOfQuad(from.Palette[i]) : 0;
    if (to.Kind == PixelKind::Bgrx32) return Indexed8ToRgb<4>;
    if (to.Kind == PixelKind::Bgr24) return Indexed8ToRgb<3>;
  }
  if (from.Kind == PixelKind::Bgr24) {
    if (to.Kind == PixelKind::Bgrx32) s.Kernel = Bgr24ToBgrx32Row();
    if (Is565(to)) s.Kernel = Bgr24To565Row();
    if (Is555(to)) s.Kernel = Bgr24To555Row();
  }
  if (from.Kind == PixelKind::Bgrx32) {
    if (to.Kind == PixelKind::Bgr24) s.Kernel = Bgrx32ToBgr24Row();
    if (Is565(to)) s.Kernel = Bgrx32To565Row();
    if (Is555(to)) s.Kernel = Bgrx32To555Row();
  }
  if (to.Kind == PixelKind::Bgrx32) {
    if (Is565(from)) s.Kernel = Rgb565ToBgrx32Row();
    if (Is555(from)) s.Kernel = Rgb555ToBgrx32Row();
  }
  if (!s.Kernel) return nullptr;
  PrepareOffsets(s);
  return RunKernel;
}

}  // namespace

// The codecs serve the generic routine only, so a fast pair doesn't build their tables.
RowRoutine ChooseRowRoutine(RowState& s) {
  if (s.To.Indexed())
    s.Nearest = std::make_unique<NearestPaletteIndex>(s.To.Palette, s.To.PaletteCount);
  if (const RowRoutine fast = ChooseFast(s)) {
    if (fast == MapIndices) s.Line.resize(static_cast<std::size_t>(s.Columns));
    return fast;
  }
  s.Decoder = MaskCodec(s.From);
  s.Encoder = MaskCodec(s.To);
  s.Line.resize(static_cast<std::size_t>(s.Columns));
  return Generic;
}
