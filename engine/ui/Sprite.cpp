/*
 * Keeps sprites by name and draws the built-in icons in code. A lookup tries the stored sprites,
 * then the built-ins, then the fallback maker, and stores what it gets so later requests share one
 * sprite. Each icon is a signed distance function combined from boxes and circles, which the
 * rasteriser samples once per pixel to get the alpha.
 */
#include "engine/ui/Sprite.h"

#include <cmath>
#include <functional>

namespace eng {

SpriteLibrary& SpriteLibrary::Instance() {
  static SpriteLibrary lib;
  return lib;
}

// A sprite of the same name is replaced for later lookups, while holders of the old pointer keep
// it. Null is ignored.
void SpriteLibrary::Add(SpritePtr sprite) {
  if (sprite) _sprites[sprite->Name] = std::move(sprite);
}

// Stored sprites come first, so an added one can override a built-in. Failures are not stored, so
// an unknown name asks the fallback again each time.
SpritePtr SpriteLibrary::Find(const std::string& name) {
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
  SpritePtr made = MakeBuiltin(name);
  if (!made && _fallback) made = _fallback(name);
  if (made) _sprites[name] = made;
  return made;
}

namespace {

// Icons are drawn as signed distances on a unit square (-1..1, y up); negative is inside.
using Shape = std::function<float(float x, float y)>;

float Box(float x, float y, float hx, float hy) {
  const float dx = std::fabs(x) - hx, dy = std::fabs(y) - hy;
  // Outside, the distance to the nearest edge or corner; inside, the negative depth to the nearest
  // side. With half sizes 0.5, the point (0.8, 0) gives 0.3 and the centre -0.5.
  return std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f);
}
float Circle(float x, float y, float r) { return std::hypot(x, y) - r; }
float Union(float a, float b) { return std::min(a, b); }
// Inside a and outside b.
float Cut(float a, float b) { return std::max(a, -b); }

SpritePtr Rasterise(const std::string& name, int size, const Shape& shape, Vec4 border = Vec4(0.f)) {
  auto s = std::make_shared<Sprite>();
  s->Name = name;
  s->Width = s->Height = size;
  s->Rgba.resize(static_cast<size_t>(size) * size * 4);
  s->Border = border;
  const float px = 2.f / size;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const float x = -1.f + (i + 0.5f) * px;
      const float y = 1.f - (j + 0.5f) * px;  // row 0 is the top
      const float d = shape(x, y);
      // Alpha falls from 1 at half a pixel inside the edge to 0 at half a pixel outside, and is
      // 0.5 on it.
      const float a = Clamp01(0.5f - d / px);  // one pixel of anti-aliasing
      uint8_t* p = &s->Rgba[(static_cast<size_t>(j) * size + i) * 4];
      // Colour is white everywhere, so the tint given at draw time decides the icon's colour.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255.f + 0.5f);
    }
  return s;
}

}  // namespace

SpritePtr SpriteLibrary::MakeBuiltin(const std::string& name) {
  if (name == "white") return Rasterise(name, 4, [](float, float) { return -1.f; });
  // Subtracting 0.38 grows the box to 0.98 and rounds its corners by that radius. The curves end
  // about 13 pixels in, so the 20 pixel border holds them whole and slicing never stretches them.
  if (name == "rounded") return Rasterise(name, 64, [](float x, float y) { return Box(x, y, 0.6f, 0.6f) - 0.38f; }, Vec4(20.f));
  if (name == "circle") return Rasterise(name, 128, [](float x, float y) { return Circle(x, y, 0.98f); });
  // Taking the absolute distance leaves an outline: this band runs from radius 0.84 to 0.96.
  if (name == "ring") return Rasterise(name, 128, [](float x, float y) { return std::fabs(Circle(x, y, 0.9f)) - 0.06f; });
  if (name == "reticle_cross")
    return Rasterise(name, 256, [](float x, float y) {
      float d = Union(Box(x, y, 1.f, 0.008f), Box(x, y, 0.008f, 1.f));
      d = Cut(d, Circle(x, y, 0.04f));
      return Union(d, std::fabs(Circle(x, y, 0.97f)) - 0.02f);
    });
  if (name == "reticle_mil")
    return Rasterise(name, 256, [](float x, float y) {
      float d = Union(Box(x, y, 1.f, 0.006f), Box(x, y, 0.006f, 1.f));
      // Dots at 0.18, 0.36, 0.54 and 0.72 along each of the four arms.
      for (int k = 1; k <= 4; ++k) {
        const float t = 0.18f * k;
        d = Union(d, Union(Circle(x - t, y, 0.018f), Circle(x + t, y, 0.018f)));
        d = Union(d, Union(Circle(x, y - t, 0.018f), Circle(x, y + t, 0.018f)));
      }
      return Cut(d, Circle(x, y, 0.03f));
    });
  if (name == "reticle_dot")
    return Rasterise(name, 256, [](float x, float y) { return Union(Circle(x, y, 0.03f), std::fabs(Circle(x, y, 0.3f)) - 0.012f); });
  if (name == "fire_button")
    return Rasterise(name, 256, [](float x, float y) {
      const float ring = std::fabs(Circle(x, y, 0.9f)) - 0.07f;
      const float cross = Cut(Union(Box(x, y, 0.55f, 0.04f), Box(x, y, 0.04f, 0.55f)), Circle(x, y, 0.12f));
      return Union(ring, Union(cross, std::fabs(Circle(x, y, 0.35f)) - 0.035f));
    });
  if (name == "bullet")
    return Rasterise(name, 128, [](float x, float y) {
      const float casing = Box(x, y + 0.3f, 0.22f, 0.6f);                        // y -0.9 .. 0.3
      // Halving y makes the circle twice as tall, so the tip reaches 0.3 + 0.44 = 0.74; the second
      // term drops its lower half.
      const float ogive = std::max(Circle(x, (y - 0.3f) * 0.5f, 0.22f), 0.3f - y);  // the tip above it
      return Union(Cut(casing, Box(x, y + 0.62f, 0.3f, 0.02f)), ogive);            // a groove near the base
    });
  if (name == "skull")
    return Rasterise(name, 128, [](float x, float y) {
      float d = Union(Circle(x, y - 0.1f, 0.7f), Box(x, y + 0.55f, 0.38f, 0.25f));
      d = Cut(d, Circle(x - 0.28f, y - 0.05f, 0.18f));
      d = Cut(d, Circle(x + 0.28f, y - 0.05f, 0.18f));
      d = Cut(d, Box(x, y + 0.3f, 0.06f, 0.1f));
      for (int k = -1; k <= 1; ++k) d = Cut(d, Box(x + 0.16f * k, y + 0.72f, 0.03f, 0.09f));
      return d;
    });
  if (name == "lock")
    return Rasterise(name, 128, [](float x, float y) {
      const float body = Box(x, y + 0.3f, 0.6f, 0.45f) - 0.06f;
      const float arch = std::max(std::fabs(Circle(x, y - 0.2f, 0.38f)) - 0.09f, 0.2f - y);
      // The legs overlap both the body and the arch, so no gap shows where they meet.
      const float legs = Union(Box(x - 0.38f, y - 0.1f, 0.09f, 0.12f), Box(x + 0.38f, y - 0.1f, 0.09f, 0.12f));
      return Cut(Union(body, Union(arch, legs)), Box(x, y + 0.25f, 0.07f, 0.18f));
    });
  if (name == "coin")
    return Rasterise(name, 128, [](float x, float y) {
      const float disc = Circle(x, y, 0.9f);
      return Cut(disc, std::fabs(Circle(x, y, 0.65f)) - 0.05f);
    });
  if (name == "arrow")
    return Rasterise(name, 128, [](float x, float y) {
      const float shaft = Box(x + 0.25f, y, 0.5f, 0.12f);
      // A wedge with its point at x = 0.75, cut off flat at x = 0.15, where the shaft still
      // overlaps it.
      const float head = std::max(std::fabs(y) + (x - 0.75f) * 0.9f, -(x - 0.15f));
      return Union(shaft, head);
    });
  if (name == "hand")
    return Rasterise(name, 128, [](float x, float y) {
      float d = Box(x, y + 0.35f, 0.42f, 0.4f) - 0.12f;  // palm
      d = Union(d, Box(x + 0.02f, y - 0.35f, 0.11f, 0.45f) - 0.08f);  // pointing finger
      d = Union(d, Box(x - 0.55f, y + 0.2f, 0.1f, 0.25f) - 0.07f);    // thumb
      return d;
    });
  return nullptr;
}

}  // namespace eng
