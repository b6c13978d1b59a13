/*
 * Turns fire input into shots by one of two routes: sniper levels subscribe to the fire event at
 * start, M16 levels poll the held button each frame. Both routes ask CanShoot and then run Shot,
 * which spends a cartridge, spawns the bullet, starts the recoil, plays the effects and tells
 * LevelEvents. The recoil sequence links one shot to the next, because CanShoot refuses while it
 * is alive.
 */
#include "game/gameplay/HeroGunShooter.h"

#include <limits>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/config/CameraConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/economy/IGcWeapon.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/CasingPool.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/gameplay/IZoomController.h"
#include "game/gameplay/LevelEvents.h"
#include "game/props/SoundController.h"
#include "game/ui/IUiScopeView.h"

namespace game {

namespace {
// The braces fix the order of the draws: x, then y, then z.
eng::Vec3 RandomSigned() { return {eng::Random::Range(-1.f, 1.f), eng::Random::Range(-1.f, 1.f), eng::Random::Range(-1.f, 1.f)}; }
}  // namespace

void HeroGunShooter::Inject(eng::Injector& in) {
  _zoomController = in.Get<IZoomController>();
  _heroState = in.Get<HeroState>();
  _levelEvents = in.Get<LevelEvents>();
  _gcWeapon = in.Get<IGcWeapon>();
  // Services fetched with TryGet are optional, and their uses below check for null.
  _heroGunSkin = in.TryGet<IHeroGunSkin>();
  _gameplayInput = in.Get<IGameplayInput>();
  _scopeView = in.Get<IUiScopeView>();
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _cameraBrain = in.TryGet<eng::CameraBrain>();
  _levelSettings = in.Get<LevelSettings>();
  _cameraConfig = in.Get<CameraConfig>();
  _weaponsConfig = in.Get<WeaponsConfig>();
  _heroBulletsPool = in.Get<HeroBulletsPool>();
  _casingPool = in.TryGet<CasingPool>();
}

void HeroGunShooter::Describe(eng::Fields& f) {
  f.Field("_muzzleFlashCamera", _muzzleFlashCamera);
  f.Field("_m16CasingsSpawnPos", _m16CasingsSpawnPos);
}

bool HeroGunShooter::IsM16() const { return _levelSettings && _levelSettings->M16; }

void HeroGunShooter::OnStart() {
  // M16 levels are polled in TryAutoShot instead; subscribing as well would give them a second way
  // to fire.
  if (IsM16() || !_gameplayInput) return;
  _lifetimeDisposables += _gameplayInput->OnFire().Subscribe([this](const eng::Unit&) {
    if (CanShoot()) Shot();
  });
}

void HeroGunShooter::OnUpdate() { TryAutoShot(false); }
void HeroGunShooter::OnLateUpdate() { TryAutoShot(true); }

void HeroGunShooter::OnDestroy() { _recoilTween.Kill(); }

void HeroGunShooter::TryAutoShot(bool lateUpdate) {
  // Both update phases call this, and only the one matching the rifle's flag goes on, so a frame
  // gives at most one attempt.
  if (!IsM16() || lateUpdate != _gcWeapon->IsLateUpdateShots()) return;
  if (_gameplayInput->IsFire().Value() && CanShoot()) Shot();
}

bool HeroGunShooter::CanShoot() const {
  if (_cameraBrain && _cameraBrain->IsBlending()) return false;
  if (!_zoomController->IsZoom().Value()) return false;
  if (_recoilTween.IsAlive()) return false;
  return _gcWeapon->CanShot();
}

void HeroGunShooter::Shot() {
  // May start the reload at once, when this was the last cartridge.
  _heroState->BulletsCur.SetValue(_heroState->BulletsCur.Value() - 1);
  // Spawned before the recoil starts, so the aim is read without this shot's kick.
  Bullet* bullet = SpawnBullet();
  if (IsM16()) ThrowCasing();
  StartRecoil();
  PlayMuzzleFlash();
  // Each rifle's own report, from the sound beside its muzzle.
  if (eng::Transform* muzzle = _heroGunSkin ? _heroGunSkin->GetMuzzle() : nullptr)
    if (auto* sound = muzzle->GetGameObject()->GetComponent<SoundController>()) sound->PlaySound();
  _levelEvents->OnHeroShot.Execute(bullet);
}

// Sniper bullets leave from this pivot along the ray through the scope's centre, or along the
// pivot's forward when there is no main camera. M16 bullets leave from the muzzle, which need not
// lie on that ray, so they are aimed at the point the ray hits.
Bullet* HeroGunShooter::SpawnBullet() {
  eng::Vec3 start = GetTransform()->GetPosition();
  eng::Vec3 dir = GetTransform()->Forward();
  if (const eng::Camera* camera = eng::Camera::Main()) dir = camera->ScreenPointToRay(_scopeView->ScopeCenterPos()).Direction;
  if (IsM16()) {
    // From the barrel towards what the scope's centre looks at.
    if (eng::Transform* muzzle = _heroGunSkin ? _heroGunSkin->GetMuzzle() : nullptr) start = muzzle->GetPosition();
    const eng::Camera* camera = eng::Camera::Main();
    eng::RaycastHit hit;
    if (camera) {
      const eng::Ray ray = camera->ScreenPointToRay(_scopeView->ScopeCenterPos());
      // The mask is that of the bullet's own type, so the aim point lies on a layer meant for it.
      // On a miss dir stays the ray's direction.
      if (eng::PhysicsWorld::Get().Raycast(ray.Origin, ray.Direction, std::numeric_limits<float>::infinity(),
                                           static_cast<uint32_t>(Layers::BulletMask(EBulletType::AntiEnemy)), hit))
        dir = eng::SafeNormalize(hit.Point - start);
    }
  }
  return _heroBulletsPool->Spawn(start, dir, EBulletType::AntiEnemy, _gcWeapon->GetDamage());
}

void HeroGunShooter::ThrowCasing() {
  eng::Transform* at = _m16CasingsSpawnPos.Get();
  if (!_casingPool || !at || !_weaponsConfig) return;
  const eng::Vec3 r1 = RandomSigned();
  const eng::Vec3 r2 = RandomSigned();
  eng::Rigidbody* casing = _casingPool->Spawn();
  casing->GetTransform()->SetPositionAndRotation(at->GetPosition(), at->GetRotation());
  // The velocity is given in the spawn point's axes and turned into world space, so casings leave
  // the same side of the rifle wherever it points.
  casing->SetVelocity(at->TransformDirection(_weaponsConfig->CasingsVelocityBase + _weaponsConfig->CasingsVelocityDeviation * r1));
  casing->SetAngularVelocity(_weaponsConfig->CasingsAngularVelocityMax * r2);
}

void HeroGunShooter::StartRecoil() {
  const float angle = _gcWeapon->GetRecoilAngle();
  const float fireRate = _gcWeapon->GetFireRate();
  // A rate of 600 gives 0.1 seconds; a rate of 0 gives a zero length instead of a division by
  // zero.
  const float period = fireRate > 0.f ? 60.f / fireRate : 0.f;
  const float up = _cameraConfig->RecoilTweenUpDuration;
  const float down = _cameraConfig->RecoilTweenDownDuration;
  const float total = up + down;
  // The configured durations only set the split: 0.05 up and 0.15 down give 0.25, so a 0.1 second
  // kick rises for 0.025 and falls for 0.075.
  const float upShare = total > 0.f ? up / total : 0.5f;
  _heroState->RecoilBegin.Execute(period);
  eng::Transform* t = GetTransform();
  _recoilTween = eng::tween::MakeSequence();
  // Negative x tips the barrel up. Both turns are relative and equal in size, so the kick adds no
  // lasting rotation.
  _recoilTween.Append(eng::tween::LocalRotate(t, eng::Vec3(-angle, 0.f, 0.f), upShare * period)
                          .SetRelative()
                          .SetEase(_cameraConfig->RecoilTweenUpEase));
  _recoilTween.Append(eng::tween::LocalRotate(t, eng::Vec3(angle, 0.f, 0.f), (1.f - upShare) * period)
                          .SetRelative()
                          .SetEase(_cameraConfig->RecoilTweenDownEase));
  _recoilTween.SetLink(GetGameObject());
}

void HeroGunShooter::PlayMuzzleFlash() {
  if (!IsM16()) {
    if (eng::ParticleSystem* flash = _muzzleFlashCamera.Get()) flash->Play();
    return;
  }
  eng::Transform* muzzle = _heroGunSkin ? _heroGunSkin->GetMuzzle() : nullptr;
  if (!muzzle || !_effectsSpawner) return;
  if (eng::GameObject* fx = _effectsSpawner->Spawn(muzzle->GetPosition(), EEffect::MuzzleFlashM16)) {
    fx->GetTransform()->SetRotation(muzzle->GetRotation());
    // Parented so that the flash moves with the barrel during the kick.
    fx->SetParent(muzzle->GetGameObject(), true);
  }
}

}  // namespace game
