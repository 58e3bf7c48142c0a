// Bitmap storage: creation, deep copies, deletion and direct access.
#include <algorithm>
#include <climits>
#include <new>

#include "Display.h"
#include "GdiObjects.h"

namespace {

// The colours a palette bitmap gets when its creator names none: black and white for one bit, the
// sixteen standard colours for four, the display's system palette for eight.
std::vector<RGBQUAD> DefaultPalette(int bitCount) {
  const auto& system = Display::Current().SystemPalette();
  if (bitCount == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  if (bitCount == 4) {
    std::vector<RGBQUAD> palette(system.begin(), system.begin() + 8);
    palette.insert(palette.end(), system.end() - 8, system.end());
    return palette;
  }
  return std::vector<RGBQUAD>(system.begin(), system.end());
}

}  // namespace

HBITMAP CreateBitmapStorage(int width, int height, int bitCount, const RGBQUAD* palette,
                            int paletteCount) {
  if (width < 0 || height < 0 || !SupportedBitCount(bitCount) || paletteCount < 0) return nullptr;
  const long long pitch = (static_cast<long long>(width) * bitCount + 31) / 32 * 4;
  // Pitches and sizes are int-sized everywhere the pixels are reached; bigger can't be had.
  if (pitch > INT_MAX || pitch * height > INT_MAX) return nullptr;
  try {
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->Width = width;
    bitmap->Height = height;
    bitmap->BitCount = bitCount;
    bitmap->Pitch = static_cast<int>(pitch);
    bitmap->Pixels.assign(static_cast<std::size_t>(pitch * height), 0);
    if (bitCount <= 8) {
      const int count = std::min(paletteCount, 1 << bitCount);
      if (palette && count > 0)
        bitmap->Palette.assign(palette, palette + count);
      else
        bitmap->Palette = DefaultPalette(bitCount);
    }
    bitmap->Describe();
    return BitmapTable().Add(std::move(bitmap));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

HBITMAP CopyBitmapStorage(HBITMAP source) {
  const Bitmap* original = BitmapTable().Find(source);
  if (!original) return nullptr;
  try {
    auto copy = std::make_unique<Bitmap>();
    copy->Width = original->Width;
    copy->Height = original->Height;
    copy->BitCount = original->BitCount;
    copy->Pitch = original->Pitch;
    copy->Pixels = original->Pixels;
    copy->Palette = original->Palette;
    copy->Describe();
    return BitmapTable().Add(std::move(copy));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

BOOL DeleteObject(HBITMAP bitmap) {
  const Bitmap* object = BitmapTable().Find(bitmap);
  // The platform refuses to delete a bitmap that is still selected into a device context.
  if (!object || object->SelectedInto) return 0;
  return BitmapTable().Remove(bitmap) ? 1 : 0;
}

bool GetBitmapView(HBITMAP bitmap, BitmapView* view) {
  Bitmap* object = BitmapTable().Find(bitmap);
  if (!object || !view) return false;
  *view = BitmapView{object->Pixels.data(),
                     object->Width,
                     object->Height,
                     object->Pitch,
                     object->BitCount,
                     object->Palette.data(),
                     static_cast<int>(object->Palette.size())};
  if (object->Palette.empty()) view->Palette = nullptr;
  return true;
}
