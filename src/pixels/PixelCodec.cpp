/*
 * Reads and writes single pixels and runs of them as 0x00RRGGBB, whatever the layout's kind. The
 * functions for planes and rows all lead to DecodeOne or EncodeOne, which switch on the kind:
 * indexed pixels go through the palette, masked ones through the MaskCodec, which has to be built
 * from the same layout. Positions count pixels from the start of the row, and the caller keeps
 * them inside it.
 */
#include "PixelCodec.h"

#include <bit>

#include "PixelIndex.h"

ChannelField FieldOfMask(DWORD mask) {
  // Answered first because countr_zero gives 32 for zero, which is no valid shift of a DWORD. A
  // mask of 0x07E0 gives shift 5 and 6 bits.
  if (mask == 0) return {};
  return ChannelField{std::countr_zero(mask), std::popcount(mask)};
}

MaskCodec::MaskCodec(const PixelLayout& layout) {
  const DWORD masks[3] = {layout.RMask, layout.GMask, layout.BMask};
  for (int channel = 0; channel < 3; ++channel) {
    ChannelField field = FieldOfMask(masks[channel]);
    // A scattered mask is read and written as the run of bits from its lowest set bit.
    if (field.Bits > 0 && field.Shift + field.Bits > 32) field.Bits = 32 - field.Shift;
    Fields[channel] = field;
    // A field wider than 8 bits still gets a table of 256 entries, and an absent one a single
    // entry of 0.
    const int bits = field.Bits > 8 ? 8 : field.Bits;
    for (int raw = 0; raw < (1 << bits); ++raw) {
      int value = bits == 0 ? 0 : raw << (8 - bits);
      // Repeats the field's bits downwards, doubling the filled part each time, so that the
      // largest raw value becomes 255. Five bits 10011 start as 10011000 and become 10011100; a
      // single set bit grows through 0xC0 and 0xF0 to 0xFF.
      for (int filled = bits; filled > 0 && filled < 8; filled *= 2) value |= value >> filled;
      Expanded[channel][raw] = static_cast<BYTE>(value);
    }
  }
}

namespace {

DWORD PaletteColour(const PixelLayout& layout, int index) {
  // A stored index can lie past the palette's end, such as 200 with 16 entries; it reads as black.
  return index < layout.PaletteCount ? RgbOfQuad(layout.Palette[index]) : 0;
}

// Pixel memory is little-endian. The bytes are put together in registers: a memcpy of fewer bytes
// than the value holds goes through the stack as narrow stores and one wide load, which the
// processor can't forward, and that stall dominated GetPixel on 24-bit bitmaps.
DWORD Load(const BYTE* p, int bytes) {
  DWORD value = p[0];
  if (bytes > 1) value |= static_cast<DWORD>(p[1]) << 8;
  if (bytes > 2) value |= static_cast<DWORD>(p[2]) << 16;
  if (bytes > 3) value |= static_cast<DWORD>(p[3]) << 24;
  return value;
}

void Store(BYTE* p, DWORD value, int bytes) {
  // Lowest byte first: 0x112233 in three bytes is stored as 33 22 11, which is blue, green, red.
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD DecodeOne(const PixelLayout& layout, const MaskCodec& codec, const BYTE* row, int x) {
  switch (layout.Kind) {
    case PixelKind::Indexed1:
    case PixelKind::Indexed4:
    case PixelKind::Indexed8:
      return PaletteColour(layout, ReadIndex(layout.Kind, row, x));
    case PixelKind::Bgr24:
      return Load(row + 3 * x, 3);
    case PixelKind::Bgrx32:
      return Load(row + 4 * x, 4) & 0xFFFFFF;
    case PixelKind::Masked16:
      return codec.Decode(Load(row + 2 * x, 2));
    case PixelKind::Masked24:
      return codec.Decode(Load(row + 3 * x, 3));
    case PixelKind::Masked32:
      return codec.Decode(Load(row + 4 * x, 4));
  }
  return 0;
}

// Returns the colour the stored value stands for.
DWORD EncodeOne(const PixelLayout& layout, const MaskCodec& codec, NearestPaletteIndex* nearest,
                BYTE* row, int x, DWORD rgb) {
  switch (layout.Kind) {
    case PixelKind::Indexed1:
    case PixelKind::Indexed4:
    case PixelKind::Indexed8: {
      // Without a palette search every colour is stored as index 0.
      const int index = nearest ? nearest->Find(rgb) : 0;
      WriteIndex(layout.Kind, row, x, index);
      return PaletteColour(layout, index);
    }
    case PixelKind::Bgr24:
      Store(row + 3 * x, rgb, 3);
      return rgb;
    case PixelKind::Bgrx32:
      // The fourth byte is written as 0, and DecodeOne masks it off when reading.
      Store(row + 4 * x, rgb & 0xFFFFFF, 4);
      return rgb & 0xFFFFFF;
    case PixelKind::Masked16: {
      const DWORD value = codec.Encode(rgb);
      Store(row + 2 * x, value, 2);
      // Decoded again from the packed value, so the caller sees the precision that the fields
      // lost.
      return codec.Decode(value);
    }
    case PixelKind::Masked24: {
      const DWORD value = codec.Encode(rgb);
      Store(row + 3 * x, value, 3);
      return codec.Decode(value);
    }
    case PixelKind::Masked32: {
      const DWORD value = codec.Encode(rgb);
      Store(row + 4 * x, value, 4);
      return codec.Decode(value);
    }
  }
  return 0;
}

}  // namespace

DWORD ReadPixel(const PixelPlane& plane, const MaskCodec& codec, int x, int y) {
  return DecodeOne(plane.Layout, codec, plane.Row(y), x);
}

DWORD WritePixel(const PixelPlane& plane, const MaskCodec& codec, NearestPaletteIndex* nearest,
                 int x, int y, DWORD rgb) {
  return EncodeOne(plane.Layout, codec, nearest, plane.Row(y), x, rgb);
}

DWORD ReadPixelOfRow(const PixelLayout& layout, const MaskCodec& codec, const BYTE* row, int x) {
  return DecodeOne(layout, codec, row, x);
}

DWORD WritePixelOfRow(const PixelLayout& layout, const MaskCodec& codec,
                      NearestPaletteIndex* nearest, BYTE* row, int x, DWORD rgb) {
  return EncodeOne(layout, codec, nearest, row, x, rgb);
}

void DecodeRow(const PixelLayout& layout, const MaskCodec& codec, const BYTE* row, int x, int count,
               DWORD* out) {
  for (int i = 0; i < count; ++i) out[i] = DecodeOne(layout, codec, row, x + i);
}

// One search object serves the whole run, so repeated colours can be answered from its cache. The
// colours that EncodeOne returns are dropped.
void EncodeRow(const PixelLayout& layout, const MaskCodec& codec, NearestPaletteIndex* nearest,
               const DWORD* in, BYTE* row, int x, int count) {
  for (int i = 0; i < count; ++i) EncodeOne(layout, codec, nearest, row, x + i, in[i]);
}
