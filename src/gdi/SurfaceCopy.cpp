#include "SurfaceCopy.h"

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
