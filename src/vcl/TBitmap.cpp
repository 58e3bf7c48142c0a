#include "TBitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Gdi.h"

namespace {

struct BitmapDeleter {
  void operator()(HBITMAP__* bitmap) const { DeleteObject(bitmap); }
};
using BitmapHandle = std::unique_ptr<HBITMAP__, BitmapDeleter>;

BitmapView ViewOf(HBITMAP bitmap) {
  BitmapView view;
  if (bitmap != nullptr) GetBitmapView(bitmap, &view);
  return view;
}

BitmapHandle BitmapOfPicture(const PictureRecord& picture) {
  const std::vector<RGBQUAD>& palette = picture.Palette;
  BitmapHandle bitmap(CreateBitmapStorage(picture.Width, picture.Height, picture.BitCount,
                                          palette.empty() ? nullptr : palette.data(),
                                          static_cast<int>(palette.size())));
  // The storage fails only for want of memory: the decoder's limit is the bitmap store's.
  BitmapView view;
  if (!bitmap || !GetBitmapView(bitmap.get(), &view)) throw std::bad_alloc();
  const size_t rowBytes = std::min<size_t>(view.Pitch, picture.Pitch);
  for (int y = 0; y < picture.Height; ++y) {
    std::memcpy(view.Bits + static_cast<size_t>(y) * view.Pitch,
                picture.Pixels.data() + static_cast<size_t>(y) * picture.Pitch, rowBytes);
  }
  return bitmap;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  Reset();
}

int TBitmap::Width() const {
  return ViewOf(Bitmap).Width;
}
int TBitmap::Height() const {
  return ViewOf(Bitmap).Height;
}
int TBitmap::BitCount() const {
  return ViewOf(Bitmap).BitCount;
}

HBITMAP TBitmap::Handle() {
  return Bitmap;
}

TCanvas& TBitmap::Canvas() {
  if (!CanvasValue) {
    CanvasValue = std::make_unique<TCanvas>(
        [this] {
          CanvasContext = CreateCompatibleDC(nullptr);
          if (Bitmap != nullptr) SelectObject(CanvasContext, Bitmap);
          return CanvasContext;
        },
        [this](HDC dc) {
          DeleteDC(dc);
          CanvasContext = nullptr;
        });
  }
  return *CanvasValue;
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  if (source.Empty()) {
    Reset();
    return;
  }
  BitmapHandle copy(CopyBitmapStorage(source.Bitmap));
  if (!copy) throw std::bad_alloc();
  AdoptHandle(copy.release());
}

void TBitmap::Assign(TGraphic& source) {
  AdoptHandle(BitmapOfPicture(source.Picture()).release());
}

void TBitmap::AdoptHandle(HBITMAP bitmap) {
  Reset();
  Bitmap = bitmap;
}

void TBitmap::Reset() {
  // The canvas's context lets go of the bitmap before the bitmap is deleted.
  CanvasValue.reset();
  if (Bitmap != nullptr) DeleteObject(Bitmap);
  Bitmap = nullptr;
}
