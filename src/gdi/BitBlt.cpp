// The work of BitBlt: SRCCOPY between any two device contexts.
#include <algorithm>

#include "GdiObjects.h"
#include "PixelCalls.h"
#include "PixelTransfer.h"

namespace {

// The part of a copy that survives clipping, with right and bottom exclusive. Adding the shift to
// a destination position gives its source position.
struct ClippedBlit {
  long long Left, Top, Right, Bottom;  // in the destination
  long long ShiftX, ShiftY;            // source position minus destination position
  bool Empty() const { return Left >= Right || Top >= Bottom; }
};

// Clips the rectangle to the destination's bounds and to the source's, moving both sides together.
ClippedBlit Clip(const PixelPlane& dest, int x, int y, int width, int height,
                 const PixelPlane& source, int sourceX, int sourceY) {
  // Widened to 64 bits first, since x + width could overflow an int.
  ClippedBlit c{x,
                y,
                static_cast<long long>(x) + width,
                static_cast<long long>(y) + height,
                static_cast<long long>(sourceX) - x,
                static_cast<long long>(sourceY) - y};
  // Source column 0 lies at destination column -ShiftX. With x 10 and sourceX -5 the shift is -15,
  // so Left becomes 15 and reading starts at source column 0.
  c.Left = std::max({c.Left, 0LL, -c.ShiftX});
  c.Top = std::max({c.Top, 0LL, -c.ShiftY});
  // The source's right edge in destination terms: a source 100 wide copied from column 0 to x 10
  // ends at 110.
  c.Right = std::min({c.Right, static_cast<long long>(dest.Width), source.Width - c.ShiftX});
  c.Bottom = std::min({c.Bottom, static_cast<long long>(dest.Height), source.Height - c.ShiftY});
  return c;
}

bool Resolve(HDC dc, DcTarget* target) {
  DeviceContext* context = DcTable().Find(dc);
  return context && ResolveTarget(*context, target, false);
}

}  // namespace

BOOL CopyBits(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
              DWORD rop) {
  if (rop != SRCCOPY) return 0;
  DcTarget to;
  DcTarget from;
  if (!Resolve(dest, &to) || !Resolve(source, &from)) return 0;
  // Tested after both contexts resolve, so a bad handle fails even for an empty rectangle.
  // Negative sizes copy nothing; they don't mirror.
  if (width <= 0 || height <= 0) return 1;
  const ClippedBlit clip = Clip(to.Plane, x, y, width, height, from.Plane, sourceX, sourceY);
  if (clip.Empty()) return 1;

  PixelTransfer transfer;
  transfer.Source = from.Plane;
  // Clipping keeps these values within both planes, so the casts back to int lose nothing.
  transfer.SourceX = static_cast<int>(clip.Left + clip.ShiftX);
  transfer.SourceY = static_cast<int>(clip.Top + clip.ShiftY);
  transfer.Dest = to.Plane;
  transfer.DestX = static_cast<int>(clip.Left);
  transfer.DestY = static_cast<int>(clip.Top);
  transfer.Columns = static_cast<int>(clip.Right - clip.Left);
  transfer.Rows = static_cast<int>(clip.Bottom - clip.Top);
  if (!TransferPixels(transfer)) return 0;
  // Reached only after a successful transfer; just the clipped part is shown.
  if (to.FlushTo) {
    to.FlushTo->Flush(RECT{static_cast<LONG>(clip.Left), static_cast<LONG>(clip.Top),
                           static_cast<LONG>(clip.Right), static_cast<LONG>(clip.Bottom)});
  }
  return 1;
}
