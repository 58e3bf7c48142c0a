#pragma once
// A canvas draws through a device context: a bitmap's memory context, or a form's window context.
#include <functional>

#include "WinTypes.h"

class TBitmap;

class TCanvas {
 public:
  // The context comes from `acquire` when first asked for and stays until the canvas dies.
  TCanvas(std::function<HDC()> acquire, std::function<void(HDC)> release);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle();
  // Copies the bitmap unscaled with its top-left corner at (x, y); on a form the rectangle is
  // visible when this returns. A bitmap without a picture draws nothing.
  void Draw(int x, int y, TBitmap& bitmap);

 private:
  std::function<HDC()> FAcquire;
  std::function<void(HDC)> FReleaseContext;
  HDC FContext = nullptr;
};
