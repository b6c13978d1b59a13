// Sprite: an RGBA image (or a region of one) for the UI, made in code or read from PNG by
// the renderer. The renderer uploads the pixels on first draw and keeps the texture id.
// Border gives the nine-slice margins in pixels (left, bottom, right, top).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"

namespace eng {

struct Sprite {
  std::string Name;
  int Width = 0, Height = 0;
  // width * height * 4, top row first; read through Pixels(), which paints a sprite made
  // with a Painter on first use, so a run that never draws (headless) never paints.
  mutable std::vector<uint8_t> Rgba;
  mutable std::function<void(std::vector<uint8_t>& rgba)> Painter;
  Rect Uv{0, 0, 1, 1};        // region of the image, 0..1, origin bottom-left
  Vec4 Border{0.f};
  // Set by the UI's GPU renderer once uploaded; drawing before that names the sprite itself.
  mutable uintptr_t TextureId = 0;

  const std::vector<uint8_t>& Pixels() const {
    if (Painter) {
      const auto paint = std::move(Painter);
      Painter = nullptr;
      paint(Rgba);
    }
    return Rgba;
  }
};
using SpritePtr = std::shared_ptr<Sprite>;

// Named sprites of the running program: built-in icons are made on first request.
class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();
  SpritePtr Find(const std::string& name);  // null when unknown
  void Add(SpritePtr sprite);
  // Built-ins: "white", "rounded", "circle", "ring", "reticle_cross", "reticle_mil",
  // "reticle_dot", "fire_button", "bullet", "skull", "lock", "coin", "arrow", "hand".
  static SpritePtr MakeBuiltin(const std::string& name);
  // A maker asked for names that are neither added nor built in (the game's own pictures);
  // it answers null for names it does not know.
  void SetFallback(std::function<SpritePtr(const std::string&)> maker) { _fallback = std::move(maker); }

 private:
  std::map<std::string, SpritePtr> _sprites;
  std::function<SpritePtr(const std::string&)> _fallback;
};

}  // namespace eng
