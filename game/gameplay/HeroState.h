// HeroState: the hero's magazine, reload and health for one level. The magazine is filled
// for the rifle in hand at start, again when the rifle changes and after every upgrade.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/math/Math.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace game {

class IGcUpgrades;
class IGcWeapon;
struct BalanceConfig;
struct GameProfile;

class HeroState final : public eng::IInitializable, public eng::IDisposable {
 public:
  HeroState() = default;
  HeroState(IGcWeapon& weapon, IGcUpgrades& upgrades, const BalanceConfig& balance, GameProfile& profile)
      : _gcWeapon(&weapon), _gcUpgrades(&upgrades), _balanceConfig(&balance), _gameProfile(&profile) {}
  void Inject(eng::Injector& in);

  eng::ReactiveProperty<int> BulletsCur{0};
  eng::ReactiveProperty<int> BulletsMax{0};
  eng::ReactiveProperty<bool> IsReload{false};
  // Game-clock times (scaled seconds since start) of the running reload.
  float ReloadBgnTime = 0.f;
  float ReloadEndTime = 0.f;
  eng::ReactiveProperty<int> HpCur{0};
  eng::ReactiveProperty<int> HpMax{0};
  eng::ReactiveProperty<bool> IsDead{false};  // HpCur is 0 or below
  // Where an enemy bullet struck the hero.
  eng::ReactiveCommand<eng::Vec3> OnHit;
  // A recoil kick began; carries its whole length in seconds.
  eng::ReactiveCommand<float> RecoilBegin;

  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }
  void InitHp();
  void InitAmmo();
  // The magazine refilled at the end of a reload; its size stays.
  void Reload();

 private:
  IGcWeapon* _gcWeapon = nullptr;
  IGcUpgrades* _gcUpgrades = nullptr;
  const BalanceConfig* _balanceConfig = nullptr;
  GameProfile* _gameProfile = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
