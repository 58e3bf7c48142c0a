/*
 * Copies a rectangle between two surfaces by describing both as pixel planes for TransferPixels,
 * which refuses rectangles reaching outside either plane. The opaque variant then passes over the
 * copied destination pixels again to fill their top byte.
 */
#include "SurfaceCopy.h"

#include <cstdint>
#include <cstring>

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

// One pass over each row, while it is still in the cache: the compiler makes it a vector loop.
void SetAlphaOpaque(const SurfaceView& dest, int destX, int destY, int columns, int rows) {
  for (int y = 0; y < rows; ++y) {
    BYTE* row = dest.Bits + static_cast<std::ptrdiff_t>(destY + y) * dest.Pitch +
                static_cast<std::ptrdiff_t>(destX) * 4;
    for (int x = 0; x < columns; ++x) {
      std::uint32_t pixel;
      // Going through memcpy avoids assuming that the row is aligned for 32-bit access.
      std::memcpy(&pixel, row + 4 * x, 4);
      // Keeps the colour bits: 0x00123456 becomes 0xFF123456.
      pixel |= OpaqueAlpha;
      std::memcpy(row + 4 * x, &pixel, 4);
    }
  }
}

}  // namespace

bool CopySurfaceRectOpaque(const SurfaceView& source, int sourceX, int sourceY,
                           const SurfaceView& dest, int destX, int destY, int columns, int rows) {
  if (!CopySurfaceRect(source, sourceX, sourceY, dest, destX, destY, columns, rows)) return false;
  // Other destination formats get the plain copy. The pass checks no bounds itself, so it must
  // follow a successful copy, which has already refused negative or overhanging rectangles.
  if (dest.Format == PixelFormat::Rgb32()) SetAlphaOpaque(dest, destX, destY, columns, rows);
  return true;
}
