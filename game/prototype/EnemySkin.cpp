/*
 * Binds the authored parts of one enemy look to handles and gives them out as plain pointers,
 * resolved anew at each call.
 */
#include "game/prototype/EnemySkin.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/IKController.h"
#include "game/prototype/RagdollToggle.h"
#include "game/prototype/WeaponGuide.h"

namespace game::proto {

// These names are the keys the authored data is matched by, so renaming one cuts its part off from
// existing data.
void EnemySkin::Describe(eng::Fields& f) {
  f.Field("animator", _animator);
  f.Field("ragdollToggle", _ragdollToggle);
  f.Field("weaponGuide", _weaponGuide);
  f.Field("head", _head);
  f.Field("outlineRoot", _outlineRoot);
  f.Field("ikController", _ikController);
  f.Field("damageablesHelper", _damageablesHelper);
}

// Null when the part is not set; callers check before use and should not keep the pointer across
// waits.
eng::Transform* EnemySkin::Head() const { return _head.Get(); }

eng::Animator* EnemySkin::Animator() const { return _animator.Get(); }
RagdollToggle* EnemySkin::Ragdoll() const { return _ragdollToggle.Get(); }
WeaponGuide* EnemySkin::Weapon() const { return _weaponGuide.Get(); }
eng::GameObject* EnemySkin::OutlineRoot() const { return _outlineRoot.Get(); }
IKController* EnemySkin::IK() const { return _ikController.Get(); }
DamageablesHelper* EnemySkin::Damageables() const { return _damageablesHelper.Get(); }

}  // namespace game::proto
