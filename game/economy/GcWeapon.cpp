/*
 * Answers for whichever rifle is in hand by resolving it anew on each stat call, so a changed
 * selection or a bought part takes effect at once. Recoil angle and shot timing come straight from
 * the weapon table, while the upgradable stats go through the upgrades service.
 */
#include "game/economy/GcWeapon.h"

#include "engine/di/Injector.h"
#include "game/config/LevelsConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/economy/IGcUpgrades.h"
#include "game/profile/GameProfile.h"

namespace game {

void GcWeapon::Inject(eng::Injector& in) {
  _gcUpgrades = in.Get<IGcUpgrades>();
  _levelSettings = in.Get<LevelSettings>();
  _gameProfile = in.Get<GameProfile>();
  _weaponsConfig = in.Get<WeaponsConfig>();
}

// The level's M16 flag overrides the player's selection without writing to the profile, so the
// chosen rifle is back on the next level without the flag.
EWeapon GcWeapon::CurrentWeapon() const { return _levelSettings->M16 ? EWeapon::M16 : _gameProfile->CurrentWeapon.Value(); }

const HeroWeaponConfig* GcWeapon::WeaponConfig() const {
  const auto it = _weaponsConfig->HeroWeapons.find(CurrentWeapon());
  return it == _weaponsConfig->HeroWeapons.end() ? nullptr : &it->second;
}

float GcWeapon::GetRecoilAngle() const {
  const HeroWeaponConfig* config = WeaponConfig();
  return config ? config->RecoilAngle : 0.f;
}

// A rifle missing from the table gives false here and a zero recoil angle above.
bool GcWeapon::IsLateUpdateShots() const {
  const HeroWeaponConfig* config = WeaponConfig();
  return config && config->LateUpdateShots;
}

// The magazine stat is a float sum, but rounds are whole: 30.6 gives 31.
int GcWeapon::GetAmmo() const { return RoundHalfToEven(_gcUpgrades->GetCurValue(CurrentWeapon(), EUpgrade::Magazine)); }
int GcWeapon::GetDamage() const { return _gcUpgrades->GetDamage(CurrentWeapon()); }
float GcWeapon::GetFireRate() const { return _gcUpgrades->GetCurValue(CurrentWeapon(), EUpgrade::FireRate_OLD); }
float GcWeapon::GetReloadTime() const { return _gcUpgrades->GetCurValue(CurrentWeapon(), EUpgrade::Reload); }
float GcWeapon::GetMaxZoom() const { return _gcUpgrades->GetCurValue(CurrentWeapon(), EUpgrade::Zoom); }
float GcWeapon::GetRange() const { return _gcUpgrades->GetCurValue(CurrentWeapon(), EUpgrade::Range); }
float GcWeapon::GetStability() const { return _gcUpgrades->GetCurValue(CurrentWeapon(), EUpgrade::Stability); }

}  // namespace game
