// RigBones: the bone table of one character, on its root object. Bones are ordinary
// GameObjects below it; this keeps them by name (parents before children) so the
// animator, the IK solvers and a ragdoll builder can map bones without walking the tree.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Transform;

class RigBones final : public Component {
 public:
  // A bone by its object's name, or null.
  Transform* FindBone(std::string_view name) const;
  size_t BoneCount() const { return _bones.size(); }
  Transform* GetBone(size_t i) const;
  void AddBone(Transform* bone);

  void Describe(Fields& f) override;

 private:
  std::vector<Handle<Transform>> _bones;
};

}  // namespace eng
