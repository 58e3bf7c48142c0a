// The "Pixel" frame: both pictures read and the blend bitmap written one pixel at a time, with the
// partial result drawn every ten rows (the rows finished since the last draw, see PixelProgress).
#include <cstdint>
#include <string>

#include "BlendTable.h"
#include "Gdi.h"
#include "LumarisU.h"
#include "PixelProgress.h"
#include "TimeGetTime.h"

namespace {

// Picture 1's channel first, as the rule wants. A position outside picture 2 reads CLR_INVALID,
// whose channels are all 255, so such pixels blend towards white.
COLORREF BlendColours(COLORREF c1, COLORREF c2) {
  const std::int32_t blue = BlendChannel(GetBValue(c1), GetBValue(c2));
  const std::int32_t green = BlendChannel(GetGValue(c1), GetGValue(c2));
  const std::int32_t red = BlendChannel(GetRValue(c1), GetRValue(c2));
  return static_cast<COLORREF>(red + green * 256 + blue * 65536);
}

}  // namespace

void TForm1::RenderPixel() {
  const DWORD start = timeGetTime();
  BuildBlendTable(FadeLevel);
  // The canvases' contexts are taken once for the frame. PicBlend holds storage of its own from
  // the start (its copy of picture 1 is independent), so these writes never reach picture 1.
  HDC dc1 = Pic1->Canvas().Handle();
  HDC dc2 = Pic2->Canvas().Handle();
  HDC blendDC = PicBlend->Canvas().Handle();
  const int width = Pic1->Width();
  const int height = Pic1->Height();
  HDC windowDC = Canvas().Handle();
  PixelProgress progress(PicBlend->Height());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c1 = GetPixel(dc1, x, y);
      const COLORREF c2 = GetPixel(dc2, x, y);
      SetPixel(blendDC, x, y, BlendColours(c1, c2));
    }
    // Straight to the window, so the progress shows although no message is processed.
    const PixelRows rows = progress.After(y);
    if (rows.Count > 0)
      BitBlt(windowDC, 0, PictureTop + rows.First, PicBlend->Width(), rows.Count, blendDC, 0,
             rows.First, SRCCOPY);
  }
  lFrameTime->SetCaption(std::to_string(static_cast<DWORD>(timeGetTime() - start)));
  Repaint();
}
