#pragma once
// The fixed palette of an 8-bit display: the platform's twenty static colours at both ends, a
// 6x6x6 colour cube and a ramp of greys between them.
#include <array>

#include "GdiRecords.h"

std::array<RGBQUAD, 256> MakeSystemPalette();
