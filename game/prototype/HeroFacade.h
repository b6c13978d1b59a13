// HeroFacade: the hero's scene references, read-only for the cameras, the aim and the
// scripted scenarios. The renderers of the hero and its weapon are collected when it is
// created (inactive skins included).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Light;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game::proto {

class HeroAnimatorSetter;
class IKController;
class LookRotator;
class StickmanMover;
class WeaponGuide;

// Lets the hero's users reach its parts without depending on the component class. A part may be
// unassigned, in which case its getter gives null, so callers test the pointer before use.
class IHeroFacade {
 public:
  virtual ~IHeroFacade() = default;
  virtual eng::Transform* Transform() const = 0;
  virtual eng::Transform* ShoulderCamPos() const = 0;
  virtual eng::Transform* AimCamPos() const = 0;
  virtual eng::Transform* AimCamParent() const = 0;
  virtual eng::Transform* AimCamTargetParent() const = 0;
  virtual eng::Transform* AimCamTarget() const = 0;
  virtual eng::Transform* DefaultZoomCamTarget() const = 0;
  // The method has the same name as the class it returns; inside this class the plain name means
  // the method, so the type needs the proto:: prefix.
  virtual proto::LookRotator* LookRotator() const = 0;
  virtual HeroAnimatorSetter* AnimatorSetter() const = 0;
  virtual IKController* IK() const = 0;
  virtual StickmanMover* Mover() const = 0;
  virtual WeaponGuide* Weapon() const = 0;
  virtual eng::Light* FireLight() const = 0;
  virtual eng::ParticleSystem* ShootFX() const = 0;
  // Refers to the live list, not a snapshot. CollectRenderers refills it and invalidates
  // iterators, so do not call that while looping, and test each handle before use.
  virtual const std::vector<eng::Handle<eng::MeshRenderer>>& MeshRenderers() const = 0;
  // Collects the renderers of the hero and its weapon again (models build theirs when they go live).
  virtual void CollectRenderers() = 0;
};

class HeroFacade final : public eng::Component, public IHeroFacade {
 public:
  HeroFacade() = default;
  // Written by hand to leave out the renderer list. Declaring it suppresses the implicit default
  // constructor, which is why that one is defaulted explicitly above.
  HeroFacade(const HeroFacade& o);
  void Describe(eng::Fields& f) override;
  void OnCreate() override;

  // The component's own transform, so unlike the other points it needs no assigned handle.
  eng::Transform* Transform() const override { return GetTransform(); }
  eng::Transform* ShoulderCamPos() const override { return _shoulderCamPos.Get(); }
  eng::Transform* AimCamPos() const override { return _aimCamPos.Get(); }
  eng::Transform* AimCamParent() const override { return _aimCamParent.Get(); }
  eng::Transform* AimCamTargetParent() const override { return _aimCamTargetParent.Get(); }
  eng::Transform* AimCamTarget() const override { return _aimCamTarget.Get(); }
  eng::Transform* DefaultZoomCamTarget() const override { return _defaultZoomCamTarget.Get(); }
  proto::LookRotator* LookRotator() const override;
  HeroAnimatorSetter* AnimatorSetter() const override;
  IKController* IK() const override;
  StickmanMover* Mover() const override;
  WeaponGuide* Weapon() const override;
  eng::Light* FireLight() const override;
  eng::ParticleSystem* ShootFX() const override;
  const std::vector<eng::Handle<eng::MeshRenderer>>& MeshRenderers() const override { return _meshRenderers; }
  void CollectRenderers() override;

 private:
  // Camera points are separate scene transforms that the facade refers to but does not own. Each
  // one must also appear in Describe and in the copy constructor.
  eng::Handle<eng::Transform> _shoulderCamPos, _aimCamPos, _aimCamParent, _aimCamTargetParent, _aimCamTarget, _defaultZoomCamTarget;
  eng::Handle<proto::LookRotator> _lookRotator;
  eng::Handle<HeroAnimatorSetter> _animatorSetter;
  eng::Handle<IKController> _ikController;
  eng::Handle<StickmanMover> _mover;
  eng::Handle<WeaponGuide> _weaponGuide;
  eng::Handle<eng::Light> _fireLight;
  eng::Handle<eng::ParticleSystem> _shootFX;
  // Derived data: empty until the first CollectRenderers, neither described nor copied.
  std::vector<eng::Handle<eng::MeshRenderer>> _meshRenderers;
};

}  // namespace game::proto
