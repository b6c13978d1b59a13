/*
 * Connects the run-wide state and the movement input to the hero's parts, which are reached
 * through the facade. Inject must come before OnStart, which sets up the weapon and hands and then
 * subscribes to view, aim mode and movement. After that the subscriptions steer the mover, and
 * each frame OnUpdate passes the mover's velocity on to the animator.
 */
#include "game/prototype/Hero.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Operators.h"
#include "game/prototype/CameraController.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameState.h"
#include "game/prototype/HeroAnimatorSetter.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/IKController.h"
#include "game/prototype/Layers.h"
#include "game/prototype/MouseAndKeyboardControl.h"
#include "game/prototype/StickmanMover.h"
#include "game/prototype/WeaponGuide.h"

namespace game::proto {

void Hero::Inject(eng::Injector& in) {
  _gameState = in.Get<GameState>();
  _heroFacade = in.Get<IHeroFacade>();
  _moverConfig = in.Get<MoverConfig>();
  _heroConfig = in.Get<HeroConfig>();
  _control = in.Get<IMouseAndKeyboardControl>();
  _cameraController = in.Get<ICameraController>();
}

bool Hero::AimMode() const { return _gameState && _gameState->AimMode.Value(); }

void Hero::OnStart() {
  if (!_heroFacade) return;
  IHeroFacade& facade = *_heroFacade;
  // Models build their renderers when they go live: collect them now, all of them in place.
  facade.CollectRenderers();
  if (IKController* ik = facade.IK()) ik->RightArmBendWeight = _heroConfig->RightArmBendWeight;
  if (WeaponGuide* weapon = facade.Weapon()) {
    weapon->SetSkin(0);
    // The left hand and the aim take their targets from the weapon, so this needs both parts
    // present.
    if (IKController* ik = facade.IK()) {
      ik->SetDefaultLeftHandLimbTarget(weapon->LeftHandLimbTarget());
      ik->SetAimIKTransform(weapon->ShootPoint());
    }
  }
  // The renderer list is read at each view change, not captured, so a later CollectRenderers takes
  // effect here. Entries whose handle is empty are skipped.
  _lifetimeDisposables.Add(_gameState->ActiveView.Subscribe([this](const EView& view) {
    const int layer = view == EView::Aiming ? Layers::NoVisible : Layers::Default;
    for (const auto& r : _heroFacade->MeshRenderers())
      if (eng::MeshRenderer* renderer = r.Get()) renderer->GetGameObject()->SetLayer(layer);
  }));
  _lifetimeDisposables.Add(_gameState->AimMode.Subscribe([this](const bool& aim) {
    HeroAnimatorSetter* animator = _heroFacade->AnimatorSetter();
    if (!aim) {
      if (animator) animator->EnableMoveOrIdle();
      return;
    }
    // Clears the last motion vector; otherwise the hero would keep walking on it, since movement
    // input is ignored while aiming.
    if (StickmanMover* mover = _heroFacade->Mover()) mover->SetMotionVector(eng::Vec3(0.f));
    if (animator) animator->EnableAim();
  }));
  _lifetimeDisposables.Add(_control->MoveDirection().Subscribe([this](const eng::Vec2& v) {
    // Keeps movement input from overwriting the zero vector set on entering aim mode.
    if (AimMode()) return;
    if (StickmanMover* mover = _heroFacade->Mover()) mover->SetMotionVector(_cameraController->ConvertWASDToWorld(v));
  }));
}

void Hero::OnUpdate() {
  // With DisableAnimator set, the animator's speed values are no longer fed, but movement itself
  // goes on.
  if (!_heroFacade || !_moverConfig || _moverConfig->DisableAnimator) return;
  HeroAnimatorSetter* animator = _heroFacade->AnimatorSetter();
  StickmanMover* mover = _heroFacade->Mover();
  if (animator && mover) animator->SetVelocity(mover->Velocity(), eng::Time::DeltaTime());
}

}  // namespace game::proto
