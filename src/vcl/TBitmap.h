#pragma once
// The component library's bitmap over a GDI bitmap handle.
#include <memory>

#include "TCanvas.h"
#include "TGraphic.h"
#include "WinTypes.h"

class TBitmap : public TObject {
 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const;
  int Height() const;
  // Bits per pixel of the picture; 0 while empty.
  int BitCount() const;
  bool Empty() const { return FBitmap == nullptr; }
  // The GDI handle; nullptr while the bitmap is empty. The bitmap is then selected into no context
  // that GetDIBits or SetDIBits would object to.
  HBITMAP Handle();
  // A memory device context with this bitmap selected.
  TCanvas& Canvas();
  // Takes over another bitmap's picture: size, pixel format, palette and pixels, as an independent
  // copy. Raises std::bad_alloc when there is no memory for the copy.
  void Assign(const TBitmap& source);
  // Takes over another graphic's picture (a loaded JPEG picture, say), which the graphic decodes
  // completely. Raises std::bad_alloc when there is no memory for the picture, and the graphic's
  // own errors.
  void Assign(TGraphic& source);
  // Takes ownership of a GDI bitmap (tests and tools build pictures this way).
  void AdoptHandle(HBITMAP bitmap);

 private:
  void Reset();
  HBITMAP FBitmap = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
  HDC FCanvasContext = nullptr;
};
