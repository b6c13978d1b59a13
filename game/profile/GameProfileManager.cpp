/*
 * The profile is loaded or created once, then handed out by reference for callers to change and
 * save. A stored one has its numbers repaired before the builder adds absent entries.
 * OnInstantiated must run before the other calls, since they dereference the profile unchecked.
 */
#include "game/profile/GameProfileManager.h"

#include "game/profile/GameProfile.h"

namespace game {

GameProfileManager::GameProfileManager(IGameSaver& gameSaver, IGameProfileBuilder& builder)
    : _gameSaver(gameSaver), _gameProfileBuilder(builder) {}

GameProfileManager::~GameProfileManager() = default;

void GameProfileManager::OnInstantiated() { _gameProfile = LoadOrCreateNew(); }

std::unique_ptr<GameProfile> GameProfileManager::LoadOrCreateNew() {
  std::unique_ptr<GameProfile> stored;
  if (_gameSaver.Load(stored)) {
    RepairStoredValues(*stored);
    _gameProfileBuilder.SetProfile(std::move(stored));
  } else {
    _gameProfileBuilder.NewProfile();
  }
  // NewProfile has already added the entries; repeating it changes nothing, because existing ones
  // are kept.
  return _gameProfileBuilder.AddMissing().GetProfile();
}

bool GameProfileManager::Save() { return _gameSaver.Save(*_gameProfile); }

bool GameProfileManager::EquipWeaponAndSave(EWeapon weapon) {
  _gameProfile->CurrentWeapon.SetValue(weapon);
  return Save();
}

namespace {
void Clamp(eng::ReactiveProperty<int>& p, int lo, int hi) {
  const int v = p.Value();
  // Values in range are not written again; a level of 0 becomes 1.
  if (v < lo || v > hi) p.SetValue(v < lo ? lo : hi);
}
}  // namespace

void RepairStoredValues(GameProfile& profile) {
  // Bounded well inside int: the next level, a reward or an upgrade step adds to them.
  Clamp(profile.LevelNumber, 1, kMaxStoredLevel);
  // The cap of 1,000,000,000 leaves more than 1.1 billion of headroom in a 32-bit int.
  Clamp(profile.Money, 0, kMaxStoredMoney);
  for (auto& [kind, level] : profile.Upgrades) Clamp(level, 0, kMaxStoredUpgradeLevel);
  for (auto& [rifle, weapon] : profile.Weapons)
    for (auto& [part, level] : weapon.Upgrades) Clamp(level, 0, kMaxStoredUpgradeLevel);
  int& offerLevel = profile.IAP.BonusGunOfferBoughtOnLevel;
  offerLevel = offerLevel < 0 ? 0 : offerLevel > kMaxStoredLevel ? kMaxStoredLevel : offerLevel;
  const EWeapon current = profile.CurrentWeapon.Value();
  // None is kept because it validly means an empty hand.
  if (current != EWeapon::None && !IsKnownWeapon(current)) profile.CurrentWeapon.SetValue(EWeapon::CxAuto);
}

}  // namespace game
