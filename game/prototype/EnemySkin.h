// EnemySkin: one look of an enemy (its model, animator, ragdoll, weapon, IK and outline);
// an enemy has several and shows one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace game::proto {

class DamageablesHelper;
class IKController;
class RagdollToggle;
class WeaponGuide;

class EnemySkin final : public eng::Component {
 public:
  EnemySkin() = default;
  EnemySkin(const EnemySkin& o)
      : eng::Component(o), _animator(o._animator), _ragdollToggle(o._ragdollToggle), _weaponGuide(o._weaponGuide), _head(o._head),
        _outlineRoot(o._outlineRoot), _ikController(o._ikController), _damageablesHelper(o._damageablesHelper) {}
  void Describe(eng::Fields& f) override;

  eng::Animator* Animator() const;
  RagdollToggle* Ragdoll() const;
  WeaponGuide* Weapon() const;
  eng::Transform* Head() const;
  eng::GameObject* OutlineRoot() const;
  IKController* IK() const;
  DamageablesHelper* Damageables() const;

 private:
  eng::Handle<eng::Animator> _animator;
  eng::Handle<RagdollToggle> _ragdollToggle;
  eng::Handle<WeaponGuide> _weaponGuide;
  eng::Handle<eng::Transform> _head;
  eng::Handle<eng::GameObject> _outlineRoot;
  eng::Handle<IKController> _ikController;
  eng::Handle<DamageablesHelper> _damageablesHelper;
};

}  // namespace game::proto
