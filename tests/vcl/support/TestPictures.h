#pragma once
// Small pictures made in memory for the tests.
#include <memory>

#include "Gdi.h"
#include "TBitmap.h"

// A 24-bit bitmap whose pixel (x, y) holds blue x*10+1, green y*20+2, red x+y+3.
std::unique_ptr<TBitmap> MakePatternBitmap(int width, int height);
COLORREF PatternColour(int x, int y);
