/*
 * Shows or hides one rifle model by switching its mesh renderers, both those listed in its fields
 * and those its child models create at run time.
 */
#include "game/gameplay/HeroWeapon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/model/ModelInstance.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void HeroWeapon::Describe(eng::Fields& f) {
  f.Field("Type", Type);
  f.Field("Animator", Animator);
  f.Field("Muzzle", Muzzle);
  f.Field("_renderers", _renderers);
}

void HeroWeapon::EnableVisual(bool enable) {
  // A listed handle can resolve to null, and such an entry is skipped.
  for (const auto& r : _renderers)
    if (eng::MeshRenderer* renderer = r.Get()) renderer->SetEnabled(enable);
  // A model's renderers are built when it goes live, so no file can list them.
  std::vector<eng::ModelInstance*> models;
  GetGameObject()->GetComponentsInChildren(models, true);
  // The models are looked up again on each call, so one that goes live later keeps its own state
  // until the next call.
  for (const eng::ModelInstance* model : models)
    for (size_t i = 0; i < model->RendererCount(); ++i)
      if (eng::MeshRenderer* renderer = model->GetRenderer(i)) renderer->SetEnabled(enable);
}

}  // namespace game
