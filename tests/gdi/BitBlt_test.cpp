/*
 * Blits between memory bitmaps, raw surfaces and registered windows, then compares the
 * destination's bytes or pixels with values worked out beforehand. The conversion tests share one
 * list of five colours: ColourRow turns it into a source bitmap, Destinations gives the bytes
 * those colours must become in each format, and ExpectRow compares them with a surface row.
 * Surfaces start out filled with a sentinel value, so a write outside the target rectangle shows
 * up. Owners are declared so that a context goes away before the bitmap or surface it draws on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "MemoryWindowSurface.h"

namespace {

// Channels are in R, G, B order, while RGBQUAD and the pixel bytes in memory hold blue first.
struct Colour {
  BYTE R, G, B;
};

// The colours every conversion is checked with.
const std::vector<Colour> Colours = {
    {0, 0, 0}, {255, 255, 255}, {0x12, 0x34, 0x56}, {200, 100, 50}, {255, 0, 128}};

// Swaps the red and blue masks of Rgb565 and leaves green, so a conversion that assumed red in the
// high bits would fail on it.
PixelFormat Bgr565() {
  PixelFormat format = PixelFormat::Rgb565();
  format.RBitMask = 0x001F;
  format.BBitMask = 0xF800;
  return format;
}

// A one-row bitmap holding the colours above, written through SetPixel.
OwnedBitmap ColourRow(int bitCount) {
  OwnedBitmap bitmap(static_cast<int>(Colours.size()), 1, bitCount);
  MemoryDc dc(bitmap.Get());
  for (std::size_t i = 0; i < Colours.size(); ++i)
    SetPixel(dc.Get(), static_cast<int>(i), 0, RGB(Colours[i].R, Colours[i].G, Colours[i].B));
  // The caller gets a copy that was never selected into a context; the local bitmap goes away
  // after dc, since locals are destroyed in reverse order.
  return OwnedBitmap(CopyBitmapStorage(bitmap.Get()));
}

// Expected is indexed by colour, in the order of Colours, then by byte in memory order, so a
// 16-bit value is listed low byte first: 0x11AA as AA, 11.
struct Destination {
  const char* Name;
  PixelFormat Format;
  std::vector<std::vector<BYTE>> Expected;  // bytes of each colour
};

// For (0x12, 0x34, 0x56) in 5-6-5 the channels are 2, 13 and 10, and 2 << 11 | 13 << 5 | 10 is
// 0x11AA. A cube index in the palette is 10 + 36 r + 6 g + b in steps of 51, so (0, 51, 102) gives
// 10 + 6 + 2 = 18.
std::vector<Destination> Destinations() {
  return {
      {"32 bits",
       PixelFormat::Rgb32(),
       {{0, 0, 0, 0},
        {255, 255, 255, 0},
        {0x56, 0x34, 0x12, 0},
        {50, 100, 200, 0},
        {128, 0, 255, 0}}},
      {"24 bits",
       PixelFormat::Rgb24(),
       {{0, 0, 0}, {255, 255, 255}, {0x56, 0x34, 0x12}, {50, 100, 200}, {128, 0, 255}}},
      // r>>3 << 11 | g>>2 << 5 | b>>3: 0x11AA, 0xCB26, 0xF810.
      {"5-6-5",
       PixelFormat::Rgb565(),
       {{0, 0}, {0xFF, 0xFF}, {0xAA, 0x11}, {0x26, 0xCB}, {0x10, 0xF8}}},
      // r>>3 << 10 | g>>3 << 5 | b>>3: 0x08CA, 0x6586, 0x7C10.
      {"5-5-5",
       PixelFormat::Rgb555(),
       {{0, 0}, {0xFF, 0x7F}, {0xCA, 0x08}, {0x86, 0x65}, {0x10, 0x7C}}},
      // Red in the low bits: b>>3 << 11 | g>>2 << 5 | r>>3: 0x51A2, 0x3339, 0x801F.
      {"BGR 5-6-5", Bgr565(), {{0, 0}, {0xFF, 0xFF}, {0xA2, 0x51}, {0x39, 0x33}, {0x1F, 0x80}}},
      // Nearest system palette entries, the lowest index of equals: black (a static colour), the
      // cube's white (before the static one), cube (0,51,102), (204,102,51), (255,0,153).
      {"palette", PixelFormat::Palette8(), {{0}, {225}, {18}, {167}, {193}}},
  };
}

// Expects colour i at pixel x0 + i of row y; pixels beside the listed colours are left for the
// caller to check.
void ExpectRow(SentinelSurface& surface, int y, int x0, const Destination& d,
               const std::string& from) {
  // Serves as both the stride and the number of bytes compared, so each inner list of Expected
  // must hold at least this many.
  const int bytes = d.Format.BytesPerPixel();
  for (std::size_t i = 0; i < d.Expected.size(); ++i)
    for (int b = 0; b < bytes; ++b)
      EXPECT_EQ(surface.Row(y)[(x0 + i) * bytes + b], d.Expected[i][b])
          << from << " into " << d.Name << ", colour " << i << ", byte " << b;
}

TEST(BitBlt, ConvertsBitmapsIntoEveryDestinationFormat) {
  for (int bits : {24, 32}) {
    OwnedBitmap source = ColourRow(bits);
    MemoryDc sourceDc(source.Get());
    for (const Destination& d : Destinations()) {
      // Blitting five pixels to (1, 1) leaves one pixel free on either side and a whole row above.
      SentinelSurface surface(7, 2, d.Format);
      OwnedDc dc(CreateSurfaceDC(surface.View()));
      ASSERT_EQ(BitBlt(dc.Get(), 1, 1, 5, 1, sourceDc.Get(), 0, 0, SRCCOPY), 1) << d.Name;
      ExpectRow(surface, 1, 1, d, std::to_string(bits) + " bits");
      EXPECT_EQ(surface.FirstTouchedSentinel(), -1) << bits << " bits into " << d.Name;
      // FirstTouchedSentinel must give -1 even though pixels were drawn, so it does not speak for
      // the pixels themselves; the one beside the blit is checked here.
      EXPECT_EQ(surface.Row(1)[0], SentinelSurface::Sentinel) << "pixel left of the blit";
    }
  }
}

TEST(BitBlt, ConvertsPaletteBitmapsThroughTheirPalette) {
  std::vector<RGBQUAD> palette;
  // RGBQUAD stores blue first, so the channels go in reversed.
  for (const Colour& c : Colours) palette.push_back(RGBQUAD{c.B, c.G, c.R, 0});
  OwnedBitmap source(5, 1, 8, palette.data(), 5);
  // Indices are written straight into the storage, so the result depends on the blit's palette
  // lookup and not on how SetPixel picks an index.
  for (int i = 0; i < 5; ++i) source.View().Bits[i] = static_cast<BYTE>(i);
  MemoryDc sourceDc(source.Get());
  for (const Destination& d : Destinations()) {
    SentinelSurface surface(5, 1, d.Format);
    OwnedDc dc(CreateSurfaceDC(surface.View()));
    ASSERT_EQ(BitBlt(dc.Get(), 0, 0, 5, 1, sourceDc.Get(), 0, 0, SRCCOPY), 1) << d.Name;
    ExpectRow(surface, 0, 0, d, "palette bitmap");
    EXPECT_EQ(surface.FirstTouchedSentinel(), -1) << d.Name;
  }
}

// Between indexed bitmaps of other palettes every index is mapped to its colour's index, each
// pixel into its own bits of the destination row (odd and even positions, across byte edges).
TEST(BitBlt, MapsIndicesBetweenEveryIndexedDepth) {
  const RGBQUAD red{0, 0, 255, 0};
  const RGBQUAD blue{255, 0, 0, 0};
  const RGBQUAD forward[2] = {red, blue};
  // Same colours in opposite order: each index has to change, red from 0 to 1, and indices copied
  // as they are would swap the colours.
  const RGBQUAD backward[2] = {blue, red};
  // At one bit, eleven pixels spill into a second byte, and blitting to x 1 shifts them against
  // the source: source pixel 7 lies in byte 0, its target 8 in byte 1.
  constexpr int Width = 11;
  auto colourAt = [](int x) { return x % 3 == 0 ? RGB(0, 0, 255) : RGB(255, 0, 0); };
  for (int sourceBits : {1, 4, 8}) {
    for (int destBits : {1, 4, 8}) {
      OwnedBitmap source(Width, 1, sourceBits, forward, 2);
      OwnedBitmap dest(Width + 2, 1, destBits, backward, 2);
      MemoryDc sourceDc(source.Get());
      MemoryDc destDc(dest.Get());
      for (int x = 0; x < Width; ++x) SetPixel(sourceDc.Get(), x, 0, colourAt(x));
      // Fills the destination with blue first, so the pixels at 0 and Width + 1 show whether the
      // blit disturbed neighbours that share a byte with it.
      for (int x = 0; x < Width + 2; ++x) SetPixel(destDc.Get(), x, 0, RGB(0, 0, 255));
      ASSERT_EQ(BitBlt(destDc.Get(), 1, 0, Width, 1, sourceDc.Get(), 0, 0, SRCCOPY), 1);
      for (int x = 0; x < Width + 2; ++x) {
        const COLORREF expected = x == 0 || x == Width + 1 ? RGB(0, 0, 255) : colourAt(x - 1);
        EXPECT_EQ(GetPixel(destDc.Get(), x, 0), expected)
            << sourceBits << " to " << destBits << " bits, pixel " << x;
      }
    }
  }
}

// A 5-bit channel v widens to v << 3 | v >> 2, so 10 gives 80 + 2 = 82; a 6-bit one to v << 2 | v
// >> 4, so 13 gives 52 + 0 = 52.
TEST(BitBlt, SixteenBitSourcesRepeatTheirTopBits) {
  // 5-5-5 0x08CA: r 2, g 6, b 10 -> 16, 49, 82; a 5-6-5 surface 0x11AA: r 2, g 13, b 10 -> 16,
  // 52, 82.
  OwnedBitmap source(1, 1, 16);
  source.View().Bits[0] = 0xCA;
  source.View().Bits[1] = 0x08;
  MemoryDc sourceDc(source.Get());
  std::vector<BYTE> memory = {0xAA, 0x11, 0, 0};
  // The view points into memory, one 2-byte pixel in a row of pitch 4, so the vector has to
  // outlive the context.
  OwnedDc surfaceDc(CreateSurfaceDC(SurfaceView{memory.data(), 1, 1, 4, PixelFormat::Rgb565()}));
  struct Case {
    HDC From;
    std::vector<BYTE> Expected;
    const char* What;
  };
  // The expected rows differ in green alone, because 5-6-5 keeps one more green bit.
  const Case cases[] = {{sourceDc.Get(), {82, 49, 16, 0}, "5-5-5 bitmap"},
                        {surfaceDc.Get(), {82, 52, 16, 0}, "5-6-5 surface"}};
  for (const Case& c : cases) {
    SentinelSurface surface(1, 1, PixelFormat::Rgb32());
    OwnedDc dc(CreateSurfaceDC(surface.View()));
    ASSERT_EQ(BitBlt(dc.Get(), 0, 0, 1, 1, c.From, 0, 0, SRCCOPY), 1) << c.What;
    for (int b = 0; b < 4; ++b)
      EXPECT_EQ(surface.Row(0)[b], c.Expected[b]) << c.What << " byte " << b;
  }
}

TEST(BitBlt, SurfacesCopyIntoBitmaps) {
  // A 32-bit surface (blue, green, red, x) into a 24-bit bitmap: the fourth byte is dropped.
  std::vector<BYTE> memory = {50, 100, 200, 77, 1, 2, 3, 99};
  OwnedDc surfaceDc(CreateSurfaceDC(SurfaceView{memory.data(), 2, 1, 8, PixelFormat::Rgb32()}));
  OwnedBitmap target(2, 1, 24);
  MemoryDc dc(target.Get());
  ASSERT_EQ(BitBlt(dc.Get(), 0, 0, 2, 1, surfaceDc.Get(), 0, 0, SRCCOPY), 1);
  EXPECT_EQ(GetPixel(dc.Get(), 0, 0), RGB(200, 100, 50));
  // The bytes 1, 2, 3 are blue, green, red, hence RGB(3, 2, 1).
  EXPECT_EQ(GetPixel(dc.Get(), 1, 0), RGB(3, 2, 1));
}

// A 4x4 source whose pixel (x, y) has blue x + 10 y, blitted at every edge of a 6x5 destination.
TEST(BitBlt, ClipsAtEveryEdge) {
  OwnedBitmap source(4, 4, 24);
  {
    // The inner block ends this context before the bitmap is selected into sourceDc, as Win32 lets
    // a bitmap be in only one memory context at a time.
    MemoryDc dc(source.Get());
    // Blue is stored as x + 10 y + 1, from 1 at (0, 0) to 34 at (3, 3), so no source pixel looks
    // like an unset zero.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) SetPixel(dc.Get(), x, y, RGB(0, 0, x + 10 * y + 1));
  }
  MemoryDc sourceDc(source.Get());
  struct Case {
    int X, Y, W, H, SourceX, SourceY;
    RECT Drawn;  // in the destination
  };
  // Drawn is the requested rectangle cut to the destination and to the source's area moved into
  // it. From (-1, -2), source pixel (0, 0) falls on (1, 2), so drawing starts there. Right and
  // bottom are exclusive.
  const Case cases[] = {
      {-2, 0, 4, 4, 0, 0, {0, 0, 2, 4}},   // left edge
      {4, 1, 4, 4, 0, 0, {4, 1, 6, 5}},    // right and bottom edges
      {1, -3, 4, 4, 0, 0, {1, 0, 5, 1}},   // top edge
      {0, 0, 10, 10, 0, 0, {0, 0, 4, 4}},  // larger than the source
      {0, 0, 4, 4, 2, 3, {0, 0, 2, 1}},    // source rectangle leaves the source
      {0, 0, 4, 4, -1, -2, {1, 2, 4, 4}},  // source rectangle starts before the source
      {6, 0, 2, 2, 0, 0, {0, 0, 0, 0}},    // wholly outside
      {0, 0, 0, 3, 0, 0, {0, 0, 0, 0}},    // empty
  };
  for (const Case& c : cases) {
    SentinelSurface surface(6, 5, PixelFormat::Rgb32());
    // The same blit goes to a bare surface, whose bytes are checked, and to a window, whose
    // flushes are checked.
    MemoryWindowSurface window(6, 5, PixelFormat::Rgb32());
    const HWND handle = RegisterWindow(&window);
    const HDC windowDc = GetDC(handle);
    OwnedDc dc(CreateSurfaceDC(surface.View()));
    const std::string where = "blit at (" + std::to_string(c.X) + ", " + std::to_string(c.Y) +
                              ") from (" + std::to_string(c.SourceX) + ", " +
                              std::to_string(c.SourceY) + ")";
    // A blit clipped away to nothing still has to return 1, as in the last two cases.
    ASSERT_EQ(BitBlt(dc.Get(), c.X, c.Y, c.W, c.H, sourceDc.Get(), c.SourceX, c.SourceY, SRCCOPY),
              1)
        << where;
    ASSERT_EQ(BitBlt(windowDc, c.X, c.Y, c.W, c.H, sourceDc.Get(), c.SourceX, c.SourceY, SRCCOPY),
              1)
        << where;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside =
            x >= c.Drawn.left && x < c.Drawn.right && y >= c.Drawn.top && y < c.Drawn.bottom;
        // Maps the destination pixel back to its source: with X -2 and SourceX 0, x 0 shows source
        // column 2, so row 0 expects blue 3.
        const int sx = x - c.X + c.SourceX;
        const int sy = y - c.Y + c.SourceY;
        const BYTE expected =
            inside ? static_cast<BYTE>(sx + 10 * sy + 1) : SentinelSurface::Sentinel;
        EXPECT_EQ(surface.Row(y)[4 * x], expected) << where << ", pixel (" << x << ", " << y << ")";
      }
    EXPECT_EQ(surface.FirstTouchedSentinel(), -1) << where;
    const bool drawn = c.Drawn.right > c.Drawn.left;
    // A blit that draws must flush once, with the clipped rectangle; one that draws nothing must
    // not flush at all.
    ASSERT_EQ(window.Flushes().size(), drawn ? 1u : 0u) << where;
    if (drawn) {
      const RECT& flushed = window.Flushes()[0];
      EXPECT_EQ(flushed.left, c.Drawn.left) << where;
      EXPECT_EQ(flushed.top, c.Drawn.top) << where;
      EXPECT_EQ(flushed.right, c.Drawn.right) << where;
      EXPECT_EQ(flushed.bottom, c.Drawn.bottom) << where;
    }
    // The handle refers to a window local to this pass, so the context is released and the window
    // unregistered before it goes out of scope.
    ReleaseDC(handle, windowDc);
    UnregisterWindow(handle);
  }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
  OwnedBitmap bitmap(5, 5, 24);
  MemoryDc dc(bitmap.Get());
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) SetPixel(dc.Get(), x, y, RGB(x, y, 0));
  // The target is the source moved one pixel right and down. Copying forwards from the top left
  // would read pixels already overwritten and spread (0, 0) along the diagonal; the result must
  // look as if the source had been read first.
  ASSERT_EQ(BitBlt(dc.Get(), 1, 1, 4, 4, dc.Get(), 0, 0, SRCCOPY), 1);
  for (int y = 1; y < 5; ++y)
    for (int x = 1; x < 5; ++x)
      EXPECT_EQ(GetPixel(dc.Get(), x, y), RGB(x - 1, y - 1, 0)) << "(" << x << ", " << y << ")";
}

TEST(BitBlt, OnlyPlainCopiesAreDone) {
  OwnedBitmap a(2, 2, 24);
  OwnedBitmap b(2, 2, 24);
  MemoryDc from(a.Get());
  MemoryDc to(b.Get());
  // Bitmaps and rectangles are valid here, so the raster operation alone must make the call return
  // 0.
  EXPECT_EQ(BitBlt(to.Get(), 0, 0, 2, 2, from.Get(), 0, 0, 0x00EE0086), 0);  // SRCPAINT
  OwnedDc empty(CreateCompatibleDC(nullptr));
  EXPECT_EQ(BitBlt(to.Get(), 0, 0, 2, 2, empty.Get(), 0, 0, SRCCOPY), 0) << "no bitmap selected";
}

TEST(BitBlt, DrawOntoAWindowWritesItsSurface) {
  OwnedBitmap picture = ColourRow(24);
  MemoryDc pictureDc(picture.Get());
  MemoryWindowSurface window(8, 3, PixelFormat::Rgb565());
  const HWND handle = RegisterWindow(&window);
  const HDC dc = GetDC(handle);
  ASSERT_EQ(BitBlt(dc, 2, 2, 5, 1, pictureDc.Get(), 0, 0, SRCCOPY), 1);
  const SurfaceView view = window.Pixels();
  const BYTE* p = view.Bits + 2 * view.Pitch + 2 * 3;  // colour 1 at x 3
  EXPECT_EQ(p[0] | (p[1] << 8), 0xFFFF);
  // Colour 4 lands at x 2 + 4 = 6. Its blue, 128 >> 3 = 16, reads back as 16 << 3 | 16 >> 2 = 132.
  EXPECT_EQ(GetPixel(dc, 6, 2), RGB(255, 0, 132));  // 0xF810 read back
  ReleaseDC(handle, dc);
  UnregisterWindow(handle);
}

}  // namespace
