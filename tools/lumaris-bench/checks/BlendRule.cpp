/*
 * Computes expected blend results in plain integer arithmetic for packed 16-bit pixels.
 * ExactPacked splits two words into fields, blends each one and joins them again, using the halved
 * step only for the six-bit green of 5-6-5.
 */
#include "BlendRule.h"

namespace {

// Green in 5-6-5 is halved before it is scaled and doubled after, truncating toward zero each
// time, as the kernel's green divisor of 64 (not 32) makes it.
int HalvedStepField(int f1, int f2, int level) {
  // From 10 to 21 at level 64, half the distance is 5, scaled to 2, giving 14. At level 128 the
  // result is 20, so an odd distance never quite reaches its target.
  const int halved = (f2 - f1) / 2;
  return f1 + 2 * (level * halved / 128);
}

}  // namespace

int BytesPerPixel(ResultLayout layout) {
  switch (layout) {
    case ResultLayout::Bgr24:
      return 3;
    case ResultLayout::Bgrx32:
      return 4;
    default:
      return 2;
  }
}

const char* LayoutName(ResultLayout layout) {
  switch (layout) {
    case ResultLayout::Bgr24:
      return "24-bit";
    case ResultLayout::Bgrx32:
      return "32-bit";
    case ResultLayout::Rgb565:
      return "5-6-5";
    default:
      return "5-5-5";
  }
}

// Red 200, green 100, blue 50 become fields 25, 25, 6 in 5-6-5 and 25, 12, 6 in 5-5-5.
std::uint16_t PackColour(ResultLayout layout, int red, int green, int blue) {
  if (layout == ResultLayout::Rgb565)
    return static_cast<std::uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
  return static_cast<std::uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3);
}

std::uint16_t ExactPacked(ResultLayout layout, std::uint16_t p1, std::uint16_t p2, int level) {
  const bool wide = layout == ResultLayout::Rgb565;
  const int redShift = wide ? 11 : 10;
  const int greenMask = wide ? 63 : 31;
  const int red = ExactChannel((p1 >> redShift) & 31, (p2 >> redShift) & 31, level);
  const int g1 = (p1 >> 5) & greenMask, g2 = (p2 >> 5) & greenMask;
  const int green = wide ? HalvedStepField(g1, g2, level) : ExactChannel(g1, g2, level);
  const int blue = ExactChannel(p1 & 31, p2 & 31, level);
  // For levels 0 to 128 each blended field stays between its two inputs, so none can spill into
  // its neighbour.
  return static_cast<std::uint16_t>(red << redShift | green << 5 | blue);
}
