#pragma once
// The program's icon: its two pictures in a rounded square, fading from picture 1 at the top left
// into picture 2 at the bottom right, as the program fades one into the other.
#include <cstdint>
#include <vector>

#include "Painting.h"

namespace picgen {

// Red, green, blue, alpha bytes of a Size x Size icon, top-down, tightly packed. The pictures are
// those that PaintSunset and PaintNight return, of equal size.
std::vector<std::uint8_t> PaintIcon(int size, const Canvas& picture1, const Canvas& picture2);

}  // namespace picgen
