// MeshRenderer: draws a shared mesh with a shared material at its object's pose. The mesh
// is either set in code or made from an authored primitive; the material either set in
// code or made from the authored shader name and colour (renderers with the same shader
// and colour then share one material, so they batch).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  const std::shared_ptr<const Mesh>& GetMesh();
  void SetPrimitive(PrimitiveType type);
  void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
  // The material, made from the authored shader and colour on first use.
  const std::shared_ptr<Material>& GetMaterial();

  bool CastShadows = true;
  bool ReceiveShadows = true;

  // World-space box around the mesh, cached while the transform does not move.
  virtual const Bounds& WorldBounds();

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // Where this frame's palette starts in the frame's bone list; kNoPalette: drawn rigid.
  static constexpr uint32_t kNoPalette = 0xffffffffu;
  uint32_t PaletteBase() const { return _paletteBase; }

 protected:
  friend class RenderSystem;
  uint32_t _paletteBase = kNoPalette;

 private:
  PrimitiveType _primitive = PrimitiveType::None;
  std::string _shader = "Lit";
  Color _color{1.f};
  std::string _texture;        // a built-in surface: "ground", "concrete", "camouflage"; empty: none
  Vec2 _textureScale{1.f};     // tiling of that texture
  std::shared_ptr<const Mesh> _mesh;
  std::shared_ptr<Material> _material;
  Bounds _worldBounds;
  uint32_t _boundsVersion = 0;
  uint32_t _boundsMesh = 0;
};

}  // namespace eng
