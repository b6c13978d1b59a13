// Decal: a flat quad stuck on a surface (bullet holes, scorch marks, blood). The quad
// lies in the object's local XZ plane and faces its local +Y; PlaceOn sets that from a
// hit point and the surface normal. PlaceOnSurface refuses surfaces on the ignored layers
// and hides the decal, so marks never land on soldiers or glass whoever places them.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace eng {

class Decal : public Component {
 public:
  Vec2 Size{0.3f, 0.3f};  // metres, local X by local Z
  Color Tint{0.08f, 0.07f, 0.06f, 0.9f};
  uint32_t IgnoreLayers = 0;  // bit n: never placed on layer n

  bool AcceptsLayer(int layer) const { return layer < 0 || layer >= 32 || (IgnoreLayers >> layer & 1u) == 0; }
  // Moves the decal onto a surface: centred at point, facing along normal, turned
  // spinDegrees about it. Lifted a hair off the surface so it never fights it for depth.
  void PlaceOn(const Vec3& point, const Vec3& normal, float spinDegrees = 0.f);
  // PlaceOn when surfaceLayer is accepted (true); otherwise the decal is hidden where it
  // is (false) until it is placed again.
  bool PlaceOnSurface(const Vec3& point, const Vec3& normal, int surfaceLayer, float spinDegrees = 0.f);
  bool IsHidden() const { return _hidden; }

  // The mark's material (blood, bullet hole); none: the tinted soft mark.
  void SetMaterial(std::shared_ptr<Material> m) { _material = std::move(m); }
  const std::shared_ptr<Material>& GetMaterial() const { return _material; }

  void SetTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); }
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Texture> _texture;  // null: the soft round mark
  std::shared_ptr<Material> _material;
  bool _hidden = false;
};

}  // namespace eng
