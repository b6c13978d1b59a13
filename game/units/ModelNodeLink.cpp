/*
 * Re-parents objects once, at creation: this object goes under one named node of the model above
 * it, then another named node comes under this object. An empty name skips its step, and a missing
 * model or node is logged and leaves that link undone.
 */
#include "game/units/ModelNodeLink.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/model/ModelInstance.h"
#include "game/util/Logger.h"

namespace game {

void ModelNodeLink::OnCreate() {
  eng::GameObject* go = GetGameObject();
  eng::GameObject* parent = go->GetParent();
  eng::ModelInstance* model = parent ? parent->GetComponentInParent<eng::ModelInstance>(true) : nullptr;
  if (!model) {
    Logger::LogError(EModule::Default, "ModelNodeLink: no model above " + go->GetName());
    return;
  }
  if (!Bone.empty()) {
    // The flag false keeps the local pose, so the part lands relative to the bone.
    if (eng::GameObject* bone = model->FindNode(Bone)) GetTransform()->SetParent(bone->GetTransform(), false);
    else Logger::LogError(EModule::Default, "ModelNodeLink: the model has no node " + Bone + " for " + go->GetName());
  }
  // Runs after the bone step, so the adopted node's offset is taken from this object's final
  // place.
  if (!Adopt.empty()) {
    if (eng::GameObject* node = model->FindNode(Adopt)) node->GetTransform()->SetParent(GetTransform(), true);
    else Logger::LogError(EModule::Default, "ModelNodeLink: the model has no node " + Adopt + " for " + go->GetName());
  }
}

void ModelNodeLink::Describe(eng::Fields& f) {
  f.Field("Bone", Bone);
  f.Field("Adopt", Adopt);
}

}  // namespace game
