#include "Icon.h"

#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

// The mean colour of the source square [x0, x1) x [y0, y1): a box filter, so the small icons show
// the scenes' colours rather than aliased detail.
Colour AreaMean(const Canvas& picture, float x0, float y0, float x1, float y1) {
  Colour sum;
  int count = 0;
  for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y) {
    for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) {
      sum = Add(sum, picture.At(x, y));
      ++count;
    }
  }
  return Scale(sum, 1.0f / static_cast<float>(std::max(count, 1)));
}

// Coverage of a pixel centre by a square with rounded corners, with a one-pixel soft edge.
float RoundedSquareCoverage(float x, float y, float size) {
  const float radius = size * 0.18f;
  const float half = size / 2;
  const float dx = std::max(std::abs(x - half) - (half - radius), 0.0f);
  const float dy = std::max(std::abs(y - half) - (half - radius), 0.0f);
  const float outside = std::sqrt(dx * dx + dy * dy) - radius;
  return Clamp01(0.5f - outside);
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255));
}

}  // namespace

std::vector<std::uint8_t> PaintIcon(int size, const Canvas& picture1, const Canvas& picture2) {
  // The largest centred square of the pictures, scaled down to the icon.
  const int side = std::min(picture1.Width(), picture1.Height());
  const float left = static_cast<float>(picture1.Width() - side) / 2;
  const float top = static_cast<float>(picture1.Height() - side) / 2;
  const float step = static_cast<float>(side) / static_cast<float>(size);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float sx = left + x * step;
      const float sy = top + y * step;
      const Colour a = AreaMean(picture1, sx, sy, sx + step, sy + step);
      const Colour b = AreaMean(picture2, sx, sy, sx + step, sy + step);
      const float along = (static_cast<float>(x + y) + 1) / static_cast<float>(2 * size);
      const Colour c = Mix(a, b, SmoothStep(0.25f, 0.75f, along));
      const float alpha = RoundedSquareCoverage(x + 0.5f, y + 0.5f, static_cast<float>(size));
      for (const float channel : {c.R, c.G, c.B, alpha}) rgba.push_back(Byte(channel));
    }
  }
  return rgba;
}

}  // namespace picgen
