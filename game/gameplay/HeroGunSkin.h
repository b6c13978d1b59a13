// HeroGunSkin: chooses which first-person rifle model is in the hero's hands: the M16 on
// M16 levels, else the bonus rifle when the player owns it, else the equipped rifle. Chosen
// at start and again whenever the equipped rifle or the bonus flag changes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "game/config/EWeapon.h"
#include "game/gameplay/IHeroGunSkin.h"

namespace game {

class HeroWeapon;
struct GameProfile;
struct LevelSettings;

class HeroGunSkin : public eng::Component, public eng::IInjectable, public IHeroGunSkin {
 public:
  static EWeapon ChooseSkin(bool m16Level, bool bonusGun, EWeapon currentWeapon);

  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;
  void OnStart() override;

  eng::Animator* GetAnimator() const override;
  eng::Transform* GetMuzzle() const override;
  void ShowHideWeapons(bool show) override;

  // Picks the skin for the profile and level as they stand and shows only that one.
  void SetSkin();
  // The first skin of the current rifle, or null.
  HeroWeapon* GetSkin() const;
  EWeapon CurrentSkin() const { return _currentSkin; }
  std::vector<eng::Handle<HeroWeapon>>& Skins() { return _skins; }

 private:
  std::vector<eng::Handle<HeroWeapon>> _skins;
  GameProfile* _gameProfile = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  EWeapon _currentSkin = EWeapon::None;
};

}  // namespace game
