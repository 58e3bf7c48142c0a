/*
 * Provides the colour arithmetic, the noise and the pixel store that the scenes are painted with.
 * Fractal sums octaves of Noise, which in turn blends Hash values from the four surrounding
 * lattice points, so equal coordinates and seeds give equal results. Colours are left unlimited
 * while painting; ToRgb clamps them when it makes bytes.
 */
#include "Painting.h"

#include <algorithm>
#include <cmath>

namespace picgen {

Colour Mix(Colour a, Colour b, float t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

Colour Scale(Colour c, float f) {
  return {c.R * f, c.G * f, c.B * f};
}

Colour Add(Colour a, Colour b) {
  return {a.R + b.R, a.G + b.G, a.B + b.B};
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ. With edge0 above edge1 the curve falls instead of rising: SmoothStep(1,
// 0, 0.25) is about 0.84.
float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

float Noise(float x, float y, std::uint32_t seed) {
  // Floor rather than a plain cast, so that -0.3 belongs to cell -1 and not to cell 0.
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = SmoothStep(0, 1, x - static_cast<float>(ix));
  const float fy = SmoothStep(0, 1, y - static_cast<float>(iy));
  const float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * fx;
  const float bottom =
      Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

float Fractal(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0;
  float weight = 0.5f;
  float total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * Noise(x, y, seed + static_cast<std::uint32_t>(i));
    total += weight;
    x *= 2.03f;
    y *= 2.03f;
    weight *= 0.5f;
  }
  // Dividing by the weights used keeps the range of Noise for any positive number of octaves.
  return sum / total;
}

Canvas::Canvas(int width, int height)
    : WidthValue(width), HeightValue(height), Pixels(static_cast<std::size_t>(width) * height) {}

std::vector<std::uint8_t> Canvas::ToRgb() const {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(Pixels.size() * 3);
  for (const Colour& c : Pixels) {
    for (const float channel : {c.R, c.G, c.B}) {
      rgb.push_back(static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)));
    }
  }
  return rgb;
}

}  // namespace picgen
