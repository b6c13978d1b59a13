// FinalShotController: at each hero shot, decides whether this bullet will make the level's
// final kill, so the bullet camera can follow it. It looks where the scope's centre points
// (500 m, against what stops a bullet and can be hurt), then from the muzzle towards that
// point, and asks what the second ray strikes whether this damage finishes the level. A
// final bullet stops at its target and cannot miss. Nothing is followed while the remote
// switch is off; a tank driver's hit box is followed on any level, others only on levels
// that allow the bullet camera.
#pragma once

#include <optional>

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/gameplay/FinalBulletData.h"

namespace game {

class IGcWeapon;
class IHeroFacade;
class IRemoteConfig;
class IUiScopeView;
class LevelEvents;
struct LevelSettings;

class FinalShotController final : public eng::IInitializable, public eng::IDisposable {
 public:
  static constexpr float kCheckDistance = 500.f;
  // What the checks see: Default, NavMesh, Enemies, Armor and Explodable.
  static uint32_t CheckMask();

  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override;

  // The hit the bullet will make, when this shot is the final one to follow.
  std::optional<eng::RaycastHit> PredictFinalHit() const;

 private:
  void OnHeroShot(Bullet* bullet);

  LevelEvents* _levelEvents = nullptr;
  IHeroFacade* _heroFacade = nullptr;
  IGcWeapon* _gcWeapon = nullptr;
  IUiScopeView* _scopeView = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  IRemoteConfig* _remoteConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
