/*
 * Paints small images in code by asking a function for the colour at each pixel. Paint does the
 * looping; the ground, concrete and camouflage painters draw on TileableNoise, which sums layers
 * of ValueNoise, which blends Hash values at whole-number grid points. Nothing depends on stored
 * state or a running random generator, so pixels could be computed in any order with the same
 * result.
 */
#include "engine/render/ProceduralTextures.h"

#include <cmath>

namespace eng {
namespace {

float Hash(int x, int y, uint32_t seed) {
  // Unsigned on purpose: the products wrap around, which signed integers may not do.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Flat at 0 and 1, which hides creases where noise cells meet.
float Smooth(float t) { return t * t * (3.f - 2.f * t); }

float ValueNoise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - x0), fy = Smooth(y - y0);
  // Wraps grid points so opposite edges match. The second modulo handles negatives: with period 4,
  // -1 becomes 3, and 4 becomes 0.
  auto at = [&](int ix, int iy) { return Hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed); };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

template <class F>
std::shared_ptr<Texture> Paint(int size, const char* name, F&& colourAt) {
  auto t = std::make_shared<Texture>(size, size);
  t->Name = name;
  // Sampled at pixel centres: size 4 gives u = 0.125, 0.375, 0.625 and 0.875.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel(x, y, colourAt((x + 0.5f) / size, (y + 0.5f) / size));
  return t;
}

}  // namespace

float TileableNoise(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0.f, amp = 0.5f, norm = 0.f;
  for (int o = 0; o < octaves; ++o) {
    // Doubling keeps a whole number of cells in the tile, so each octave still wraps: 4, 8, 16,
    // 32.
    const int p = period << o;
    sum += amp * ValueNoise(u * p, v * p, p, seed + static_cast<uint32_t>(o) * 101u);
    norm += amp;
    amp *= 0.5f;
  }
  // Four octaves add up to a weight of 0.9375; dividing by it restores the full range. At least
  // one octave is needed.
  return sum / norm;
}

std::shared_ptr<Texture> MakeGroundTexture(int size, uint32_t seed) {
  // Dry grass broken by patches of earth; kept light because the material colour tints it.
  return Paint(size, "Ground", [&](float u, float v) {
    const float patches = TileableNoise(u, v, 4, 4, seed);
    const float grain = TileableNoise(u, v, 32, 2, seed + 7);
    const Color grass{0.86f, 0.88f, 0.62f, 1.f}, earth{0.80f, 0.68f, 0.52f, 1.f};
    // Pure grass up to 0.45, pure earth from 0.65, an even mix at 0.55.
    Color c = Lerp(grass, earth, glm::smoothstep(0.45f, 0.65f, patches));
    c *= 0.85f + 0.3f * grain;
    c.a = 1.f;
    return c;
  });
}

std::shared_ptr<Texture> MakeConcreteTexture(int size, uint32_t seed) {
  return Paint(size, "Concrete", [&](float u, float v) {
    const float stains = TileableNoise(u, v, 3, 3, seed);
    const float speckle = Hash(static_cast<int>(u * size), static_cast<int>(v * size), seed + 3);
    float g = 0.78f + 0.14f * (stains - 0.5f) + (speckle > 0.93f ? -0.12f : 0.f) + 0.04f * (speckle - 0.5f);
    // Formwork seams every quarter of the tile.
    const float seam = std::min(std::fmod(v * 4.f, 1.f), 1.f - std::fmod(v * 4.f, 1.f));
    // seam is the distance to the nearest quarter line, in quarters. At size 256 a quarter is 64
    // pixels, so one pixel row on each side darkens.
    if (seam < 0.012f) g -= 0.12f;
    return Color(g, g * 0.99f, g * 0.97f, 1.f);
  });
}

std::shared_ptr<Texture> MakeCamouflageTexture(int size, uint32_t seed) {
  // Woodland pattern: noise thresholded into four flat colours.
  const Color colours[4] = {{0.42f, 0.45f, 0.30f, 1.f}, {0.30f, 0.36f, 0.22f, 1.f}, {0.45f, 0.36f, 0.25f, 1.f}, {0.16f, 0.16f, 0.13f, 1.f}};
  return Paint(size, "Camouflage", [&](float u, float v) {
    const float a = TileableNoise(u, v, 4, 3, seed), b = TileableNoise(u, v, 5, 3, seed + 17);
    // The order decides overlaps: a = 0.7 with b = 0.6 gives the dark colour.
    if (a > 0.62f) return colours[3];
    if (b > 0.58f) return colours[2];
    if (a < 0.42f) return colours[1];
    return colours[0];
  });
}

std::shared_ptr<Texture> MakeSoftDotTexture(int size) {
  auto t = Paint(size, "SoftDot", [](float u, float v) {
    // Scaled to reach 1 at the middle of each edge; corners lie beyond and clamp to transparent.
    const float d = glm::length(Vec2(u, v) - Vec2(0.5f)) * 2.f;
    const float a = glm::clamp(1.f - d, 0.f, 1.f);
    return Color(1.f, 1.f, 1.f, a * a);
  });
  t->Repeat = false;
  return t;
}

}  // namespace eng
