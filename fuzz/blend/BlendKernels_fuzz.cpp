// Drives BlendDIB24, BlendSurface24 and BlendSurface16 with random sizes, pitches, bit counts,
// masks and levels. Picture buffers end exactly after their last row's pixels and the result
// buffer is filled with a marker, so the sanitizer catches any access outside the pixels and the
// checks below catch any write outside them or any value outside the two pictures' range. Each
// byte kernel runs in a kind the input picks among those the processor runs, and its result must
// equal the plain loop's byte for byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BlendDIB24.h"
#include "BlendKernel.h"
#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"

namespace {

// A blended byte may happen to equal this value, so it is tested only at bytes that must stay
// unwritten.
constexpr BYTE Marker = 0x5A;

void Fail(const char* what, std::size_t at) {
  std::fprintf(stderr, "blend fuzz: %s at byte %zu\n", what, at);
  // Aborting makes libFuzzer stop and save the input, also in builds where assert is compiled out.
  std::abort();
}

std::vector<BYTE> Bytes(FuzzedDataProvider& data, std::size_t size) {
  // ConsumeBytes returns fewer bytes than asked once the input runs short; the kernels need the
  // full size.
  std::vector<BYTE> bytes = data.ConsumeBytes<BYTE>(size);
  // Run out of input: fill the rest with a pattern that still varies.
  for (std::size_t i = bytes.size(); i < size; ++i) bytes.push_back(static_cast<BYTE>(i * 37 + 11));
  return bytes;
}

// The last row has no padding: 3 rows of 6 bytes at pitch 10 take 2 * 10 + 6 = 26 bytes, not 30.
// Zero rows are handled apart because rows - 1 would wrap around.
std::size_t Span(std::size_t rows, std::size_t pitch, std::size_t rowBytes) {
  return rows == 0 ? 0 : (rows - 1) * pitch + rowBytes;
}

struct Geometry {
  std::size_t Width, Height, Pitch[3];
};

Geometry TakeGeometry(FuzzedDataProvider& data, std::size_t bytesPerPixel) {
  Geometry g{};
  g.Width = data.ConsumeIntegralInRange<std::size_t>(0, 200);
  g.Height = data.ConsumeIntegralInRange<std::size_t>(0, 12);
  // Each buffer draws its own padding, odd amounts included, so a kernel that steps one buffer by
  // another's pitch is caught.
  for (std::size_t& pitch : g.Pitch)
    pitch = g.Width * bytesPerPixel + data.ConsumeIntegralInRange<std::size_t>(0, 9);
  return g;
}

DDSURFACEDESC Desc(const Geometry& g, std::size_t buffer, DWORD bits, const DWORD (&masks)[3]) {
  DDSURFACEDESC desc{};
  desc.dwWidth = static_cast<DWORD>(g.Width);
  desc.dwHeight = static_cast<DWORD>(g.Height);
  desc.lPitch = static_cast<LONG>(g.Pitch[buffer]);
  desc.ddpfPixelFormat.dwRGBBitCount = bits;
  desc.ddpfPixelFormat.dwRBitMask = masks[0];
  desc.ddpfPixelFormat.dwGBitMask = masks[1];
  desc.ddpfPixelFormat.dwBBitMask = masks[2];
  return desc;
}

BlendKernel TakeKind(FuzzedDataProvider& data) {
  const BlendKernel kind = data.PickValueInArray(EachBlendKernel);
  return CanBlendWith(kind) ? kind : BlendKernel::Best;
}

void CheckSameAsPlain(const std::vector<BYTE>& r, const std::vector<BYTE>& plain) {
  // This reads as many bytes of plain as r has, so callers must pass two buffers of equal size.
  const auto differ = std::mismatch(r.begin(), r.end(), plain.begin());
  if (differ.first != r.end())
    Fail("vector kind differs from the plain loop",
         static_cast<std::size_t>(differ.first - r.begin()));
}

void CheckByte(std::int32_t level, BYTE a, BYTE b, BYTE r, std::size_t at) {
  // The division truncates toward zero, so a falling channel is not rounded down: level 1 from 200
  // to 100 gives 200 + (-100 / 128) = 200, where a right shift would give 199. Level 0 yields a
  // and level 128 yields b exactly.
  if (r != a + level * (b - a) / 128) Fail("byte off the channel rule", at);
}

void FuzzDIB24(FuzzedDataProvider& data, std::int32_t level) {
  const BlendKernel kind = TakeKind(data);
  // Zero and negative sizes are drawn on purpose; the buffers are then empty, so touching even one
  // byte is an error.
  const auto width = data.ConsumeIntegralInRange<std::int32_t>(-2, 200);
  const auto height = data.ConsumeIntegralInRange<std::int32_t>(-2, 12);
  // DIB rows are rounded up to four bytes: width 5 has 15 pixel bytes and a row of 16.
  const std::size_t rowLength = width > 0 ? (3 * static_cast<std::size_t>(width) + 3) / 4 * 4 : 0;
  const std::size_t size = height > 0 ? rowLength * static_cast<std::size_t>(height) : 0;
  const std::vector<BYTE> a = Bytes(data, size), b = Bytes(data, size);
  std::vector<BYTE> r(size, Marker), plain(size, Marker);
  BlendDIB24(width, height, a.data(), b.data(), r.data(), kind);
  BlendDIB24(width, height, a.data(), b.data(), plain.data(), BlendKernel::Plain);
  CheckSameAsPlain(r, plain);
  for (std::size_t i = 0; i < size; ++i) {
    // A row length of zero makes size zero too, so this remainder never divides by zero and width
    // is positive here.
    if (i % rowLength < 3 * static_cast<std::size_t>(width)) {
      CheckByte(level, a[i], b[i], r[i], i);
    } else if (r[i] != Marker) {
      Fail("DIB padding written", i);
    }
  }
}

void FuzzSurface24(FuzzedDataProvider& data, std::int32_t level) {
  const BlendKernel kind = TakeKind(data);
  // Half of the choices go to the two usual depths; the rest also cover depths that must leave the
  // result untouched.
  const DWORD bits = data.ConsumeBool() ? (data.ConsumeBool() ? 24 : 32)
                                        : data.ConsumeIntegralInRange<DWORD>(0, 64);
  const std::size_t bytesPerPixel = bits / 8 == 4 ? 4 : 3;
  // Only the whole bytes of the depth count, so 24 to 31 blend as three bytes per pixel and 32 to
  // 39 as four. For other depths the loop below expects the marker everywhere.
  const bool blends = bits / 8 == 3 || bits / 8 == 4;
  const Geometry g = TakeGeometry(data, bytesPerPixel);
  const std::size_t rowBytes = g.Width * bytesPerPixel;
  const std::vector<BYTE> a = Bytes(data, Span(g.Height, g.Pitch[0], rowBytes));
  const std::vector<BYTE> b = Bytes(data, Span(g.Height, g.Pitch[1], rowBytes));
  std::vector<BYTE> r(Span(g.Height, g.Pitch[2], rowBytes), Marker), plain = r;
  const DWORD masks[3] = {0xFF0000, 0xFF00, 0xFF};
  const DDSURFACEDESC desc[3] = {Desc(g, 0, bits, masks), Desc(g, 1, bits, masks),
                                 Desc(g, 2, bits, masks)};
  BlendSurface24(a.data(), b.data(), r.data(), desc[0], desc[1], desc[2], kind);
  BlendSurface24(a.data(), b.data(), plain.data(), desc[0], desc[1], desc[2], BlendKernel::Plain);
  CheckSameAsPlain(r, plain);
  for (std::size_t i = 0; i < r.size(); ++i) {
    // A zero pitch needs width 0 and no padding; the result is then empty and this division is not
    // reached.
    const std::size_t row = i / g.Pitch[2], column = i % g.Pitch[2];
    // In four-byte pixels the last byte belongs to no channel and must keep its marker.
    if (blends && column < rowBytes && column % bytesPerPixel < 3) {
      CheckByte(level, a[row * g.Pitch[0] + column], b[row * g.Pitch[1] + column], r[i], i);
    } else if (r[i] != Marker) {
      Fail("surface byte outside the pixels written", i);
    }
  }
}

// Field bits of the two supported layouts, blue, green, red.
bool SupportedFields(const DWORD (&masks)[3], std::uint32_t (&fields)[3]) {
  // Masks come in the order red, green, blue but the fields go out blue first. A layout with red
  // and blue swapped matches neither test.
  if (masks[1] == 0x07E0 && masks[0] == 0xF800 && masks[2] == 0x1F) {
    fields[0] = 0x1F, fields[1] = 0x07E0, fields[2] = 0xF800;
    return true;
  }
  if (masks[1] == 0x03E0 && masks[0] == 0x7C00 && masks[2] == 0x1F) {
    fields[0] = 0x1F, fields[1] = 0x03E0, fields[2] = 0x7C00;
    return true;
  }
  return false;
}

void CheckWord(const DWORD (&masks)[3], std::uint32_t p1, std::uint32_t p2, std::uint32_t r,
               std::size_t at) {
  // With the 5-5-5 masks this requires bit 15 to be clear; with 5-6-5 they cover all 16 bits and
  // it can't fail.
  if (r & ~(masks[0] | masks[1] | masks[2])) Fail("bit outside the masks set", at);
  std::uint32_t fields[3];
  if (!SupportedFields(masks, fields)) return;
  for (std::uint32_t bits : fields) {
    // The fields stay at their bit positions: all three values are cut with the same mask, so they
    // compare in the same order as if shifted down. Only the range is checked, not the exact
    // blend.
    const std::uint32_t f1 = p1 & bits, f2 = p2 & bits, f = r & bits;
    if (f < std::min(f1, f2) || f > std::max(f1, f2)) Fail("field outside the pictures' range", at);
  }
}

std::uint32_t Word(const std::vector<BYTE>& bytes, std::size_t at) {
  // Pixels are put together low byte first from single bytes, because odd pitches can place them
  // at odd offsets.
  return bytes[at] | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

void FuzzSurface16(FuzzedDataProvider& data, std::int32_t level) {
  (void)level;
  const BlendKernel kind = TakeKind(data);
  DWORD masks[3];
  switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
      break;
    case 1:
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
      break;
    case 2:
      masks[0] = 0x001F, masks[1] = 0x07E0, masks[2] = 0xF800;
      break;
    default:
      // These masks may overlap, be zero or have bits above the 16 of a pixel.
      for (DWORD& mask : masks) mask = data.ConsumeIntegral<DWORD>();
  }
  const DWORD bits = data.ConsumeBool() ? 16 : 15;
  const Geometry g = TakeGeometry(data, 2);
  const std::size_t rowBytes = 2 * g.Width;
  const std::vector<BYTE> a = Bytes(data, Span(g.Height, g.Pitch[0], rowBytes));
  const std::vector<BYTE> b = Bytes(data, Span(g.Height, g.Pitch[1], rowBytes));
  std::vector<BYTE> r(Span(g.Height, g.Pitch[2], rowBytes), Marker), plain = r;
  const DDSURFACEDESC desc[3] = {Desc(g, 0, bits, masks), Desc(g, 1, bits, masks),
                                 Desc(g, 2, bits, masks)};
  BlendSurface16(a.data(), b.data(), r.data(), desc[0], desc[1], desc[2], kind);
  BlendSurface16(a.data(), b.data(), plain.data(), desc[0], desc[1], desc[2], BlendKernel::Plain);
  CheckSameAsPlain(r, plain);
  // Rows start where the original's truncated half-pitch steps put them.
  const auto start = [&](std::size_t buffer, std::size_t row) {
    // With 10 pixel bytes and pitch 13, the step is 10 + 3 / 2 * 2 = 12, so row 2 starts at 24
    // rather than 26. The step never exceeds the pitch, so rows stay inside the buffer Span sized.
    return row * (rowBytes + (g.Pitch[buffer] - rowBytes) / 2 * 2);
  };
  // Pixel bytes are recorded one by one since an odd pitch moves rows off its multiples, where a
  // remainder by pitch would misjudge them.
  std::vector<bool> written(r.size(), false);
  for (std::size_t row = 0; row < g.Height; ++row) {
    for (std::size_t x = 0; x < g.Width; ++x) {
      const std::size_t at = start(2, row) + 2 * x;
      CheckWord(masks, Word(a, start(0, row) + 2 * x), Word(b, start(1, row) + 2 * x), Word(r, at),
                at);
      written[at] = written[at + 1] = true;
    }
  }
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (!written[i] && r[i] != Marker) Fail("16-bit byte outside the pixels written", i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  FuzzedDataProvider data(input, size);
  const auto level = data.ConsumeIntegralInRange<std::int32_t>(0, 128);
  // The blend calls take no level, so the table must be built before them; level is passed on only
  // for the checks.
  BuildBlendTable(level);
  switch (data.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
      FuzzDIB24(data, level);
      break;
    case 1:
      FuzzSurface24(data, level);
      break;
    default:
      FuzzSurface16(data, level);
      break;
  }
  return 0;
}
