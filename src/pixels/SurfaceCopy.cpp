/*
 * Copies a rectangle between two surfaces by describing each as a pixel plane and handing both to
 * TransferPixels, which checks the bounds and converts. The opaque variant runs that copy first,
 * then passes again over the written rows of a 32-bit destination to set each pixel's top byte.
 * That second pass has no bounds check of its own and relies on the copy having succeeded.
 */
#include "SurfaceCopy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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
  // Ten pixels take two steps here and leave i at 8, so the plain loop below finishes the last
  // two. Loads and stores are unaligned because the rectangle may start at any pixel.
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + 4 * i);
    _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), alpha));
  }
#endif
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
  // The pass below assumes four bytes a pixel with the top one free, so other formats stop here.
  if (dest.Format != PixelFormat::Rgb32()) return true;
  for (int y = 0; y < rows; ++y) {
    SetAlphaOpaque(dest.Bits + static_cast<std::ptrdiff_t>(destY + y) * dest.Pitch +
                       static_cast<std::ptrdiff_t>(destX) * 4,
                   columns);
  }
  return true;
}
