/*
 * Draws the game's interface pictures in code, looked up by name. Install makes GameSprites::Make
 * the sprite library's fallback; Make matches the name and calls a builder, which hands Rasterise
 * a function giving the colour at a point. Shapes are signed distances, negative inside: Coverage
 * turns them into soft-edged masks and Over stacks the layers from back to front. Variation comes
 * from hashing a number, so a name gives the same picture on every run.
 */
#include "game/ui/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace game {
namespace {

// Colour is not multiplied by alpha. Values may stray outside 0..1 while painting and are clamped
// only when stored as bytes.
struct Rgba {
  float R = 0, G = 0, B = 0, A = 0;
};
// A picture as colour per point of the unit square (-1..1 both ways, y up).
using Paint = std::function<Rgba(float x, float y, float px)>;

// The picture is painted when its pixels are first wanted (the GPU upload), not when a
// screen names it: painting every picture of the screens is most of a headless start.
eng::SpritePtr Rasterise(const std::string& name, int w, int h, const Paint& paint) {
  auto s = std::make_shared<eng::Sprite>();
  s->Name = name;
  s->Width = w;
  s->Height = h;
  // Everything is captured by value, because the painter runs long after Rasterise and its
  // arguments are gone.
  s->Painter = [w, h, paint](std::vector<uint8_t>& rgba) {
    // Widening to size_t first keeps the product from overflowing int.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    // The size of one pixel in painting units, which the shapes use as the width of their soft
    // edges: 2/128 = 0.015625 for a 128-pixel square.
    const float px = 2.f / static_cast<float>(std::min(w, h));
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // The shorter side spans -1..1 and the longer one goes further, so circles stay round: a
        // 384 by 216 picture has x from about -1.78 to 1.78. Adding 0.5 samples the middle of the
        // pixel.
        const float x = (-1.f + (i + 0.5f) * 2.f / w) * (static_cast<float>(w) / std::min(w, h));
        // Rows are stored from the top down while y points up, hence the flipped sign; row 0 of
        // 216 is at y = 0.995.
        const float y = (1.f - (j + 0.5f) * 2.f / h) * (static_cast<float>(h) / std::min(w, h));
        const Rgba c = paint(x, y, px);
        uint8_t* p = &rgba[(static_cast<size_t>(j) * w + i) * 4];
        // Clamping comes first because converting an out-of-range float to a byte is undefined.
        // The added 0.5 rounds to nearest, so 0.5 becomes 128.
        p[0] = static_cast<uint8_t>(std::clamp(c.R, 0.f, 1.f) * 255.f + 0.5f);
        p[1] = static_cast<uint8_t>(std::clamp(c.G, 0.f, 1.f) * 255.f + 0.5f);
        p[2] = static_cast<uint8_t>(std::clamp(c.B, 0.f, 1.f) * 255.f + 0.5f);
        p[3] = static_cast<uint8_t>(std::clamp(c.A, 0.f, 1.f) * 255.f + 0.5f);
      }
  };
  return s;
}

// Gives 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside. A larger
// px makes a softer edge.
float Coverage(float d, float px) { return std::clamp(0.5f - d / px, 0.f, 1.f); }
float Circle(float x, float y, float r) { return std::hypot(x, y) - r; }
float Box(float x, float y, float hx, float hy) {
  const float dx = std::fabs(x) - hx, dy = std::fabs(y) - hy;
  return std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f);
}
// Source over destination.
Rgba Over(Rgba dst, Rgba src, float cover) {
  const float a = src.A * cover;
  Rgba out;
  out.A = a + dst.A * (1.f - a);
  // Two fully clear layers would divide by zero below.
  if (out.A <= 0.f) return {};
  // Dividing by the resulting alpha keeps the colour unmultiplied. A white shape half covering an
  // empty pixel stays white with alpha 0.5, so edges get no dark fringe.
  out.R = (src.R * a + dst.R * dst.A * (1.f - a)) / out.A;
  out.G = (src.G * a + dst.G * dst.A * (1.f - a)) / out.A;
  out.B = (src.B * a + dst.B * dst.A * (1.f - a)) / out.A;
  return out;
}
// Blends alpha along with the colour and does not clamp t, so callers keep it within 0..1.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// A small deterministic hash so every numbered picture differs.
float Hash(int n, int salt) {
  // Unsigned arithmetic wraps by definition, so the result is the same everywhere. The low 16 bits
  // give a value from 0 to 1 inclusive, and a different salt gives a separate trait for the same
  // number.
  uint32_t h = static_cast<uint32_t>(n) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffff) / 65535.f;
}
// Adds four sine waves, each half as strong and 2.1 times as dense as the one before. The
// strengths sum to 0.9375, which bounds the result both ways; the seed shifts the phases.
float Noise1(float x, int seed) {
  float v = 0, amp = 0.5f, freq = 1.f;
  for (int o = 0; o < 4; ++o) {
    v += amp * std::sin(x * freq * 2.3f + Hash(seed, o) * 6.28f);
    amp *= 0.5f;
    freq *= 2.1f;
  }
  return v;
}

// The rifle scope as seen through the eyepiece: opaque black outside the lens, a dark
// metal rim, a faint lens tint, and the reticle (duplex posts with a fine cross; mil dots
// for the better optics).
enum class Reticle { Duplex, MilDot, Thermal };
eng::SpritePtr Scope(const std::string& name, Reticle kind) {
  const Rgba ink = kind == Reticle::Thermal ? Rgba{0.1f, 1.f, 0.35f, 1.f} : Rgba{0.02f, 0.02f, 0.02f, 1.f};
  return Rasterise(name, 512, 512, [=](float x, float y, float px) {
    const float r = std::hypot(x, y);
    Rgba c{0, 0, 0, 0};
    // Lens tint and vignette toward the edge.
    const float vignette = std::clamp((r - 0.6f) / 0.38f, 0.f, 1.f);
    c = Over(c, kind == Reticle::Thermal ? Rgba{0.f, 0.25f, 0.05f, 1.f} : Rgba{0.1f, 0.2f, 0.25f, 1.f},
             0.08f + 0.55f * vignette * vignette);
    // Reticle.
    float d = std::min(Box(x, y, 0.98f, 0.0035f), Box(x, y, 0.0035f, 0.98f));
    // Thick posts on the left, right and bottom, with none at the top. Each runs from 0.34 to 0.98
    // from the centre, leaving only the fine cross in the middle.
    const float posts =
        std::min(std::min(Box(x - 0.66f, y, 0.32f, 0.018f), Box(x + 0.66f, y, 0.32f, 0.018f)), Box(x, y + 0.66f, 0.018f, 0.32f));
    d = std::min(d, posts);
    if (kind == Reticle::MilDot)
      for (int k = 1; k <= 3; ++k) {
        // Dots sit at 0.11, 0.22 and 0.33 along each arm, so the last one just meets the thick
        // posts.
        const float t = 0.11f * k;
        d = std::min({d, Circle(x - t, y, 0.011f), Circle(x + t, y, 0.011f), Circle(x, y - t, 0.011f), Circle(x, y + t, 0.011f)});
      }
    // Taking the absolute distance and subtracting a half width turns a disc into a ring, here of
    // radius 0.05. The other pictures make their rings the same way.
    if (kind == Reticle::Thermal) d = std::min(d, std::fabs(Circle(x, y, 0.05f)) - 0.004f);
    c = Over(c, ink, Coverage(d, px));
    if (kind != Reticle::Thermal) c = Over(c, {0.9f, 0.1f, 0.05f, 1.f}, Coverage(Circle(x, y, 0.008f), px));
    // Rim: a bevelled metal ring just inside the edge of the lens, black beyond it.
    const float metal = Coverage(0.94f - r, px);
    const float shade = 0.12f + 0.1f * std::clamp(y * 0.5f + 0.5f, 0.f, 1.f);
    c = Over(c, {shade, shade, shade * 1.05f, 1.f}, metal);
    c = Over(c, {0.35f, 0.35f, 0.37f, 1.f}, Coverage(std::fabs(r - 0.942f) - 0.004f, px));
    c = Over(c, {0, 0, 0, 1}, Coverage(0.975f - r, px));
    return c;
  });
}

eng::SpritePtr Crosshair(const std::string& name, bool m16, bool control, bool thermal) {
  const Rgba col = thermal ? Rgba{0.3f, 1.f, 0.45f, 1.f} : Rgba{1, 1, 1, 1};
  return Rasterise(name, 128, 128, [=](float x, float y, float px) {
    Rgba c{};
    float d;
    if (m16) {
      d = std::fabs(Circle(x, y, 0.55f)) - 0.045f;
      d = std::min(d, Circle(x, y, 0.07f));
    } else {
      d = std::min(Box(x, y, 0.8f, 0.035f), Box(x, y, 0.035f, 0.8f));
      // The maximum with a negated circle cuts that circle out, opening a gap of radius 0.22. The
      // centre dot is added afterwards, or it would be cut away too.
      d = std::max(d, -Circle(x, y, 0.22f));
      d = std::min(d, Circle(x, y, 0.05f));
    }
    if (control) d = std::min(d, std::fabs(Circle(x, y, 0.92f)) - 0.04f);
    // The same shape grown by 0.05 is laid down dark first, so the sight keeps an outline against
    // bright scenes.
    c = Over(c, {0, 0, 0, 0.6f}, Coverage(d - 0.05f, px));
    c = Over(c, col, Coverage(d, px));
    return c;
  });
}

// Head-and-shoulders portrait on a round badge; the numbered target's hat, skin, jacket and
// background differ.
eng::SpritePtr Portrait(const std::string& name, int n, bool hud) {
  // Each trait has its own salt, so colours, hat, glasses and beard vary separately. The face
  // depends on n alone: "goal_7" and "goal_hud_7" show the same person, the second with a white
  // rim.
  const Rgba bg = Mix({0.55f, 0.12f, 0.1f, 1}, {0.15f, 0.25f, 0.4f, 1}, Hash(n, 1));
  const Rgba skin = Mix({0.95f, 0.78f, 0.62f, 1}, {0.45f, 0.3f, 0.2f, 1}, Hash(n, 2));
  const Rgba jacket = Mix({0.12f, 0.12f, 0.14f, 1}, {0.4f, 0.35f, 0.2f, 1}, Hash(n, 3));
  const bool hat = Hash(n, 4) > 0.45f, glasses = Hash(n, 5) > 0.5f, beard = Hash(n, 6) > 0.55f;
  return Rasterise(name, 256, 256, [=](float x, float y, float px) {
    Rgba c{};
    const float badge = Circle(x, y, 0.96f);
    c = Over(c, Mix(bg, {0, 0, 0, 1}, std::clamp(-y * 0.3f + 0.2f, 0.f, 1.f)), Coverage(badge, px));
    // The larger of two distances is their overlap, so shoulders and hat are cut off at the
    // badge's edge.
    const auto inside = [&](float d) { return Coverage(std::max(d, badge), px); };
    c = Over(c, jacket, inside(std::min(Circle(x * 0.8f, y + 1.25f, 0.72f), Box(x, y + 1.1f, 0.62f, 0.3f))));
    c = Over(c, skin, inside(Box(x, y + 0.38f, 0.12f, 0.15f)));
    // Scaling x by 1.15 narrows the circle into an oval about 0.33 wide and 0.38 high from its
    // centre.
    c = Over(c, skin, inside(Circle(x * 1.15f, y - 0.08f, 0.38f)));
    // The y term keeps only what lies below -0.05, so the oval becomes a beard and leaves the
    // upper face clear.
    if (beard) c = Over(c, {0.15f, 0.1f, 0.07f, 1}, inside(std::max(Circle(x * 1.15f, y - 0.06f, 0.4f), y + 0.05f)));
    if (glasses)
      c = Over(c, {0.05f, 0.05f, 0.05f, 1},
               inside(std::min({Box(x - 0.15f, y - 0.04f, 0.12f, 0.06f), Box(x + 0.15f, y - 0.04f, 0.12f, 0.06f),
                                Box(x, y - 0.06f, 0.3f, 0.012f)})));
    if (hat) {
      c = Over(c, {0.08f, 0.08f, 0.09f, 1}, inside(std::min(Box(x, y - 0.3f, 0.3f, 0.14f), Box(x, y - 0.2f, 0.5f, 0.035f))));
    } else {
      // Without a hat, the part of a slightly larger oval above y = 0.18 becomes hair.
      c = Over(c, {0.12f, 0.08f, 0.05f, 1}, inside(std::max(Circle(x * 1.15f, y - 0.14f, 0.39f), -(y - 0.18f))));
    }
    // The ring lies between radius 0.92 and 0.96, just inside the badge's edge.
    if (hud) c = Over(c, {1, 1, 1, 1}, Coverage(std::fabs(badge + 0.02f) - 0.02f, px));
    return c;
  });
}

// A landscape: sky, hills, a town's rooftops or a port's cranes, ground.
eng::SpritePtr Landscape(const std::string& name, int n) {
  // One value decides the ground colour and also whether buildings appear: below 0.4 the ground is
  // sandy and the skyline stays a smooth curve.
  const float kind = Hash(n, 11);
  const Rgba skyTop = Mix({0.2f, 0.35f, 0.6f, 1}, {0.45f, 0.25f, 0.35f, 1}, Hash(n, 12));
  const Rgba skyLow = Mix({0.95f, 0.75f, 0.5f, 1}, {0.8f, 0.85f, 0.9f, 1}, Hash(n, 13));
  const Rgba far = Mix({0.45f, 0.4f, 0.45f, 1}, {0.35f, 0.45f, 0.5f, 1}, Hash(n, 14));
  const Rgba ground = kind < 0.4f   ? Rgba{0.76f, 0.62f, 0.4f, 1}
                      : kind < 0.7f ? Rgba{0.35f, 0.38f, 0.33f, 1}
                                    : Rgba{0.2f, 0.3f, 0.38f, 1};
  return Rasterise(name, 384, 216, [=](float x, float y, float px) {
    Rgba c = Mix(skyLow, skyTop, std::clamp((y + 0.2f) / 1.2f, 0.f, 1.f));
    const float sun = Circle(x - 0.9f + Hash(n, 15) * 0.6f, y - 0.45f, 0.14f);
    c = Over(c, {1.f, 0.93f, 0.75f, 1}, Coverage(sun, px));
    // Height minus a curve is negative below the curve, so the land is filled downwards from it.
    // Later layers hide earlier ones, which is why the order runs from the sky to the near ground.
    const float hills = y - (0.05f + 0.25f * Noise1(x * 0.9f, n));
    c = Over(c, far, Coverage(hills, px));
    float skyline = y - (-0.25f + 0.12f * Noise1(x * 1.7f, n + 7));
    if (kind >= 0.4f) {
      // Splits x into columns one sixth wide, and each column takes a single height between -0.3
      // and 0.05, giving flat roofs. Adding 50 keeps the hashed column number positive across the
      // picture.
      const float cell = std::floor(x * 6.f);
      const float top = -0.3f + 0.35f * Hash(static_cast<int>(cell) + 50, n);
      skyline = std::min(skyline, y - top);
    }
    c = Over(c, Mix(far, {0.1f, 0.1f, 0.12f, 1}, 0.6f), Coverage(skyline, px));
    c = Over(c, ground, Coverage(y + 0.45f - 0.03f * std::sin(x * 3.f + n), px));
    return c;
  });
}

// The mission map: a stylised terrain in muted greens and sands, contour lines, a river,
// roads and a grid.
eng::SpritePtr Terrain(const std::string& name) {
  return Rasterise(name, 768, 432, [](float x, float y, float px) {
    // Three waves make a height between -0.95 and 0.95, which picks the ground colour.
    const float h = 0.5f * std::sin(x * 1.7f + 0.3f) * std::cos(y * 2.1f - 0.4f) + 0.3f * std::sin(x * 3.9f - y * 2.7f) +
                    0.15f * std::sin(x * 7.3f + y * 5.1f);
    Rgba low{0.55f, 0.6f, 0.42f, 1}, mid{0.7f, 0.66f, 0.47f, 1}, high{0.58f, 0.5f, 0.4f, 1};
    // The two colour ramps meet at mid where h is 0, so no seam shows. At h = -0.5 the colour is
    // halfway between low and mid.
    Rgba c = h < 0 ? Mix(low, mid, std::clamp(h + 1.f, 0.f, 1.f)) : Mix(mid, high, std::clamp(h, 0.f, 1.f));
    // Adding 10 keeps the argument of fmod positive, since a negative one would give a negative
    // remainder.
    const float contour = std::fabs(std::fmod(h * 6.f + 10.f, 1.f) - 0.5f);
    c = Mix(c, {0.3f, 0.28f, 0.2f, 1}, 0.35f * Coverage(0.5f - contour - 0.46f, 0.02f));
    // The distance to a winding centre line minus a half width that itself varies from 0.025 to
    // 0.045.
    const float river = std::fabs(y - 0.35f * std::sin(x * 1.3f + 1.f) + 0.2f) - 0.035f - 0.01f * std::sin(x * 9.f);
    c = Over(c, {0.3f, 0.5f, 0.65f, 1}, Coverage(river, px));
    // Two straight roads, painted after the river so that they cross over it.
    const float road = std::min(std::fabs(x * 0.6f + y * 0.9f - 0.2f) - 0.008f, std::fabs(y + 0.55f + 0.1f * x) - 0.008f);
    c = Over(c, {0.88f, 0.84f, 0.75f, 1}, Coverage(road, px));
    // Finds grid lines every 0.25 units; adding 40 keeps fmod away from negative numbers. The
    // lines are then mixed in at only 12 percent white.
    const float gx = std::fabs(std::fmod(x * 4.f + 40.f, 1.f) - 0.5f), gy = std::fabs(std::fmod(y * 4.f + 40.f, 1.f) - 0.5f);
    c = Mix(c, {1, 1, 1, 1}, 0.12f * Coverage(std::min(0.5f - gx, 0.5f - gy) - 0.004f, px));
    return c;
  });
}

// Round icons for the modes and unlocks, each a simple symbol.
eng::SpritePtr Icon(const std::string& name, int symbol, Rgba tint) {
  return Rasterise(name, 192, 192, [=](float x, float y, float px) {
    Rgba c{};
    c = Over(c, Mix(tint, {0, 0, 0, 1}, 0.45f), Coverage(Circle(x, y, 0.95f), px));
    c = Over(c, tint, Coverage(std::fabs(Circle(x, y, 0.9f)) - 0.04f, px));
    // Starts far outside any shape; the switch then sets the distance for every symbol number,
    // with the default taking those above 5.
    float d = 1e3f;
    switch (symbol) {
      case 0:
        d = std::min(std::fabs(Circle(x, y, 0.45f)) - 0.06f, std::min(Box(x, y, 0.65f, 0.03f), Box(x, y, 0.03f, 0.65f)));
        break;  // target
      case 1:
        d = std::min(Box(x, y - 0.05f, 0.45f, 0.3f), Box(x, y + 0.32f, 0.2f, 0.08f));
        break;  // case
      case 2:
        d = std::min(Box(x + 0.2f, y, 0.5f, 0.08f), Box(x - 0.3f, y - 0.12f, 0.08f, 0.2f));
        break;  // rifle
      case 3:
        d = std::min(Circle(x, y + 0.1f, 0.35f), Box(x, y - 0.4f, 0.2f, 0.12f));
        break;  // skull-ish
      case 4:
        d = std::fabs(Circle(x, y, 0.35f)) - 0.1f;
        break;  // lens
      case 5:
        d = Box(x, y, 0.55f, 0.12f);
        break;  // silencer
      default:
        d = std::min(Box(x, y, 0.4f, 0.4f), std::fabs(Circle(x, y, 0.15f)) - 0.05f);
        break;  // paint
    }
    c = Over(c, {1, 1, 1, 1}, Coverage(d, px));
    return c;
  });
}

// A wide banner with a bevel, for the kill labels.
eng::SpritePtr Banner(const std::string& name, Rgba tint) {
  return Rasterise(name, 384, 96, [=](float x, float y, float px) {
    Rgba c{};
    // At 384 by 96, x spans -4..4, so the box fills nearly the full width. Subtracting 0.2 rounds
    // the corners and extends it to 3.8 by 0.9.
    const float d = Box(x, y, 3.6f, 0.7f) - 0.2f;
    c = Over(c, tint, Coverage(d, px));
    c = Over(c, {1, 1, 1, 0.8f}, Coverage(std::fabs(d + 0.08f) - 0.03f, px));
    return c;
  });
}

// "goal_hud_07" -> 7 for the prefix "goal_hud_"; -1 when the rest is not a number.
int NumberAfter(const std::string& name, const std::string& prefix) {
  // A name that is only the prefix is refused, so at least one character must follow.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  int n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    // The limit is checked before the next digit is added, so n can reach at most 1000009 and
    // cannot overflow int. Leading zeros are accepted: "07" and "7" both give 7.
    if (name[i] < '0' || name[i] > '9' || n > 100000) return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

}  // namespace

// Tries the fixed names first and then the numbered families. The sprite keeps the requested name
// even where two names share a picture, as "scope_1" and "scope3d_1" do.
eng::SpritePtr GameSprites::Make(const std::string& name) {
  if (name == "scope_1" || name == "scope3d_1") return Scope(name, Reticle::Duplex);
  if (name == "scope_2" || name == "scope3d_2") return Scope(name, Reticle::MilDot);
  if (name == "scope_thermal" || name == "scope3d_thermal") return Scope(name, Reticle::Thermal);
  if (name == "aim") return Crosshair(name, false, false, false);
  if (name == "aim_m16") return Crosshair(name, true, false, false);
  if (name == "aim_control") return Crosshair(name, false, true, false);
  if (name == "aim_control_thermal") return Crosshair(name, false, true, true);
  if (name == "aim_control_m16") return Crosshair(name, true, true, false);
  if (name == "map_terrain") return Terrain(name);
  if (name == "glow_sweep")
    return Rasterise(name, 128, 128, [](float x, float y, float) {
      // A slanted band of light in the middle, clear at both edges, for a shine that slides
      // across a button through its UV window.
      const float d = std::fabs(x + y * 0.35f);
      // Falls from 1 on the slanted centre line to 0 at a distance of 0.35. Squaring it softens
      // the fade, and the peak alpha is 0.85.
      const float a = std::clamp(1.f - d / 0.35f, 0.f, 1.f);
      return Rgba{1.f, 0.97f, 0.85f, a * a * 0.85f};
    });
  if (name == "blood_vignette")
    return Rasterise(name, 256, 144, [](float x, float y, float) {
      // Clear in the middle, dark red toward the edges and corners.
      const float r = std::hypot(x / 1.78f, y);
      // Clear up to 0.55 and full from 1.05 outwards. The sine in the alpha varies its strength
      // only between 0.8 and 1.
      const float a = std::clamp((r - 0.55f) / 0.5f, 0.f, 1.f);
      return Rgba{0.55f, 0.02f, 0.02f, a * a * (0.6f + 0.4f * std::sin(x * 7.f + y * 5.f) * 0.25f + 0.3f)};
    });
  if (name == "glow_band")
    return Rasterise(name, 128, 16, [](float x, float, float) {
      // A soft vertical light in the middle, clear at both ends, for sweeping across buttons.
      const float a = std::exp(-x * x * 40.f);
      return Rgba{1.f, 1.f, 1.f, a * 0.55f};
    });
  if (name == "rounded_frame") {
    eng::SpritePtr frame = Rasterise(name, 64, 64, [](float x, float y, float px) {
      const float d = std::fabs(Box(x, y, 0.6f, 0.6f) - 0.32f) - 0.045f;
      return Rgba{1.f, 1.f, 1.f, Coverage(d, px)};
    });
    // Counted in pixels, the curved corners end 12.8 from the edge, so a border of 22 holds them
    // whole and leaves straight sides between.
    frame->Border = eng::Vec4(22.f);
    return frame;
  }
  if (name == "mode_main") return Icon(name, 0, {0.9f, 0.3f, 0.2f, 1});
  if (name == "mode_wanted") return Icon(name, 3, {0.85f, 0.65f, 0.2f, 1});
  if (name == "mode_assault") return Icon(name, 2, {0.4f, 0.6f, 0.3f, 1});
  if (name == "mode_standoff") return Icon(name, 4, {0.3f, 0.5f, 0.8f, 1});
  if (name == "mode_specops") return Icon(name, 1, {0.55f, 0.4f, 0.75f, 1});
  if (name == "unlock_gun") return Icon(name, 2, {0.9f, 0.7f, 0.2f, 1});
  if (name == "unlock_optics") return Icon(name, 4, {0.3f, 0.7f, 0.9f, 1});
  if (name == "unlock_silencer") return Icon(name, 5, {0.6f, 0.6f, 0.65f, 1});
  if (name == "unlock_skin1") return Icon(name, 6, {0.4f, 0.7f, 0.3f, 1});
  if (name == "unlock_skin2") return Icon(name, 6, {0.8f, 0.35f, 0.3f, 1});
  if (name == "label_headshot") return Banner(name, {0.75f, 0.1f, 0.08f, 0.95f});
  if (name == "label_doublekill") return Banner(name, {0.85f, 0.55f, 0.1f, 0.95f});
  // The numbers are only seeds for Landscape, so "mission_3" is painted just like
  // "loading_desert". Changing one changes the whole scene.
  if (name == "loading_desert") return Landscape(name, 3);
  if (name == "loading_city") return Landscape(name, 9);
  if (name == "loading_port") return Landscape(name, 19);
  // Zero is a valid number, hence the test for n >= 0. The plain "goal_" prefix cannot catch a HUD
  // name, because the "h" after it is not a digit.
  if (const int n = NumberAfter(name, "goal_hud_"); n >= 0) return Portrait(name, n, true);
  if (const int n = NumberAfter(name, "goal_"); n >= 0) return Portrait(name, n, false);
  if (const int n = NumberAfter(name, "mission_"); n >= 0) return Landscape(name, n);
  return nullptr;
}

bool GameSprites::Resolves(const std::string& name) {
  // Installing first makes the answer independent of whether start-up has done so yet. The lookup
  // may build a sprite, but its pixels stay unpainted until they are wanted.
  Install();
  return eng::SpriteLibrary::Instance().Find(name) != nullptr;
}

void GameSprites::Install() { eng::SpriteLibrary::Instance().SetFallback(&GameSprites::Make); }

}  // namespace game
