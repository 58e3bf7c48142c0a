/*
 * Copies rectangles between surfaces by turning each surface into a pixel plane and leaving
 * conversion and bounds checks to TransferPixels. The opaque copy runs that transfer first, then
 * sets the fourth byte of the pixels it wrote. The scaled copy sends one source row at a time
 * through the opaque copy into a temporary line, then repeats its pixels across and down in the
 * destination.
 */
#include "SurfaceCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "PixelLayout.h"
#include "PixelTransfer.h"

bool CopySurfaceRect(const SurfaceView& source, int sourceX, int sourceY, const SurfaceView& dest,
                     int destX, int destY, int columns, int rows) {
  const auto from = LayoutFromFormat(source.Format);
  const auto to = LayoutFromFormat(dest.Format);
  if (!from || !to) return false;
  PixelTransfer transfer;
  transfer.Source = PixelPlane{source.Bits, source.Width, source.Height, source.Pitch, *from};
  transfer.SourceX = sourceX;
  transfer.SourceY = sourceY;
  transfer.Dest = PixelPlane{dest.Bits, dest.Width, dest.Height, dest.Pitch, *to};
  transfer.DestX = destX;
  transfer.DestY = destY;
  transfer.Columns = columns;
  transfer.Rows = rows;
  // Bounds are checked there before the first write, so a refused rectangle leaves the destination
  // untouched.
  return TransferPixels(transfer);
}

namespace {

constexpr std::uint32_t OpaqueAlpha = 0xFF000000u;

// Over the rectangle just copied, which at the window's sizes is still in the cache; four pixels a
// step (a scalar loop took about 25 us for 320x300 pixels, a quarter of a "DDraw" frame's
// presentation).
void SetAlphaOpaque(BYTE* row, int count) {
  int i = 0;
#ifdef __SSE2__
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(OpaqueAlpha));
  for (; i + 4 <= count; i += 4) {
    // The load and store are the unaligned kind, since a rectangle may start at any pixel of a
    // row.
    auto* at = reinterpret_cast<__m128i*>(row + 4 * i);
    _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), alpha));
  }
#endif
  // Takes what the vector loop left: of 10 pixels, the last 2; without SSE2, the whole row.
  for (; i < count; ++i) {
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * i, 4);
    pixel |= OpaqueAlpha;
    std::memcpy(row + 4 * i, &pixel, 4);
  }
}

}  // namespace

bool CopySurfaceRectOpaque(const SurfaceView& source, int sourceX, int sourceY,
                           const SurfaceView& dest, int destX, int destY, int columns, int rows) {
  if (!CopySurfaceRect(source, sourceX, sourceY, dest, destX, destY, columns, rows)) return false;
  if (dest.Format != PixelFormat::Rgb32()) return true;
  // This has to follow the copy, which may bring the source's own fourth bytes along.
  for (int y = 0; y < rows; ++y) {
    SetAlphaOpaque(dest.Bits + static_cast<std::ptrdiff_t>(destY + y) * dest.Pitch +
                       static_cast<std::ptrdiff_t>(destX) * 4,
                   columns);
  }
  return true;
}

bool CopySurfaceRectOpaqueScaled(const SurfaceView& source, int sourceX, int sourceY,
                                 const SurfaceView& dest, int destX, int destY, int columns,
                                 int rows, int scale) {
  if (scale == 1)
    return CopySurfaceRectOpaque(source, sourceX, sourceY, dest, destX, destY, columns, rows);
  // destX and destY count unscaled pixels: at scale 2, destX 10 and 20 columns need a destination
  // at least 60 wide.
  if (scale < 1 || dest.Format != PixelFormat::Rgb32() || columns < 0 || rows < 0 || destX < 0 ||
      destY < 0 || static_cast<long long>(destX + columns) * scale > dest.Width ||
      static_cast<long long>(destY + rows) * scale > dest.Height || sourceX < 0 || sourceY < 0 ||
      sourceX + columns > source.Width || sourceY + rows > source.Height ||
      !LayoutFromFormat(source.Format))
    return false;
  // One source row, converted and made opaque once, then widened into the block's first row,
  // which the block's other rows copy.
  std::vector<std::uint32_t> line(static_cast<std::size_t>(std::max(columns, 1)));
  // The view borrows the line's memory, so the vector must not be resized while the view is in
  // use.
  const SurfaceView lineView{reinterpret_cast<BYTE*>(line.data()), columns, 1, 4 * columns,
                             PixelFormat::Rgb32()};
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * scale * 4;
  for (int y = 0; y < rows; ++y) {
    if (!CopySurfaceRectOpaque(source, sourceX, sourceY + y, lineView, 0, 0, columns, 1))
      return false;
    // At scale 2, destY 3 and y 1 give row 8 as the block's first; row 9 is copied from it below.
    BYTE* first = dest.Bits + static_cast<std::ptrdiff_t>((destY + y) * scale) * dest.Pitch +
                  static_cast<std::ptrdiff_t>(destX) * scale * 4;
    for (int x = 0; x < columns; ++x) {
      // At scale 3, source pixel 1 fills pixels 3, 4 and 5 of the block's row.
      for (int k = 0; k < scale; ++k) std::memcpy(first + 4 * (x * scale + k), &line[x], 4);
    }
    // Only rowBytes are copied, not a whole pitch, so pixels beside the rectangle keep their
    // values.
    for (int k = 1; k < scale; ++k) std::memcpy(first + k * dest.Pitch, first, rowBytes);
  }
  return true;
}
