// SkinnedMeshRenderer: a mesh whose vertices follow bones. The skin names one joint per
// palette entry with its inverse bind matrix; the renderer holds the bone transform that
// plays each joint (bones are ordinary objects, usually a rig's). Each frame the render
// system asks for the palette (bone pose times inverse bind, in the renderer's space) and
// the backend blends up to four of its matrices a vertex (on the GPU with GL).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

class Transform;

struct MeshSkin {
  std::vector<std::string> JointNames;
  std::vector<Mat4> InverseBind;  // one a joint: mesh space to the joint's space at bind time
  size_t JointCount() const { return InverseBind.size(); }
};

class SkinnedMeshRenderer final : public MeshRenderer {
 public:
  void SetSkin(std::shared_ptr<const MeshSkin> skin) { _skin = std::move(skin); }
  const std::shared_ptr<const MeshSkin>& GetSkin() const { return _skin; }
  // One bone a joint, in the skin's order; a missing (null) bone holds its joint at bind pose.
  void SetBones(const std::vector<Transform*>& bones);
  size_t BoneCount() const { return _bones.size(); }
  Transform* GetBone(size_t i) const;

  // Appends one matrix a joint of the skin to `out`: the bone's pose times the joint's
  // inverse bind matrix, in this renderer's local space.
  void AppendPalette(std::vector<Mat4>& out) const;
  // True when there is a skinned mesh and a skin that covers every joint it uses.
  bool CanSkin();
  // Same skin, same bones, same place: the palettes are equal (a body split by material).
  bool SharesPaletteWith(const SkinnedMeshRenderer& other) const;

  // Around the bones (the mesh at bind pose says little once a character lies down),
  // widened by the bind pose's largest half extent so limbs stay inside.
  const Bounds& WorldBounds() override;

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // The box around the bones' world positions (Any false: no bone left).
  struct BoneBox {
    Vec3 Min{0.f}, Max{0.f};
    bool Any = false;
  };
  // AppendPalette and the box around the bones from one walk over them: the render system
  // asks once a palette, then hands the box to every renderer sharing that palette.
  BoneBox AppendPaletteAndBoneBox(std::vector<Mat4>& out) const;
  // This frame's bounds from a box around these bones (the same bones as its own).
  void TakeBoneBox(const BoneBox& box);
  void SetBoundsFromBones(const Mesh& mesh, const BoneBox& box);

  std::shared_ptr<const MeshSkin> _skin;
  std::vector<Handle<Transform>> _bones;
  Bounds _skinBounds;
  uint64_t _boundsStamp = 0;
  uint32_t _skinBoundsMesh = 0;
  bool _boundsFromBones = false;
  uint32_t _checkedMesh = 0;
  bool _canSkin = false;
};

}  // namespace eng
