/*
 * Turns control events into aiming and shooting for the hero. OnStart subscribes the handlers, and
 * CanAct holds back those that need aim mode on and no reload running. The aim lives in two
 * angles, _angleX for turning sideways and _angleY for up and down, plus a recoil offset;
 * SetRotation puts them together on the camera target. View changes are published through
 * ActiveView in GameState, to which the aim marker also listens. _aimViewEnabled tells whether the
 * zoomed view is open and decides how a shot leaves.
 */
#include "game/prototype/AimControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "engine/tween/Tweens.h"
#include "game/prototype/AimViews.h"
#include "game/prototype/Bullet.h"
#include "game/prototype/CameraController.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameState.h"
#include "game/prototype/HeroAnimatorSetter.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/IKController.h"
#include "game/prototype/Layers.h"
#include "game/prototype/MouseAndKeyboardControl.h"
#include "game/prototype/WeaponGuide.h"

namespace game::proto {
namespace {
// Maps an angle into (-180, 180], so that the limits in Drag work on signed values. fmod keeps the
// sign and stays within one turn, so one correction is enough: 350 becomes -10, -190 becomes 170
// and -180 becomes 180.
float Fold(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a <= -180.f) a += 360.f;
  if (a > 180.f) a -= 360.f;
  return a;
}
}  // namespace

// The marker is fetched with TryGet and may be absent, so each use of it is checked for null.
void AimControl::Inject(eng::Injector& in) {
  _control = in.Get<IMouseAndKeyboardControl>();
  _gameState = in.Get<GameState>();
  _gameEvents = in.Get<GameEvents>();
  _heroConfig = in.Get<HeroConfig>();
  _heroFacade = in.Get<IHeroFacade>();
  _cameraController = in.Get<ICameraController>();
  _aimMarker = in.TryGet<IAimMarkerView>();
  _defaultPool = in.Get<HeroDefaultBulletPool>();
  _zoomPool = in.Get<HeroZoomBulletPool>();
}

void AimControl::OnStart() {
  if (!_control) return;
  if (eng::Light* light = _heroFacade->FireLight()) light->SetEnabled(false);
  _lifetimeDisposables.Add(_control->AimModeToggle().Subscribe([this](const eng::Unit&) { ToggleAimMode(); }));
  _lifetimeDisposables.Add(_control->RMB_Pressed().Subscribe([this](const eng::Unit&) {
    if (CanAct()) OpenAimView();
  }));
  // The view may be closed by the time the button comes up, after a reload for example, or may not
  // have opened at all; the flag keeps such a release from changing ActiveView.
  _lifetimeDisposables.Add(_control->RMB_Released().Subscribe([this](const eng::Unit&) {
    if (CanAct() && _aimViewEnabled) CloseAimView();
  }));
  _lifetimeDisposables.Add(_control->RMB_DeltaChanged().Subscribe([this](const eng::Vec2& d) {
    if (CanAct() && _aimViewEnabled) Drag(d);
  }));
  _lifetimeDisposables.Add(_control->Fire().Subscribe([this](const eng::Unit&) { TryFire(); }));
  // A reload closes the view for good: when it ends with the button still held, a new press is
  // needed to open it again.
  _lifetimeDisposables.Add(_gameState->Reloading.Subscribe([this](const bool& reloading) {
    if (reloading && _aimViewEnabled) CloseAimView();
  }));
  _lifetimeDisposables.Add(_gameState->ActiveView.Subscribe([this](const EView& view) {
    if (_aimMarker) _aimMarker->Show(view == EView::Aiming);
  }));
}

bool AimControl::CanAct() const { return _gameState->AimMode.Value() && !_gameState->Reloading.Value(); }

void AimControl::ToggleAimMode() {
  // The reload owns the view until it ends; aim mode cannot change under it.
  if (_gameState->Reloading.Value()) return;
  const bool aim = !_gameState->AimMode.Value();
  _gameState->AimMode.SetValue(aim);
  if (IKController* ik = _heroFacade->IK()) ik->SetAimState(aim);  // no blend once dead
  // AimMode has to be changed before this, because CloseAimView reads it to choose the view and so
  // ends on World1 here.
  if (!aim && _aimViewEnabled) {
    CloseAimView();
    return;
  }
  _gameState->ActiveView.SetValue(aim ? EView::RightShoulder : EView::World1);
}

void AimControl::OpenAimView() {
  _aimViewEnabled = true;
  eng::Transform* parent = _heroFacade->AimCamTargetParent();
  if (const eng::Camera* cam = eng::Camera::Main(); cam && parent) {
    const eng::Ray ray = cam->ScreenPointToRay(_control->MousePosBeforeLock());
    eng::RaycastHit hit;
    // Aims at the point of the NavMesh layer under the cursor, as it was before the mouse was
    // locked. LookAt does the geometry and the angles are read back in the parent's local space,
    // which is what SetRotation writes. If nothing is hit, the angles of the previous aim stay.
    if (eng::PhysicsWorld::Get().Raycast(ray.Origin, ray.Direction, 100000.f, Layers::Mask({Layers::NavMesh}), hit)) {
      parent->LookAt(hit.Point);
      const eng::Vec3 euler = parent->GetLocalEulerAngles();
      // The names cross over: rotation about x is the up and down angle _angleY, rotation about y
      // the sideways angle _angleX.
      _angleY = Fold(euler.x);
      _angleX = Fold(euler.y);
    }
  }
  if (eng::Light* light = _heroFacade->FireLight()) light->SetEnabled(true);
  // Comes before the change of ActiveView, so that damping is already off when the aiming view
  // takes over.
  ApplyAim(true);
  _previousView = _gameState->ActiveView.Value();
  _gameState->ActiveView.SetValue(EView::Aiming);
}

void AimControl::CloseAimView() {
  _aimViewEnabled = false;
  if (eng::Light* light = _heroFacade->FireLight()) light->SetEnabled(false);
  _gameState->ActiveView.SetValue(_gameState->AimMode.Value() ? EView::RightShoulder : EView::World1);
}

void AimControl::Drag(const eng::Vec2& d) {
  // Both angles are kept within plus and minus their limit. With a sensitivity of 0.1 and a limit
  // of 30, an angle of 29 and a drag of 20 give 31, held at 30.
  _angleX = std::clamp(_angleX + d.x * _heroConfig->AimSensitivityX, -_heroConfig->AimMaxAngleX, _heroConfig->AimMaxAngleX);
  _angleY = std::clamp(_angleY - d.y * _heroConfig->AimSensitivityY, -_heroConfig->AimMaxAngleY, _heroConfig->AimMaxAngleY);
  ApplyAim(false);
  // The marker follows the drag itself and not the limited angles, so it still reacts when the aim
  // has reached its limit.
  if (_aimMarker)
    _aimMarker->MoveTo(eng::Vec2(d.x * _heroConfig->AimSensitivityX, d.y * _heroConfig->AimSensitivityY) * -_heroConfig->UIAimSensitivity,
                       _heroConfig->UIAimDamping);
}

// Recoil is added only here and not stored in _angleY. The aim therefore comes back to its place
// when the offset reaches 0, and a drag during the recoil is kept.
void AimControl::SetRotation() {
  if (eng::Transform* parent = _heroFacade->AimCamTargetParent())
    parent->SetLocalEulerAngles({_angleY + _recoilOffset, _angleX, 0.f});
}

void AimControl::ApplyAim(bool force) {
  if (!force) {
    SetRotation();
    return;
  }
  // The camera must jump to the new aim, not swing to it: no damping for two frames.
  _cameraController->SetAimCamZeroDamping();
  // The rotation waits for the two frames as well. It reads the angles when it runs, so a drag
  // made in between is not lost.
  _lifetimeDisposables.Add((eng::Observable::Return(eng::Unit{}) | eng::rx::DelayFrame(2)).Subscribe([this](const eng::Unit&) {
    _cameraController->SetAimCamDefaultDamping();
    SetRotation();
  }));
}

// Turns the aim to a given point at once, without opening the view or changing the damping. The
// angles are stored as they come; the limits of Drag take hold with the next drag.
void AimControl::Aim(eng::Transform* aimPoint) {
  if (!aimPoint) {
    eng::Log::Error("Prototype", "Aim Target is null");
    return;
  }
  eng::Transform* parent = _heroFacade->AimCamTargetParent();
  if (!parent) return;
  parent->LookAt(aimPoint->GetPosition());
  const eng::Vec3 euler = parent->GetLocalEulerAngles();
  _angleY = Fold(euler.x);
  _angleX = Fold(euler.y);
  ApplyAim(false);
}

// One shot, in or out of the zoomed view: the event goes out first, then recoil, muzzle flash,
// projectile and animation. The weapon, effect, light and animator may each be null, and only
// their own part is then left out.
void AimControl::TryFire() {
  if (!CanAct()) return;
  _gameEvents->HeroFired.Execute();
  // Recoil: kicked up, then back over the recovery time.
  _recoil.Kill();
  // Each shot starts again from the full kick instead of adding to the last: with a RecoilAngle of
  // 2 the offset jumps to -2 and runs back to 0. The earlier tween had to be killed, or two would
  // write the offset in turn.
  _recoilOffset = -_heroConfig->RecoilAngle;
  _recoil = eng::tween::To<float>([this] { return _recoilOffset; },
                                  [this](const float& v) {
                                    _recoilOffset = v;
                                    SetRotation();
                                  },
                                  0.f, _heroConfig->RecoilDuration)
                .SetLink(GetGameObject());
  // Muzzle flash.
  WeaponGuide* weapon = _heroFacade->Weapon();
  if (eng::ParticleSystem* fx = _heroFacade->ShootFX()) {
    if (weapon) weapon->AlignToShootPoint(fx->GetTransform(), false);
    fx->Play();
    // In the zoomed view the effect hangs on the camera target with no offset or turn of its own,
    // so it moves with the aim; otherwise it is placed at the weapon's shoot point.
    if (_aimViewEnabled && _heroFacade->AimCamTargetParent()) {
      fx->GetTransform()->SetParent(_heroFacade->AimCamTargetParent(), false);
      fx->GetTransform()->SetLocalPose(eng::Vec3(0.f), eng::Quat(1, 0, 0, 0));
    } else if (weapon) {
      weapon->AlignToShootPoint(fx->GetTransform(), false);
    }
  }
  if (eng::Light* light = _heroFacade->FireLight()) {
    // A quick second shot must end the previous fade, which would otherwise keep pulling down the
    // new intensity and stop the restarted effect when it completes.
    _flash.Kill();
    light->Intensity = _heroConfig->FlashIntensity;
    // The light may be gone before the fade ends, so the callbacks ask the handle at each step.
    // The facade is captured as a plain pointer and has to outlive the tween.
    eng::Handle<eng::Light> handle(light);
    IHeroFacade* facade = _heroFacade;
    _flash = eng::tween::To<float>([handle] { return handle.Get() ? handle.Get()->Intensity : 0.f; },
                                   [handle](const float& v) {
                                     if (eng::Light* l = handle.Get()) l->Intensity = v;
                                   },
                                   0.f, _heroConfig->FlashDuration)
                 .SetLink(GetGameObject())
                 .OnComplete([facade] {
                   if (eng::ParticleSystem* fx = facade->ShootFX()) fx->Stop();
                 });
  }
  // The projectile.
  BulletData data;
  // Taken once, so that speed, starting transform and pool agree for this shot.
  const bool zoom = _aimViewEnabled;
  data.Speed = zoom ? _heroConfig->ProjectileSpeedInZoomMode : _heroConfig->ProjectileSpeed;
  // Outside the zoomed view and without a weapon this is null, and the shot is still handed to the
  // pool.
  data.AlignParent = zoom ? _heroFacade->AimCamTargetParent() : (weapon ? weapon->ShootPoint() : nullptr);
  data.ID = _projID++;
  data.StartOffsetY = _heroConfig->ProjectileOffsetInZoomMode;
  data.AngleScatter = 0.f;
  data.IgnoreCharacterPartHit = false;
  data.MaxRange = _heroConfig->ProjectileMaxRange;
  data.Lifetime = _heroConfig->ProjectileLifetime;
  // Captures nothing, so it stays valid if the bullet lands after this component is gone.
  data.HitAction = [](IDamageable& receiver, const eng::Vec3& point, const eng::Vec3& direction) {
    receiver.TakeShootDamage(point, direction);
  };
  if (zoom) _zoomPool->Fire(std::move(data));
  else _defaultPool->Fire(std::move(data));
  if (HeroAnimatorSetter* animator = _heroFacade->AnimatorSetter()) animator->Fire();
}

}  // namespace game::proto
