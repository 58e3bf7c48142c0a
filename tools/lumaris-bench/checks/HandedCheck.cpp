/*
 * Compares the pixels handed to the window system with the result a method left, allowing for the
 * display's scale and channel depth. CompareHanded first checks the size, then maps each device
 * pixel back to the result pixels it overlaps and accepts it if it is opaque and matches one of
 * them. Colours from every layout are widened to eight bits a channel and masked to the bits the
 * display keeps before they are compared.
 */
#include "HandedCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Rgb = std::array<int, 3>;

Rgb ColourOf(const ResultImage& result, int x, int y) {
  const std::uint8_t* pixel = result.Pixel(x, y);
  if (result.Layout == ResultLayout::Bgr24 || result.Layout == ResultLayout::Bgrx32)
    return {pixel[2], pixel[1], pixel[0]};
  // Words are stored low byte first: bytes 00 F8 give 0xF800, which in 5-6-5 is red 31, widened to
  // 248. The low bits stay zero, and the masks ignore them on a display of the same layout.
  const int word = pixel[0] | (pixel[1] << 8);
  if (result.Layout == ResultLayout::Rgb565)
    return {(word >> 11) << 3, ((word >> 5) & 0x3F) << 2, (word & 0x1F) << 3};
  return {((word >> 10) & 0x1F) << 3, ((word >> 5) & 0x1F) << 3, (word & 0x1F) << 3};
}

Rgb ChannelMasks(ResultLayout display) {
  if (display == ResultLayout::Rgb565) return {0xF8, 0xFC, 0xF8};
  if (display == ResultLayout::Rgb555) return {0xF8, 0xF8, 0xF8};
  return {0xFF, 0xFF, 0xFF};
}

// With the 5-6-5 masks, a handed red of 0xFF matches 0xF8, as both keep 0xF8. Alpha is never
// masked: anything below 0xFF fails.
bool Matches(std::uint32_t argb, const Rgb& colour, const Rgb& masks) {
  if ((argb >> 24) != 0xFF) return false;
  const Rgb handed = {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                      static_cast<int>(argb & 0xFF)};
  for (int c = 0; c < 3; ++c) {
    if ((handed[c] & masks[c]) != (colour[c] & masks[c])) return false;
  }
  return true;
}

// The result pixels whose spans device pixel `device` overlaps: one at a whole scale; at a
// fractional one, where a device pixel straddles two, either may be shown.
struct Span {
  int First = 0;
  int Last = 0;
};
// At scale 1.5, device pixel 1 covers 0.67 to 1.33 and gives result pixels 0 to 1; at scale 2,
// device pixel 3 gives only pixel 1. The 1e-9 keeps a rounding error at a whole boundary from
// drawing in a neighbour. `size` must be at least 1 for the clamps.
Span ResultPixelsOf(int device, double scale, int size) {
  const int first = static_cast<int>(std::floor(device / scale + 1e-9));
  const int last = static_cast<int>(std::ceil((device + 1) / scale - 1e-9)) - 1;
  return {std::clamp(first, 0, size - 1), std::clamp(std::max(first, last), 0, size - 1)};
}

bool ShowsOneOf(const ResultImage& result, std::uint32_t argb, const Span& columns,
                const Span& rows, const Rgb& masks) {
  for (int y = rows.First; y <= rows.Last; ++y) {
    for (int x = columns.First; x <= columns.Last; ++x) {
      if (Matches(argb, ColourOf(result, x, y), masks)) return true;
    }
  }
  return false;
}

std::string Describe(int x, int y, std::uint32_t argb, const Rgb& colour) {
  char text[96];
  std::snprintf(text, sizeof text,
                "handed to the window system at (%d, %d): %08X, not FF%02X%02X%02X", x, y, argb,
                colour[0], colour[1], colour[2]);
  return text;
}

}  // namespace

ResultDifference CompareHanded(const ResultImage& result, const HandedView& handed,
                               ResultLayout display) {
  ResultDifference difference;
  // A width of 101 at scale 1.5 rounds from 151.5 to 152, so the last device pixel reaches past
  // the result and relies on the clamp in ResultPixelsOf.
  const long long expectedWidth = std::llround(result.Width * handed.Scale);
  const long long expectedHeight = std::llround(result.Height * handed.Scale);
  // With another size no pixel can be paired, so the whole expected area counts as differing.
  // Returning here also keeps a null buffer from being read.
  if (handed.Argb == nullptr || handed.Width != expectedWidth || handed.Height != expectedHeight) {
    difference.Pixels = expectedWidth * expectedHeight;
    difference.First = "handed to the window system: " + std::to_string(handed.Width) + "x" +
                       std::to_string(handed.Height) + " pixels, not " +
                       std::to_string(expectedWidth) + "x" + std::to_string(expectedHeight);
    return difference;
  }
  const Rgb masks = ChannelMasks(display);
  for (int y = 0; y < handed.Height; ++y) {
    const Span rows = ResultPixelsOf(y, handed.Scale, result.Height);
    for (int x = 0; x < handed.Width; ++x) {
      const std::uint32_t argb = handed.Argb[static_cast<std::size_t>(y) * handed.Width + x];
      const Span columns = ResultPixelsOf(x, handed.Scale, result.Width);
      if (ShowsOneOf(result, argb, columns, rows, masks)) continue;
      // Counting goes on after the first mismatch, but only that one is described, against the
      // first result pixel of its span even where several were tried.
      if (difference.Pixels++ == 0)
        difference.First = Describe(x, y, argb, ColourOf(result, columns.First, rows.First));
    }
  }
  return difference;
}
