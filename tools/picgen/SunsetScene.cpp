// Picture 1: a sunset sky over three ranges of hills, mirrored with ripples in a lake.
#include <algorithm>
#include <cmath>

#include "Scenes.h"

namespace picgen {

namespace {

// The first row of the lake; sky and hills fill the rows above it.
constexpr int Horizon = 190;
constexpr float SunX = 212;
constexpr float SunY = 150;
constexpr float SunRadius = 20;

Colour SkyAt(float y) {
  struct Stop {
    float At;
    Colour Value;
  };
  // Must rise in At from 0 to 1, because the search takes the first stop that is not below t.
  static constexpr Stop Stops[] = {{0.00f, {0.13f, 0.09f, 0.30f}},
                                   {0.40f, {0.50f, 0.20f, 0.42f}},
                                   {0.72f, {0.93f, 0.45f, 0.30f}},
                                   {1.00f, {1.00f, 0.80f, 0.48f}}};
  const float t = Clamp01(y / Horizon);
  for (std::size_t i = 1; i < std::size(Stops); ++i) {
    if (t <= Stops[i].At) {
      // Position between the two stops: row 95 gives t = 0.5, which lies between 0.40 and 0.72, so
      // local is about 0.31.
      const float local = (t - Stops[i - 1].At) / (Stops[i].At - Stops[i - 1].At);
      return Mix(Stops[i - 1].Value, Stops[i].Value, SmoothStep(0, 1, local));
    }
  }
  return Stops[std::size(Stops) - 1].Value;
}

Colour SunlitSky(float x, float y) {
  Colour c = SkyAt(y);
  // Stretching the vertical distance flattens the sun and its glow a little: the disc reaches 20
  // pixels sideways but only about 17 up and down.
  const float d = std::hypot(x - SunX, (y - SunY) * 1.15f);
  c = Add(c, Scale(Colour{1.0f, 0.55f, 0.25f}, 0.55f * std::exp(-d / 45)));
  // Streaks of cloud, lit pink from below, thinning towards the top.
  const float cloud = Fractal(x / 70, y / 9, 5, 11);
  // Clouds fade in between rows 20 and 70 and out again between rows 130 and 175, which leaves the
  // sky just above the lake clear.
  const float density =
      SmoothStep(0.52f, 0.72f, cloud) * SmoothStep(20, 70, y) * (1 - SmoothStep(130, 175, y));
  const Colour lit = Mix(Colour{0.55f, 0.22f, 0.40f}, Colour{1.0f, 0.62f, 0.45f}, y / Horizon);
  c = Mix(c, lit, density * 0.8f);
  // Drawn after the clouds, so the disc stays in front of them; its rim softens over two pixels.
  if (d < SunRadius)
    c = Mix(c, Colour{1.0f, 0.96f, 0.80f}, SmoothStep(SunRadius, SunRadius - 2, d));
  return c;
}

struct Range {
  float Base;  // ridge line at rest, in rows
  float Height;
  float Span;  // horizontal scale of the noise
  std::uint32_t Seed;
  Colour Top;
  Colour Foot;
};

// Ordered from far to near, as PaintHills paints each range over the ones before it. The colours
// darken as the ranges come closer.
constexpr Range Ranges[] = {
    {Horizon - 28.0f, 44, 90, 3, {0.72f, 0.40f, 0.47f}, {0.80f, 0.52f, 0.48f}},
    {Horizon - 12.0f, 40, 70, 5, {0.45f, 0.20f, 0.33f}, {0.55f, 0.28f, 0.36f}},
    {Horizon + 2.0f, 34, 55, 7, {0.22f, 0.09f, 0.18f}, {0.28f, 0.12f, 0.20f}},
};

void PaintHills(Canvas& canvas) {
  for (const Range& range : Ranges) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // The noise lies between 0 and 1, so a ridge runs from a quarter of Height below Base to
      // three quarters above it. For the first range that is between rows 173 and 129.
      const float ridge =
          range.Base -
          range.Height * (Fractal(static_cast<float>(x) / range.Span, 0.5f, 4, range.Seed) - 0.25f);
      for (int y = std::max(0, static_cast<int>(ridge)); y < Horizon; ++y) {
        const float depth = Clamp01((static_cast<float>(y) - ridge) / 40);
        Colour c = Mix(range.Top, range.Foot, depth);
        // A rim of sunlight along the ridge, strongest towards the sun.
        const float rim = (1 - SmoothStep(0, 2.5f, static_cast<float>(y) - ridge)) *
                          std::exp(-std::abs(static_cast<float>(x) - SunX) / 120);
        c = Mix(c, Colour{1.0f, 0.70f, 0.45f}, 0.6f * rim);
        // Texture of trees and fields.
        c = Scale(c, 0.9f + 0.2f * Fractal(static_cast<float>(x) / 6, static_cast<float>(y) / 4, 3,
                                           range.Seed + 20));
        // Lets what is behind show through in the ridge's first row, which smooths the edge.
        canvas.At(x, y) = Mix(c, canvas.At(x, y), SmoothStep(1, 0, static_cast<float>(y) - ridge));
      }
    }
  }
}

// Reads the finished rows above the horizon as its mirror image, so sky and hills must be painted
// before it.
void PaintLake(Canvas& canvas) {
  const Colour water{0.10f, 0.07f, 0.22f};
  for (int y = Horizon; y < canvas.Height(); ++y) {
    const float depth =
        static_cast<float>(y - Horizon) / static_cast<float>(canvas.Height() - Horizon);
    for (int x = 0; x < canvas.Width(); ++x) {
      const float fx = static_cast<float>(x);
      const float wave = Noise(fx / 25, static_cast<float>(y) / (1.5f + 4 * depth), 31) - 0.5f;
      // Reflects about the shore line: without a wave, row 190 shows row 189 and row 200 shows row
      // 179. The clamp keeps the source above the horizon, so water already painted is not
      // mirrored again.
      const int mirrorY =
          std::clamp(2 * Horizon - y - 1 + static_cast<int>(wave * 4), 0, Horizon - 1);
      // The sideways ripple grows towards the viewer, from at most 1 pixel at the shore to about 8
      // at the bottom.
      const int mirrorX =
          std::clamp(x + static_cast<int>(wave * (3 + 14 * depth)), 0, canvas.Width() - 1);
      // The water's own colour takes a quarter at the shore and almost 0.7 at the bottom.
      Colour c = Mix(canvas.At(mirrorX, mirrorY), water, 0.25f + 0.45f * depth);
      // The sun's glitter path: broken bright dashes that widen towards the shore.
      const float path = std::exp(-std::pow((fx - SunX) / (10 + 45 * depth), 2.0f));
      const float glitter =
          SmoothStep(0.62f, 0.8f, Noise(fx / 5, static_cast<float>(y) * 0.9f, 41));
      c = Add(c, Scale(Colour{1.0f, 0.75f, 0.45f}, 0.7f * path * glitter));
      canvas.At(x, y) = c;
    }
  }
  // Darkens the first row of water to draw a shore line between hills and reflection.
  for (int x = 0; x < canvas.Width(); ++x) {
    canvas.At(x, Horizon) = Mix(canvas.At(x, Horizon), Colour{0.15f, 0.06f, 0.12f}, 0.6f);
  }
}

void PaintReeds(Canvas& canvas) {
  const Colour reed{0.07f, 0.03f, 0.06f};
  for (int i = 0; i < 40; ++i) {
    // Two clumps of 20 leave the middle open: roots lie between 0 and 70 or between 250 and 320.
    const float root = (i < 20 ? 0 : 250) + 70 * Hash(i, 1, 51);
    const float height = 25 + 45 * Hash(i, 2, 51);
    const float lean = (Hash(i, 3, 51) - 0.5f) * 18;
    for (int y = canvas.Height() - static_cast<int>(height); y < canvas.Height(); ++y) {
      const float t = static_cast<float>(canvas.Height() - y) / height;  // 0 at the root
      // The square of t keeps the stalk upright near the root and bends it mainly at the tip, by
      // at most 9 pixels.
      const float cx = root + lean * t * t;
      const float halfWidth = 1.3f * (1 - t) + 0.3f;
      for (int x = static_cast<int>(cx - 2); x <= static_cast<int>(cx + 2); ++x) {
        if (x < 0 || x >= canvas.Width()) continue;
        const float cover = Clamp01(halfWidth + 0.5f - std::abs(static_cast<float>(x) - cx));
        canvas.At(x, y) = Mix(canvas.At(x, y), reed, cover);
      }
    }
  }
}

}  // namespace

// The order matters: the lake mirrors the sky and hills, and the reeds come last so that they
// stand in front of the water and have no reflection.
Canvas PaintSunset() {
  Canvas canvas(PictureWidth, PictureHeight);
  for (int y = 0; y < Horizon; ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      canvas.At(x, y) = SunlitSky(static_cast<float>(x), static_cast<float>(y));
    }
  }
  PaintHills(canvas);
  PaintLake(canvas);
  PaintReeds(canvas);
  return canvas;
}

}  // namespace picgen
