#pragma once
// The program's two pictures, both PictureWidth x PictureHeight, so that they crossfade.
#include "Painting.h"

namespace picgen {

inline constexpr int PictureWidth = 320;
inline constexpr int PictureHeight = 300;

// Picture 1: a warm sunset over layered hills and a lake that mirrors the sky.
Canvas PaintSunset();
// Picture 2: a cool moonlit night with stars, an aurora and snowy mountains over a dark forest.
Canvas PaintNight();

}  // namespace picgen
