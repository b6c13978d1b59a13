// Texture: an RGBA8 image on the CPU, shared by the materials that use it. Backends
// upload it once, keyed by its id, and again when its version changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class Texture {
 public:
  Texture(int width, int height);
  // A copy is a texture of its own (its own id), so destroying it never frees the original's
  // GPU copy; a moved-from texture takes a fresh id for the same reason.
  Texture(const Texture& other);
  Texture(Texture&& other) noexcept;
  Texture& operator=(const Texture& other);
  Texture& operator=(Texture&& other) noexcept;
  virtual ~Texture();

  int Width() const { return _width; }
  int Height() const { return _height; }
  // Row-major, bottom row first (as GL expects), 4 bytes a pixel.
  std::vector<uint8_t>& Pixels() { return _pixels; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  // Call after changing Pixels() so backends upload again.
  void MarkChanged() { ++_version; }

  std::string Name;
  bool Repeat = true;
  bool Filter = true;  // bilinear with mipmaps; false: nearest

  uint32_t Id() const { return _id; }
  uint32_t Version() const { return _version; }
  // Drawn into by a camera on the GPU; its CPU pixels are unused.
  bool IsRenderTarget() const { return _renderTarget; }

  // Ids of textures destroyed since the last call, for a backend to free their GPU copies.
  // Only recorded while some backend keeps GPU copies (a headless run records nothing).
  static void TakeRetiredIds(std::vector<uint32_t>& out);
  static void SetRetireTracking(bool on);

 protected:
  struct RenderTargetTag {};
  Texture(int width, int height, RenderTargetTag);

 private:
  int _width, _height;
  std::vector<uint8_t> _pixels;
  uint32_t _id;
  uint32_t _version = 1;
  bool _renderTarget = false;
};

// RenderTexture: a texture a camera draws into (a weapon on a showcase stand, a monitor),
// then sampled by materials like any other texture.
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height) : Texture(width, height, RenderTargetTag{}) {}
};

}  // namespace eng
