#include "game/gameplay/HeroWeapon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void HeroWeapon::Describe(eng::Fields& f) {
  f.Field("Type", Type);
  f.Field("Animator", Animator);
  f.Field("Muzzle", Muzzle);
  f.Field("_renderers", _renderers);
}

void HeroWeapon::EnableVisual(bool enable) {
  for (const auto& r : _renderers)
    if (eng::MeshRenderer* renderer = r.Get()) renderer->SetEnabled(enable);
}

}  // namespace game
