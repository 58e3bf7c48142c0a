/*
 * Fills a 24-bit bitmap with colours computed from pixel positions, so a test can ask
 * PatternColour what to expect.
 */
#include "TestPictures.h"

COLORREF PatternColour(int x, int y) {
  // The casts keep the low eight bits: y = 13 gives green 262, stored as 6.
  return RGB(static_cast<BYTE>(x + y + 3), static_cast<BYTE>(y * 20 + 2),
             static_cast<BYTE>(x * 10 + 1));
}

std::unique_ptr<TBitmap> MakePatternBitmap(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->AdoptHandle(CreateBitmapStorage(width, height, 24));
  BitmapView view;
  GetBitmapView(bitmap->Handle(), &view);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = view.Bits + y * view.Pitch + x * 3;
      const COLORREF colour = PatternColour(x, y);
      pixel[0] = GetBValue(colour);
      pixel[1] = GetGValue(colour);
      pixel[2] = GetRValue(colour);
    }
  }
  return bitmap;
}
