// Rig: a skeleton described in content (content/anim/rigs/*.json) and the code that
// builds it as a hierarchy of bone GameObjects. The description is plain data; the
// built bones belong to the object they are made under.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/BoneShape.h"
#include "engine/math/Math.h"

namespace eng {

class GameObject;

struct RigBoneDef {
  std::string Name;
  int Parent = -1;  // index of an earlier bone, -1 for the root
  Vec3 Position{0.f};  // rest pose, relative to the parent
  Quat Rotation{1, 0, 0, 0};
  bool HasShape = false;
  BoneShapeKind ShapeKind = BoneShapeKind::Box;
  Vec3 ShapeSize{0.1f};
  Vec3 ShapeCenter{0.f};
  Color ShapeTint{0.6f, 0.6f, 0.6f, 1.f};
};

struct RigDescription {
  std::string Name;
  std::vector<RigBoneDef> Bones;  // parents before children

  int FindBone(std::string_view name) const;
};

using RigPtr = std::shared_ptr<const RigDescription>;

// Reads a rig from JSON: {"name", "bones": [{"name", "parent", "position", "rotation"
// (Euler degrees), "shape": {"kind": "box"|"capsule"|"sphere", "size", "center", "tint"}}]}.
RigPtr ParseRig(std::string_view json, std::string_view source, std::vector<std::string>& errors);

// Builds the bones under `owner` in their rest pose, each with its BoneShape, and lists
// them in a RigBones on `owner` (added when missing). Returns the root bone's object.
GameObject* InstantiateRig(const RigDescription& rig, GameObject& owner);

}  // namespace eng
