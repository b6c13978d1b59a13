/*
 * Works out the choice afresh on a change of the equipped rifle or the bonus flag, then activates
 * the matching model. The getters look up the chosen skin on each call, so a pointer kept from an
 * earlier call may belong to a rifle no longer shown.
 */
#include "game/gameplay/HeroGunSkin.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/LevelsConfig.h"
#include "game/gameplay/HeroWeapon.h"
#include "game/profile/GameProfile.h"

namespace game {

// The level outranks the bonus gun, and the bonus gun the equipped rifle: an M16 level with the
// bonus gun owned still gives M16.
EWeapon HeroGunSkin::ChooseSkin(bool m16Level, bool bonusGun, EWeapon currentWeapon) {
  if (m16Level) return EWeapon::M16;
  if (bonusGun) return EWeapon::Offer1;
  return currentWeapon;
}

void HeroGunSkin::Inject(eng::Injector& in) {
  _gameProfile = in.Get<GameProfile>();
  _levelSettings = in.Get<LevelSettings>();
}

void HeroGunSkin::Describe(eng::Fields& f) { f.Field("_skins", _skins); }

void HeroGunSkin::OnStart() {
  if (!_gameProfile) return;  // not wired (a scene looked at without its scope)
  // These subscriptions also make the first choice, as SetSkin is not called directly here.
  _lifetimeDisposables += _gameProfile->IAP.BonusGun.Subscribe([this](const bool&) { SetSkin(); });
  _lifetimeDisposables += _gameProfile->CurrentWeapon.Subscribe([this](const EWeapon&) { SetSkin(); });
}

void HeroGunSkin::SetSkin() {
  _currentSkin = ChooseSkin(_levelSettings && _levelSettings->M16, _gameProfile && _gameProfile->IAP.BonusGun.Value(),
                            _gameProfile ? _gameProfile->CurrentWeapon.Value() : EWeapon::None);
  for (const auto& s : _skins)
    if (HeroWeapon* skin = s.Get()) skin->GetGameObject()->SetActive(skin->Type == _currentSkin);
}

HeroWeapon* HeroGunSkin::GetSkin() const {
  // If two skins share a type both are shown, but only the first is returned.
  for (const auto& s : _skins)
    if (HeroWeapon* skin = s.Get(); skin && skin->Type == _currentSkin) return skin;
  return nullptr;
}

eng::Animator* HeroGunSkin::GetAnimator() const {
  HeroWeapon* skin = GetSkin();
  return skin ? skin->Animator.Get() : nullptr;
}

eng::Transform* HeroGunSkin::GetMuzzle() const {
  HeroWeapon* skin = GetSkin();
  return skin ? skin->Muzzle.Get() : nullptr;
}

void HeroGunSkin::ShowHideWeapons(bool show) {
  // Goes to every skin that is set, not just the chosen one.
  for (const auto& s : _skins)
    if (HeroWeapon* skin = s.Get()) skin->EnableVisual(show);
}

}  // namespace game
