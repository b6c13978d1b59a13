// UiDrawList: what the UI asks to be drawn this frame, in screen pixels with the origin at
// the bottom-left. Built on the 2D rasteriser's draw lists (kept out of this header).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Screen.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Texture;

// The GPU's name of a texture, 0 when it has none (no GPU).
using UiTextureResolver = std::function<uint32_t(const Texture&)>;

class UiDrawList {
 public:
  explicit UiDrawList(void* nativeList, float screenHeight) : _list(nativeList), _screenHeight(screenHeight) {}

  void FillRect(const Rect& r, Color c);
  // A sprite region stretched over r; uv in 0..1 with the origin bottom-left.
  void Image(const Rect& r, const Sprite& s, const Rect& uv, Color c);
  // A texture of the 3D renderer (rows bottom first, as a camera draws them) over r; with
  // no GPU name for it, a plain rectangle of the colour.
  void TextureImage(const Rect& r, const Texture& t, const Rect& uv, Color c);
  void SetTextureResolver(const UiTextureResolver* resolve) { _resolve = resolve; }
  // A triangle fan from points[0], textured by the sprite (or plain when null).
  void Fan(const Vec2* points, const Vec2* uvs, int count, const Sprite* s, Color c);
  void Text(Vec2 topLeft, float size, std::string_view text, Color c);
  static Vec2 MeasureText(float size, std::string_view text);
  // Screen pixels per canvas unit of the canvas being drawn.
  float Scale() const { return _scale; }
  void SetScale(float s) { _scale = s; }
  void PushClip(const Rect& r);
  void PopClip();

 private:
  uintptr_t TextureOf(const Sprite& s);
  void* _list;
  float _screenHeight;
  float _scale = 1.f;
  const UiTextureResolver* _resolve = nullptr;
};


}  // namespace eng
