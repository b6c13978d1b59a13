/*
 * Finds bones in a rig description and builds its hierarchy of objects in one pass over the bone
 * list.
 */
#include "engine/anim/Rig.h"

#include "engine/anim/RigBones.h"
#include "engine/core/GameObject.h"

namespace eng {

int RigDescription::FindBone(std::string_view name) const {
  for (size_t i = 0; i < Bones.size(); ++i)
    if (Bones[i].Name == name) return static_cast<int>(i);
  return -1;
}

GameObject* InstantiateRig(const RigDescription& rig, GameObject& owner) {
  RigBones* table = owner.GetComponent<RigBones>();
  if (!table) table = owner.AddComponent<RigBones>();
  std::vector<GameObject*> made(rig.Bones.size(), nullptr);
  GameObject* root = nullptr;
  for (size_t i = 0; i < rig.Bones.size(); ++i) {
    const RigBoneDef& def = rig.Bones[i];
    // Bones are made in list order, so a parent must stand earlier: when bone 2 names Parent 0,
    // made[0] is already filled. A negative Parent hangs the bone directly under owner.
    GameObject* parent = def.Parent >= 0 ? made[static_cast<size_t>(def.Parent)] : &owner;
    GameObject* bone = parent->CreateChild(def.Name);
    bone->GetTransform()->SetLocalPose(def.Position, def.Rotation);
    if (def.HasShape) {
      auto* shape = bone->AddComponent<BoneShape>();
      shape->Kind = def.ShapeKind;
      shape->Size = def.ShapeSize;
      shape->Center = def.ShapeCenter;
      shape->Tint = def.ShapeTint;
    }
    table->AddBone(bone->GetTransform());
    made[i] = bone;
    if (!root) root = bone;
  }
  return root;
}

}  // namespace eng
