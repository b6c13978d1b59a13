/*
 * Keeps bones as handles in the order they were added and finds them by their object's current
 * name.
 */
#include "engine/anim/RigBones.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace eng {

Transform* RigBones::FindBone(std::string_view name) const {
  // A handle can yield null, so it is tested before the name is read.
  for (const auto& h : _bones)
    if (Transform* t = h.Get(); t && t->GetGameObject()->GetName() == name) return t;
  return nullptr;
}

Transform* RigBones::GetBone(size_t i) const { return i < _bones.size() ? _bones[i].Get() : nullptr; }

void RigBones::AddBone(Transform* bone) { _bones.emplace_back(bone); }

void RigBones::Describe(Fields& f) { f.Field("bones", _bones); }

}  // namespace eng
