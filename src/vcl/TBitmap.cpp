#include "TBitmap.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "Gdi.h"
#include "PixelTransfer.h"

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
  // The bitmap was made with the picture's bit count and palette, so the rows are copied as they
  // are; a record whose rows its pixels can't hold is refused before anything is read.
  const PixelLayout layout = PlainLayout(view.BitCount, view.Palette, view.PaletteCount);
  PixelTransfer transfer;
  transfer.Source = PixelPlane{const_cast<BYTE*>(picture.Pixels.data()), picture.Width,
                               picture.Height, picture.Pitch, layout};
  transfer.Dest = PixelPlane{view.Bits, view.Width, view.Height, view.Pitch, layout};
  transfer.Columns = picture.Width;
  transfer.Rows = picture.Height;
  if (static_cast<std::size_t>(picture.Pitch) * static_cast<std::size_t>(picture.Height) >
          picture.Pixels.size() ||
      !TransferPixels(transfer)) {
    throw std::invalid_argument("picture record: its pixels do not fill its rows");
  }
  return bitmap;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  Reset();
}

int TBitmap::Width() const {
  return ViewOf(FBitmap).Width;
}
int TBitmap::Height() const {
  return ViewOf(FBitmap).Height;
}
int TBitmap::BitCount() const {
  return ViewOf(FBitmap).BitCount;
}

HBITMAP TBitmap::Handle() {
  return FBitmap;
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>(
        [this] {
          FCanvasContext = CreateCompatibleDC(nullptr);
          if (FBitmap != nullptr) SelectObject(FCanvasContext, FBitmap);
          return FCanvasContext;
        },
        [this](HDC dc) {
          DeleteDC(dc);
          FCanvasContext = nullptr;
        });
  }
  return *FCanvas;
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  if (source.Empty()) {
    Reset();
    return;
  }
  BitmapHandle copy(CopyBitmapStorage(source.FBitmap));
  if (!copy) throw std::bad_alloc();
  AdoptHandle(copy.release());
}

void TBitmap::Assign(TGraphic& source) {
  AdoptHandle(BitmapOfPicture(source.Picture()).release());
}

void TBitmap::AdoptHandle(HBITMAP bitmap) {
  Reset();
  FBitmap = bitmap;
}

void TBitmap::Reset() {
  // The canvas's context lets go of the bitmap before the bitmap is deleted.
  FCanvas.reset();
  if (FBitmap != nullptr) DeleteObject(FBitmap);
  FBitmap = nullptr;
}
