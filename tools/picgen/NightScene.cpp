// Picture 2: a moonlit night, stars and an aurora over snowy mountains and a dark pine forest.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Scenes.h"

namespace picgen {

namespace {

// In pixels; NightSky draws the disc here and PaintStars keeps stars away from it.
constexpr float MoonX = 72;
constexpr float MoonY = 62;
constexpr float MoonRadius = 17;

// Builds one sky pixel from layers of light. The sums may pass 1, since channels are clamped only
// when the canvas is turned into bytes.
Colour NightSky(float x, float y) {
  const float t = Clamp01(y / 220);
  // Squaring t keeps the upper sky dark for longer: at row 110 t is 0.5, but the mix has moved
  // only a quarter of the way.
  Colour c = Mix(Colour{0.01f, 0.02f, 0.08f}, Colour{0.08f, 0.17f, 0.34f}, t * t);
  // A faint band of the galaxy across the sky.
  const float band = std::exp(-std::pow((y - 0.35f * x - 20) / 38, 2.0f));
  c = Add(c, Scale(Colour{0.10f, 0.10f, 0.16f}, band * Fractal(x / 30, y / 30, 5, 61)));
  // Aurora curtains: a wavy band with vertical rays, green below, violet above.
  const float centre = 95 + 22 * std::sin(x / 47) + 14 * (Noise(x / 60, 0, 63) - 0.5f);
  // Distance from the curtain's centre in units of 26 rows, negative above it. At 26 rows either
  // way the glow has dropped to about 0.37 of its peak.
  const float across = (y - centre) / 26;
  const float rays = 0.45f + 0.55f * Noise(x / 3.5f, y / 90, 65);
  // The last factor dims the curtain towards the left edge: about 0.42 at x = 0, and full strength
  // from x = 50.
  const float glow = std::exp(-across * across) * rays * SmoothStep(0, 90, x + 40);
  // The edges run downwards, so the mix is pure green up to about 5 rows above the centre and pure
  // violet from about 42 rows above it.
  const Colour aurora = Mix(Colour{0.15f, 0.85f, 0.55f}, Colour{0.50f, 0.25f, 0.75f},
                            SmoothStep(-0.2f, -1.6f, across));
  c = Add(c, Scale(aurora, 0.55f * glow));
  // Moon with its halo and a few dark seas.
  const float d = std::hypot(x - MoonX, y - MoonY);
  c = Add(c, Scale(Colour{0.55f, 0.62f, 0.80f}, 0.45f * std::exp(-d / 28)));
  if (d < MoonRadius + 1) {
    const float seas = SmoothStep(0.5f, 0.7f, Fractal(x / 7, y / 7, 3, 67));
    const Colour surface = Mix(Colour{0.98f, 0.97f, 0.90f}, Colour{0.75f, 0.76f, 0.78f}, seas);
    // Softens the rim over two pixels: all surface at a distance of 16, half at 17, all sky at 18.
    c = Mix(c, surface, SmoothStep(MoonRadius + 1, MoonRadius - 1, d));
  }
  return c;
}

void PaintStars(Canvas& canvas, int skyBottom) {
  for (int y = 0; y < skyBottom; ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const float h = Hash(x, y, 71);
      // Keeps the pixels whose hash falls in the top 0.65 % of the range, roughly 480 of the 320 x
      // 230 that are tried. What lies above the threshold is then stretched to 0..1 as the
      // brightness.
      if (h < 0.9935f) continue;
      const float d = std::hypot(static_cast<float>(x) - MoonX, static_cast<float>(y) - MoonY);
      if (d < MoonRadius + 6) continue;
      const float bright = (h - 0.9935f) / 0.0065f;
      const Colour tint = Mix(Colour{0.8f, 0.85f, 1.0f}, Colour{1.0f, 0.9f, 0.75f}, Hash(x, y, 73));
      canvas.At(x, y) = Add(canvas.At(x, y), Scale(tint, 0.35f + 0.65f * bright));
      // The brightest stars also light their four neighbours. The tests keep the left, right and
      // upper ones on the canvas; the lower one relies on skyBottom being less than the canvas
      // height.
      if (bright > 0.8f && x > 0 && y > 0 && x + 1 < canvas.Width()) {
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          canvas.At(x + dx, y + dy) = Add(canvas.At(x + dx, y + dy), Scale(tint, 0.3f));
        }
      }
    }
  }
}

struct Mountain {
  float Centre;
  float Height;
  float Steepness;
};

// The range's peaks, spread evenly with some jitter; each is a cone, and the highest cone at a
// column makes the ridge there.
std::vector<Mountain> PeaksOf(int count, float height, std::uint32_t seed) {
  std::vector<Mountain> peaks;
  for (int i = 0; i < count; ++i) {
    // Divides the width, plus 20 pixels beyond each side, into equal slots and puts a peak between
    // 0.2 and 0.8 of its slot. With 4 peaks a slot is 90 wide, so the first centre lies between -2
    // and 52, and the peaks stay in order from left to right.
    const float centre = (static_cast<float>(i) + 0.2f + 0.6f * Hash(i, 0, seed)) *
                             static_cast<float>(PictureWidth + 40) / static_cast<float>(count) -
                         20;
    peaks.push_back(
        {centre, height * (0.55f + 0.45f * Hash(i, 1, seed)), 0.7f + 0.6f * Hash(i, 2, seed)});
  }
  return peaks;
}

// Paints from the ridge down to the bottom of the canvas, over whatever is there, so farther
// ranges must be painted first. The count must be at least 1, because the search for the highest
// cone starts from the first peak.
void PaintMountains(Canvas& canvas, float base, float height, int count, std::uint32_t seed,
                    float haze) {
  const Colour rock{0.13f, 0.16f, 0.25f};
  const Colour snowLit{0.82f, 0.87f, 0.98f};
  const Colour snowShade{0.36f, 0.44f, 0.64f};
  const Colour hazeColour{0.10f, 0.17f, 0.33f};
  const std::vector<Mountain> peaks = PeaksOf(count, height, seed);
  for (int x = 0; x < canvas.Width(); ++x) {
    const float fx = static_cast<float>(x);
    const Mountain* top = &peaks.front();
    float best = -1e9f;
    for (const Mountain& peak : peaks) {
      // The cone's height at this column, in rows: a peak of 95 with steepness 1 still rises 65 at
      // 30 columns from its centre. The value can be negative far out, hence the very low start of
      // best.
      const float rise = peak.Height - std::abs(fx - peak.Centre) * peak.Steepness;
      if (rise > best) best = rise, top = &peak;
    }
    // Rows count downwards, so height is subtracted from base. The noise moves the ridge by up to
    // 3 rows either way.
    const float ridge = base - best + 6 * (Fractal(fx / 14, 0.7f, 3, seed + 1) - 0.5f);
    // Taken from the peak itself, not from this column's ridge, so the snow line stays at about
    // the same altitude across the slopes and the lower flanks are bare.
    const float summit = base - top->Height;
    for (int y = std::max(0, static_cast<int>(ridge)); y < canvas.Height(); ++y) {
      const float fy = static_cast<float>(y);
      const float below = fy - ridge;
      // Snow covers the upper part of each peak, broken by gullies of rock.
      const float snowDepth = top->Height * (0.25f + 0.3f * Fractal(fx / 10, fy / 10, 3, seed + 2));
      const float gully = SmoothStep(0.62f, 0.75f, Noise(fx / 2.5f, fy / 14, seed + 3));
      const float snow = SmoothStep(snowDepth + 3, snowDepth - 3, fy - summit) * (1 - 0.7f * gully);
      // The moon stands on the left: faces west of a summit catch its light.
      const float lit =
          SmoothStep(2, -2, fx - top->Centre + 3 * (Noise(fx / 5, fy / 5, seed + 4) - 0.5f));
      const Colour stone = Scale(rock, 0.8f + 0.4f * Fractal(fx / 4, fy / 4, 3, seed + 5));
      Colour c = Mix(stone, Mix(snowShade, snowLit, lit), snow);
      // The haze thickens with depth below the ridge: a range given 0.5 reaches 0.75 at 90 rows
      // down, one given 0 reaches 0.5.
      c = Mix(c, hazeColour, haze + (1 - haze) * 0.5f * SmoothStep(20, 90, below));
      // Blends the first row or so with what is already behind the ridge, to avoid a jagged edge.
      // With the ridge at 100.3, row 101 keeps about a fifth of the background.
      canvas.At(x, y) = Mix(c, canvas.At(x, y), SmoothStep(1, 0, below));
    }
  }
}

void PaintForest(Canvas& canvas) {
  const Colour pine{0.015f, 0.035f, 0.055f};
  const int height = canvas.Height();
  for (int x = 0; x < canvas.Width(); ++x) {
    const float ground = 262 + 10 * Noise(static_cast<float>(x) / 60, 0, 81);
    for (int y = static_cast<int>(ground); y < height; ++y) canvas.At(x, y) = pine;
  }
  for (int i = 0; i < 70; ++i) {
    // Trees stand 4.7 columns apart before jitter, so 70 of them span the picture's width.
    const float cx = static_cast<float>(i) * 4.7f + 6 * Hash(i, 0, 83) - 4;
    // Multiplying two hashes makes tall trees rare; heights run from 28 to 80 rows.
    const float treeHeight = 28 + 42 * Hash(i, 1, 83) * Hash(i, 2, 83) + 10 * Hash(i, 3, 83);
    // Uses the same noise as the ground line, which puts the foot at least 6 rows below the ground
    // at the tree's centre, so no tree floats.
    const float foot = 270 + 8 * Noise(cx / 60, 0, 81);
    const float top = foot - treeHeight;
    for (int y = std::max(0, static_cast<int>(top));
         y < std::min(height, static_cast<int>(foot) + 1); ++y) {
      const float t = (static_cast<float>(y) - top) / treeHeight;  // 0 at the tip
      // Tiers of branches: the width saws back at every tier.
      const float tiers = 0.55f + 0.45f * std::fmod(t * 5, 1.0f);
      // The constant keeps the tip from vanishing where t is 0.
      const float halfWidth = treeHeight * 0.22f * t * tiers + 0.4f;
      for (int x = static_cast<int>(cx - halfWidth - 1); x <= static_cast<int>(cx + halfWidth + 1);
           ++x) {
        if (x < 0 || x >= canvas.Width()) continue;
        const float cover = Clamp01(halfWidth + 0.5f - std::abs(static_cast<float>(x) - cx));
        canvas.At(x, y) = Mix(canvas.At(x, y), pine, cover);
      }
    }
  }
}

}  // namespace

// Works from back to front, since each layer covers or blends with the ones before it: the
// mountains hide the stars behind them, and the forest covers the foot of the near range. The far
// range gets haze from its ridge down, the near one only lower down.
Canvas PaintNight() {
  Canvas canvas(PictureWidth, PictureHeight);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      canvas.At(x, y) = NightSky(static_cast<float>(x), static_cast<float>(y));
    }
  }
  PaintStars(canvas, 230);
  PaintMountains(canvas, 215, 95, 7, 91, 0.5f);
  PaintMountains(canvas, 272, 128, 4, 97, 0.0f);
  PaintForest(canvas);
  return canvas;
}

}  // namespace picgen
