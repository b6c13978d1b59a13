/*
 * Holds the handles to the hero's parts and camera points, and keeps a list of the renderers below
 * its object. The handles are filled through Describe, while the renderer list is built by
 * searching the children. That search runs on creation and again whenever CollectRenderers is
 * called, as Hero does at its start.
 */
#include "game/prototype/HeroFacade.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/prototype/HeroAnimatorSetter.h"
#include "game/prototype/IKController.h"
#include "game/prototype/LookRotator.h"
#include "game/prototype/StickmanMover.h"
#include "game/prototype/WeaponGuide.h"

namespace game::proto {

// The renderer list is deliberately absent from the copy: it starts empty and is filled by the
// copy's own OnCreate. A new handle field must be added here by hand, or copies will lose it.
HeroFacade::HeroFacade(const HeroFacade& o)
    : eng::Component(o), _shoulderCamPos(o._shoulderCamPos), _aimCamPos(o._aimCamPos), _aimCamParent(o._aimCamParent),
      _aimCamTargetParent(o._aimCamTargetParent), _aimCamTarget(o._aimCamTarget), _defaultZoomCamTarget(o._defaultZoomCamTarget),
      _lookRotator(o._lookRotator), _animatorSetter(o._animatorSetter), _ikController(o._ikController), _mover(o._mover),
      _weaponGuide(o._weaponGuide), _fireLight(o._fireLight), _shootFX(o._shootFX) {}

// The renderer list has no entry because it is found at run time. A new reference needs a line
// here as well as in the copy constructor.
void HeroFacade::Describe(eng::Fields& f) {
  f.Field("shoulderCamPos", _shoulderCamPos);
  f.Field("aimCamPos", _aimCamPos);
  f.Field("aimCamParent", _aimCamParent);
  f.Field("aimCamTargetParent", _aimCamTargetParent);
  f.Field("aimCamTarget", _aimCamTarget);
  f.Field("defaultZoomCamTarget", _defaultZoomCamTarget);
  f.Field("lookRotator", _lookRotator);
  f.Field("animatorSetter", _animatorSetter);
  f.Field("ikController", _ikController);
  f.Field("mover", _mover);
  f.Field("weaponGuide", _weaponGuide);
  f.Field("fireLight", _fireLight);
  f.Field("shootFX", _shootFX);
}

HeroAnimatorSetter* HeroFacade::AnimatorSetter() const { return _animatorSetter.Get(); }
proto::LookRotator* HeroFacade::LookRotator() const { return _lookRotator.Get(); }
IKController* HeroFacade::IK() const { return _ikController.Get(); }
StickmanMover* HeroFacade::Mover() const { return _mover.Get(); }
WeaponGuide* HeroFacade::Weapon() const { return _weaponGuide.Get(); }
eng::Light* HeroFacade::FireLight() const { return _fireLight.Get(); }
eng::ParticleSystem* HeroFacade::ShootFX() const { return _shootFX.Get(); }

void HeroFacade::OnCreate() { CollectRenderers(); }

void HeroFacade::CollectRenderers() {
  std::vector<eng::MeshRenderer*> found;
  GetGameObject()->GetComponentsInChildren(found, true);
  // Replaces the former list, so repeated calls do not pile up duplicates. Raw pointers are turned
  // into handles here.
  _meshRenderers.assign(found.begin(), found.end());
}

}  // namespace game::proto
