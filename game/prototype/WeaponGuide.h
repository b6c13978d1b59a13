// WeaponGuide holds the weapon, which comes as one of several interchangeable looks
// (WeaponSkin). The shoot point and the left-hand targets are those of the current skin.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game::proto {

class WeaponSkin final : public eng::Component {
 public:
  WeaponSkin() = default;
  WeaponSkin(const WeaponSkin& o)
      : eng::Component(o), _shootPoint(o._shootPoint), _leftHandLimbTarget(o._leftHandLimbTarget),
        _aimLeftHandLimbTarget(o._aimLeftHandLimbTarget), _leftHandBodyIKTarget(o._leftHandBodyIKTarget), _rigidbodies(o._rigidbodies),
        _colliders(o._colliders), _material(o._material) {}
  void Describe(eng::Fields& f) override;
  // A skin may be the weapon's model painted with another of its materials.
  void OnEnable() override;
  void OnStart() override;

  eng::Transform* ShootPoint() const { return _shootPoint.Get(); }
  eng::Transform* LeftHandLimbTarget() const { return _leftHandLimbTarget.Get(); }
  eng::Transform* AimLeftHandLimbTarget() const { return _aimLeftHandLimbTarget.Get(); }
  eng::Transform* LeftHandBodyIKTarget() const { return _leftHandBodyIKTarget.Get(); }
  const std::vector<eng::Handle<eng::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
  const std::vector<eng::Handle<eng::Collider>>& Colliders() const { return _colliders; }

 private:
  eng::Handle<eng::Transform> _shootPoint, _leftHandLimbTarget, _aimLeftHandLimbTarget, _leftHandBodyIKTarget;
  std::vector<eng::Handle<eng::Rigidbody>> _rigidbodies;
  std::vector<eng::Handle<eng::Collider>> _colliders;
  std::string _material;  // a material of the model below this skin; empty: as modelled
  void ApplyLook();
};

class WeaponGuide final : public eng::Component {
 public:
  WeaponGuide() = default;
  WeaponGuide(const WeaponGuide& o) : eng::Component(o), _weaponSkins(o._weaponSkins), _currentSkin(o._currentSkin) {}
  void Describe(eng::Fields& f) override;

  // Shows the skin at index and hides the others; an index outside the list hides all and
  // keeps the current skin.
  void SetSkin(int index);
  // A uniformly random skin (the shared seeded generator).
  void SetRandomSkin();
  // The current skin falls: its bodies turn dynamic, its colliders go to DroppedWeapon.
  void DetachWeapon();
  // Parents obj to the shoot point with no offset; detachAfter puts it back at the root
  // at once, keeping its world pose. AlignRoutine detaches a frame later.
  void AlignToShootPoint(eng::Transform* obj, bool detachAfter);
  void AlignRoutine(eng::Transform* obj, bool detachAfter);

  WeaponSkin* CurrentSkin() const { return _currentSkin.Get(); }
  size_t SkinCount() const { return _weaponSkins.size(); }
  eng::Transform* ShootPoint() const;
  eng::Transform* LeftHandLimbTarget() const;
  eng::Transform* AimLeftHandLimbTarget() const;
  eng::Transform* LeftHandBodyIKTarget() const;

 private:
  std::vector<eng::Handle<WeaponSkin>> _weaponSkins;
  eng::Handle<WeaponSkin> _currentSkin;
};

}  // namespace game::proto
