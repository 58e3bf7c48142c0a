/*
 * Acquires a device context on first use, keeps it for later calls and releases it on destruction
 * if one was acquired.
 */
#include "TCanvas.h"

#include "Gdi.h"

TCanvas::TCanvas(std::function<HDC()> acquire, std::function<void(HDC)> release)
    : Acquire(std::move(acquire)), ReleaseContext(std::move(release)) {}

TCanvas::~TCanvas() {
  if (Context != nullptr && ReleaseContext) ReleaseContext(Context);
}

HDC TCanvas::Handle() {
  // A null result is not remembered as a success: the next call asks again.
  if (Context == nullptr) Context = Acquire();
  return Context;
}
