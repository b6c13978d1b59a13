#include "game/profile/GameProfileBuilder.h"

#include "game/profile/GameProfile.h"

namespace game {

IGameProfileBuilder& GameProfileBuilder::NewProfile() {
  // A new profile's values are the defaults of its fields: level 1, no money, CxAuto in
  // hand but not owned, nothing unlocked.
  _profile = std::make_unique<GameProfile>();
  return AddMissing();
}

IGameProfileBuilder& GameProfileBuilder::SetProfile(std::unique_ptr<GameProfile> profile) {
  _profile = std::move(profile);
  return *this;
}

IGameProfileBuilder& GameProfileBuilder::AddMissing() {
  if (!_profile) return *this;
  GameProfile& p = *_profile;
  // Maps are filled in ascending key order so subscribers of a fresh profile see a
  // stable order; try_emplace leaves a stored entry untouched.
  for (const EUpgrade u : kAllUpgrades) p.Upgrades.try_emplace(u, 0);
  for (const EWeapon w : kAllWeapons) p.Weapons.try_emplace(w);
  for (const EWeapon w : kAllWeapons) {
    WeaponProfile& weapon = p.Weapons.at(w);
    for (const EPart part : kAllParts) weapon.Upgrades.try_emplace(part, 0);
  }
  // Money, Unlocks, IAP and CurrentWeapon always exist in memory: an absent field of a
  // stored profile keeps its default (0, empty, not granted, CxAuto).
  return *this;
}

std::unique_ptr<GameProfile> GameProfileBuilder::GetProfile() { return std::move(_profile); }

}  // namespace game
