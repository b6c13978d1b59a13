// HeroGunShooter: fires the hero's rifle. A shot leaves only through the scope, while the
// cameras are not blending, no recoil kick runs and the weapon service allows fire. Sniper
// levels fire once per release of the fire button; M16 levels fire while it is held, in
// the update phase the rifle's record chooses, and the recoil kick (60 / fire rate
// seconds of game time) spaces the shots. Sits on the rifle pivot it kicks.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "engine/tween/Tween.h"

namespace eng {
class CameraBrain;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class CasingPool;
class HeroBulletsPool;
class HeroState;
class IEffectsSpawner;
class IGameplayInput;
class IGcWeapon;
class IHeroGunSkin;
class IUiScopeView;
class IZoomController;
class LevelEvents;
struct CameraConfig;
struct LevelSettings;
struct WeaponsConfig;

class HeroGunShooter : public eng::Component, public eng::IInjectable {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

  bool IsM16() const;
  bool CanShoot() const;
  bool IsRecoiling() const { return _recoilTween.IsAlive(); }

 private:
  void TryAutoShot(bool lateUpdate);
  void Shot();
  class Bullet* SpawnBullet();
  void ThrowCasing();
  void StartRecoil();
  void PlayMuzzleFlash();

  eng::Handle<eng::ParticleSystem> _muzzleFlashCamera;
  eng::Handle<eng::Transform> _m16CasingsSpawnPos;

  IZoomController* _zoomController = nullptr;
  HeroState* _heroState = nullptr;
  LevelEvents* _levelEvents = nullptr;
  IGcWeapon* _gcWeapon = nullptr;
  IHeroGunSkin* _heroGunSkin = nullptr;
  IGameplayInput* _gameplayInput = nullptr;
  IUiScopeView* _scopeView = nullptr;
  IEffectsSpawner* _effectsSpawner = nullptr;
  eng::CameraBrain* _cameraBrain = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  const CameraConfig* _cameraConfig = nullptr;
  const WeaponsConfig* _weaponsConfig = nullptr;
  HeroBulletsPool* _heroBulletsPool = nullptr;
  CasingPool* _casingPool = nullptr;
  eng::Sequence _recoilTween;
};

}  // namespace game
