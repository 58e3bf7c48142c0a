#include "TCanvas.h"

#include "Gdi.h"
#include "TBitmap.h"

TCanvas::TCanvas(std::function<HDC()> acquire, std::function<void(HDC)> release)
    : Acquire(std::move(acquire)), ReleaseContext(std::move(release)) {}

TCanvas::~TCanvas() {
  if (Context != nullptr && ReleaseContext) ReleaseContext(Context);
}

HDC TCanvas::Handle() {
  if (Context == nullptr) Context = Acquire();
  return Context;
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  // A window context shows the copied rectangle itself.
  BitBlt(Handle(), x, y, bitmap.Width(), bitmap.Height(), bitmap.Canvas().Handle(), 0, 0, SRCCOPY);
}
