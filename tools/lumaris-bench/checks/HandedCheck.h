#pragma once
// The second half of --verify: what the window system was handed at the picture's place (the
// buffer last put or committed, or Qt's store where Qt carries the picture) against the result
// the method left. Every pixel handed over must be opaque, and of the colour of the result's
// pixel it shows, as far as the display keeps a channel's bits: a see-through picture, or one the
// compositor mixes with the desktop, fails.
#include <cstdint>

#include "ResultCheck.h"

// Device pixels 0xAARRGGBB, row by row; a result pixel spans `Scale` of them each way. At a
// fractional scale a device pixel that straddles two result pixels may show either.
struct HandedView {
  const std::uint32_t* Argb = nullptr;
  int Width = 0;
  int Height = 0;
  double Scale = 1;
};

// `display` is the layout of the window's pixels: Bgrx32 at 24 and 32 bits, Rgb565 or Rgb555 on
// a packed display, which keeps only a channel's top bits.
ResultDifference CompareHanded(const ResultImage& result, const HandedView& handed,
                               ResultLayout display);
