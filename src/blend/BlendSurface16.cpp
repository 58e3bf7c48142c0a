#include "BlendSurface16.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "BlendTable.h"
#include "BlendVectorRows.h"
#include "ByteRowKernels.h"

namespace {

// One colour field of a 16-bit word: the bits it occupies, the power of two that brings its
// difference into table units, and its table, pre-scaled by that power and offset to difference 0.
struct Field16 {
  std::uint32_t Mask;
  int Shift;
  const std::int32_t* Table;
};

struct FieldTable {
  std::int32_t Entries[BlendTableSize];
};

const std::int32_t* BuildFieldTable(FieldTable& table, int shift) {
  const std::int32_t scale = std::int32_t{1} << shift;
  for (std::int32_t i = 0; i < BlendTableSize; ++i) table.Entries[i] = BlendTable[i] * scale;
  return table.Entries + BlendTableZero;
}

// Division by 2^shift truncating toward zero, as the table's entries are.
inline std::int32_t DivideTruncating(std::int32_t d, int shift) {
  return (d + ((d >> 31) & ((std::int32_t{1} << shift) - 1))) >> shift;
}

inline std::uint32_t BlendField(std::uint32_t p1, std::uint32_t p2, const Field16& field) {
  const auto f1 = static_cast<std::int32_t>(p1 & field.Mask);
  const auto f2 = static_cast<std::int32_t>(p2 & field.Mask);
  return static_cast<std::uint32_t>(f1 + field.Table[DivideTruncating(f2 - f1, field.Shift)]);
}

inline std::uint32_t LoadWord(const BYTE* p) {
  std::uint16_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline void StoreWord(BYTE* p, std::uint32_t value) {
  const auto word = static_cast<std::uint16_t>(value);
  std::memcpy(p, &word, sizeof word);
}

struct Buffers16 {
  const BYTE* A;
  const BYTE* B;
  BYTE* R;
  std::ptrdiff_t StrideA, StrideB, StrideR;  // bytes from one row's start to the next
};

// Rows of a fixed layout: masks and shifts are constants, so each division is a plain shift.
template <std::uint32_t RedMask, int RedShift, std::uint32_t GreenMask, int GreenShift>
void BlendRowsFixed(Buffers16 buf, std::size_t width, DWORD height, const std::int32_t* red,
                    const std::int32_t* green, const std::int32_t* blue) {
  const Field16 r{RedMask, RedShift, red}, g{GreenMask, GreenShift, green}, b{0x001F, 0, blue};
  for (DWORD row = 0; row < height; ++row) {
    const BYTE* __restrict pa = buf.A;
    const BYTE* __restrict pb = buf.B;
    BYTE* __restrict pr = buf.R;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t p1 = LoadWord(pa + 2 * x), p2 = LoadWord(pb + 2 * x);
      StoreWord(pr + 2 * x, BlendField(p1, p2, b) | BlendField(p1, p2, g) | BlendField(p1, p2, r));
    }
    buf.A += buf.StrideA;
    buf.B += buf.StrideB;
    buf.R += buf.StrideR;
  }
}

void BlendRowsMasks(Buffers16 buf, std::size_t width, DWORD height, const Field16 (&fields)[3]) {
  for (DWORD row = 0; row < height; ++row) {
    const BYTE* __restrict pa = buf.A;
    const BYTE* __restrict pb = buf.B;
    BYTE* __restrict pr = buf.R;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t p1 = LoadWord(pa + 2 * x), p2 = LoadWord(pb + 2 * x);
      StoreWord(pr + 2 * x, BlendField(p1, p2, fields[0]) | BlendField(p1, p2, fields[1]) |
                                BlendField(p1, p2, fields[2]));
    }
    buf.A += buf.StrideA;
    buf.B += buf.StrideB;
    buf.R += buf.StrideR;
  }
}

// The AVX2 rows serve the two fixed layouts, for the Avx2 kind and for Vbmi, which has no rows of
// its own here.
bool RunsAvx2Rows(BlendKernel kernel) {
  if (kernel == BlendKernel::Best) kernel = BestBlendKernel();
  return (kernel == BlendKernel::Avx2 || kernel == BlendKernel::Vbmi) &&
         CanBlendWith(BlendKernel::Avx2);
}

void BlendRowsAvx2(Buffers16 buf, std::size_t width, DWORD height, BlendPath16 layout) {
#if defined(__x86_64__)
  BlendMagnitudes magnitudes;
  PackMagnitudes(BlendTable + BlendTableZero, magnitudes);
  const auto row = layout == BlendPath16::Rgb565 ? blendrows::Row565Avx2 : blendrows::Row555Avx2;
  for (DWORD y = 0; y < height; ++y) {
    row(buf.A, buf.B, buf.R, width, magnitudes);
    buf.A += buf.StrideA;
    buf.B += buf.StrideB;
    buf.R += buf.StrideR;
  }
#else
  (void)buf, (void)width, (void)height, (void)layout;
#endif
}

// The lowest contiguous run of bits of `mask` within the word that no earlier field holds.
std::uint32_t FieldBits(DWORD mask, std::uint32_t taken) {
  const std::uint32_t free = mask & 0xFFFFu & ~taken;
  if (free == 0) return 0;
  const int low = std::countr_zero(free);
  const int width = std::countr_one(free >> low);
  return ((std::uint32_t{1} << width) - 1) << low;
}

// A field's difference, shifted down to its lowest bit and, for fields wider than 8 bits, by the
// excess width as well, lies within -255..255; the table is scaled back up by the same amount.
int FieldShift(std::uint32_t bits) {
  if (bits == 0) return 0;
  const int low = std::countr_zero(bits);
  const int width = std::popcount(bits);
  return low + (width > 8 ? width - 8 : 0);
}

// Row stride in bytes: the original advanced by (pitch - row bytes) div 2 more pixels after each
// row, the division truncating toward zero; for the even pitches of 16-bit surfaces that is the
// pitch itself.
std::ptrdiff_t RowStride(LONG pitch, std::size_t width) {
  const auto rowBytes = static_cast<std::ptrdiff_t>(2 * width);
  return rowBytes + (static_cast<std::ptrdiff_t>(pitch) - rowBytes) / 2 * 2;
}

}  // namespace

BlendPath16 ChooseBlendPath16(const DDPIXELFORMAT& format) {
  if (format.dwRBitMask == 0xF800 && format.dwGBitMask == 0x07E0 && format.dwBBitMask == 0x001F)
    return BlendPath16::Rgb565;
  if (format.dwRBitMask == 0x7C00 && format.dwGBitMask == 0x03E0 && format.dwBBitMask == 0x001F)
    return BlendPath16::Rgb555;
  return BlendPath16::Masks;
}

void BlendSurface16(const void* a, const void* b, void* result, const DDSURFACEDESC& Desc1,
                    const DDSURFACEDESC& Desc2, const DDSURFACEDESC& DescBlend,
                    BlendKernel kernel) {
  const DDPIXELFORMAT& format = Desc1.ddpfPixelFormat;
  const BlendPath16 layout = ChooseBlendPath16(format);
  const std::size_t width = Desc1.dwWidth;
  const DWORD height = Desc1.dwHeight;
  if (height == 0 || width == 0) return;
  const Buffers16 buf{static_cast<const BYTE*>(a),    static_cast<const BYTE*>(b),
                      static_cast<BYTE*>(result),     RowStride(Desc1.lPitch, width),
                      RowStride(Desc2.lPitch, width), RowStride(DescBlend.lPitch, width)};
  // The vector rows read the table's magnitudes and need no scaled tables.
  if (layout != BlendPath16::Masks && RunsAvx2Rows(kernel))
    return BlendRowsAvx2(buf, width, height, layout);

  const std::uint32_t blueBits = FieldBits(format.dwBBitMask, 0);
  const std::uint32_t greenBits = FieldBits(format.dwGBitMask, blueBits);
  const std::uint32_t redBits = FieldBits(format.dwRBitMask, blueBits | greenBits);
  // 5-6-5 divides green by 64, not 32: the original's green factor followed the red mask alone.
  const int greenShift = layout == BlendPath16::Rgb565 ? 6 : FieldShift(greenBits);

  // The three per-call tables live in this call's own stack frame.
  FieldTable blueTable, greenTable, redTable;
  const Field16 fields[3] = {
      {blueBits, FieldShift(blueBits), BuildFieldTable(blueTable, FieldShift(blueBits))},
      {greenBits, greenShift, BuildFieldTable(greenTable, greenShift)},
      {redBits, FieldShift(redBits), BuildFieldTable(redTable, FieldShift(redBits))},
  };
  switch (layout) {
    case BlendPath16::Rgb565:
      BlendRowsFixed<0xF800, 11, 0x07E0, 6>(buf, width, height, fields[2].Table, fields[1].Table,
                                            fields[0].Table);
      break;
    case BlendPath16::Rgb555:
      BlendRowsFixed<0x7C00, 10, 0x03E0, 5>(buf, width, height, fields[2].Table, fields[1].Table,
                                            fields[0].Table);
      break;
    case BlendPath16::Masks:
      BlendRowsMasks(buf, width, height, fields);
      break;
  }
}
