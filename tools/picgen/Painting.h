#pragma once
// A small floating-point canvas and the shaping functions both scenes paint with. Everything is
// deterministic: the noise is a hash of integer coordinates, never a random generator.
#include <cstdint>
#include <vector>

namespace picgen {

struct Colour {
  float R = 0;
  float G = 0;
  float B = 0;
};

Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float f);
Colour Add(Colour a, Colour b);
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);
// Value noise in [0, 1] with smooth interpolation between lattice points, and a sum of octaves.
float Noise(float x, float y, std::uint32_t seed);
float Fractal(float x, float y, int octaves, std::uint32_t seed);
// A hash of a lattice point in [0, 1).
float Hash(int x, int y, std::uint32_t seed);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return WidthValue; }
  int Height() const { return HeightValue; }
  Colour& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * WidthValue + x]; }
  const Colour& At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * WidthValue + x];
  }
  // Red, green, blue bytes, top-down, tightly packed, as the encoder takes them.
  std::vector<std::uint8_t> ToRgb() const;

 private:
  int WidthValue;
  int HeightValue;
  std::vector<Colour> Pixels;
};

}  // namespace picgen
