// Material: a named shader and its named properties (colours, floats, textures with
// offset and scale). Renderers share materials; objects that share a mesh and a material
// are drawn together in one instanced draw.
//
// Shaders: "Lit" (sun, shadows, fog), "Unlit" (flat colour, fog), "Transparent" (lit,
// blended, sorted back to front), "Glow" (unlit and unfogged, brightest where the surface
// faces the camera, darker towards its outline: a body seen by its own heat). Properties
// every shader reads: "_Color" (default white), "_MainTex" (default none) with its offset
// and scale, "_Alpha" (default 1), "_Strength" (emission added to the lit colour; for Glow,
// the brightness, default 0). "_Thermal" (default 0): how far a particle system's colours
// move towards its material's "_Color" (blood seen through a thermal view).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace eng {

enum class ShaderKind : uint8_t { Lit, Unlit, Transparent, Glow };

class Material {
 public:
  explicit Material(std::string shader = "Lit");

  const std::string& ShaderName() const { return _shader; }
  static bool IsShaderName(std::string_view name);
  // An unknown name falls back to Lit (and says so in the log once).
  void SetShader(std::string shader);
  ShaderKind Kind() const { return _kind; }
  bool IsTransparent() const { return _kind == ShaderKind::Transparent; }

  // --- Properties ---
  void SetColor(std::string_view name, const Color& c);
  Color GetColor(std::string_view name) const;  // white when unset
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;  // the shader's default when unset
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
  const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;  // null when unset
  void SetTextureOffset(std::string_view name, const Vec2& offset);
  Vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vec2& scale);
  Vec2 GetTextureScale(std::string_view name) const;  // (1, 1) when unset
  bool HasProperty(std::string_view name) const;

  // Shortcuts for the main colour and texture.
  void SetMainColor(const Color& c) { SetColor("_Color", c); }
  Color MainColor() const { return GetColor("_Color"); }

  uint32_t Id() const { return _id; }

 private:
  struct ColorProp { std::string Name; Color Value; };
  struct FloatProp { std::string Name; float Value; };
  struct TextureProp {
    std::string Name;
    std::shared_ptr<Texture> Value;
    Vec2 Offset{0.f};
    Vec2 Scale{1.f};
  };
  TextureProp& TextureSlot(std::string_view name);
  const TextureProp* FindTexture(std::string_view name) const;

  std::string _shader;
  ShaderKind _kind = ShaderKind::Lit;
  std::vector<ColorProp> _colors;
  std::vector<FloatProp> _floats;
  std::vector<TextureProp> _textures;
  uint32_t _id;
};

}  // namespace eng
