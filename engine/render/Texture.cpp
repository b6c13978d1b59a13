#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {
std::atomic<uint32_t> gNextTextureId{1};
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _pixels(static_cast<size_t>(_width) * _height * 4, 255), _id(gNextTextureId++) {}

Texture::Texture(int width, int height, RenderTargetTag)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _id(gNextTextureId++), _renderTarget(true) {
  Repeat = false;
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (_pixels.empty() || x < 0 || y < 0 || x >= _width || y >= _height) return;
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
