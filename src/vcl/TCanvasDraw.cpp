// A canvas copies a bitmap through the bitmap's own context. This one member of the canvas knows
// bitmaps, and stands in a file of its own, so that the canvas, which every bitmap has, does not.
#include "Gdi.h"
#include "TBitmap.h"
#include "TCanvas.h"

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  // A window context shows the copied rectangle itself.
  BitBlt(Handle(), x, y, bitmap.Width(), bitmap.Height(), bitmap.Canvas().Handle(), 0, 0, SRCCOPY);
}
