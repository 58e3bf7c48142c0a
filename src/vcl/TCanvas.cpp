/*
 * Borrows a device context lazily through one callback and returns it through another.
 */
#include "TCanvas.h"

#include "Gdi.h"

TCanvas::TCanvas(std::function<HDC()> acquire, std::function<void(HDC)> release)
    : FAcquire(std::move(acquire)), FReleaseContext(std::move(release)) {}

TCanvas::~TCanvas() {
  if (FContext != nullptr && FReleaseContext) FReleaseContext(FContext);
}

HDC TCanvas::Handle() {
  // If FAcquire returns null, the next call asks again.
  if (FContext == nullptr) FContext = FAcquire();
  return FContext;
}
