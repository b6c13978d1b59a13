/*
 * Keeps pixels on the CPU together with the id and version that name them to a backend. Ids come
 * from one atomic counter: a copy draws a new one, while a move carries the id along with the
 * pixels and gives the source a fresh one. Destruction and assignment hand the id being given up
 * to a shared retired list, which TakeRetiredIds passes on.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/RetiredIds.h"

namespace eng {
namespace {
std::atomic<uint32_t> gNextTextureId{1};
RetiredIds gRetiredTextures;
// Adding 0.5 makes the cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5,
// cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _pixels(static_cast<size_t>(_width) * _height * 4, 255), _id(gNextTextureId++) {}

// Leaves the pixel array empty, which makes SetPixel return early and GetPixel give zeros.
Texture::Texture(int width, int height, RenderTargetTag)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _id(gNextTextureId++), _renderTarget(true) {
  Repeat = false;
}

Texture::Texture(const Texture& other)
    : Name(other.Name), Repeat(other.Repeat), Filter(other.Filter), _width(other._width), _height(other._height),
      _pixels(other._pixels), _id(gNextTextureId++), _renderTarget(other._renderTarget) {}

Texture::Texture(Texture&& other) noexcept
    : Name(std::move(other.Name)), Repeat(other.Repeat), Filter(other.Filter), _width(other._width), _height(other._height),
      _pixels(std::move(other._pixels)), _id(other._id), _version(other._version), _renderTarget(other._renderTarget) {
  // The source still retires an id when it dies, so it must not keep the one this object now uses.
  other._id = gNextTextureId++;
  other._version = 1;
}

Texture& Texture::operator=(const Texture& other) {
  if (this == &other) return *this;
  Name = other.Name;
  Repeat = other.Repeat;
  Filter = other.Filter;
  _width = other._width;
  _height = other._height;
  _pixels = other._pixels;
  _renderTarget = other._renderTarget;
  // A render target's GPU copy was made at the old size: retire it and start afresh.
  gRetiredTextures.Retire(_id);
  _id = gNextTextureId++;
  _version = 1;
  return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this == &other) return *this;
  gRetiredTextures.Retire(_id);
  Name = std::move(other.Name);
  Repeat = other.Repeat;
  Filter = other.Filter;
  _width = other._width;
  _height = other._height;
  _pixels = std::move(other._pixels);
  _id = other._id;
  _version = other._version;
  _renderTarget = other._renderTarget;
  other._id = gNextTextureId++;
  other._version = 1;
  return *this;
}

Texture::~Texture() { gRetiredTextures.Retire(_id); }

void Texture::TakeRetiredIds(std::vector<uint32_t>& out) { gRetiredTextures.Take(out); }

void Texture::SetRetireTracking(bool on) { gRetiredTextures.SetTracking(on); }

void Texture::SetPixel(int x, int y, const Color& c) {
  if (_pixels.empty() || x < 0 || y < 0 || x >= _width || y >= _height) return;
  // In a texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (_pixels.empty()) return Color(0.f);
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.f;
}

}  // namespace eng
