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
  return _gameProfileBuilder.AddMissing().GetProfile();
}

bool GameProfileManager::Save() { return _gameSaver.Save(*_gameProfile); }

bool GameProfileManager::EquipWeaponAndSave(EWeapon weapon) {
  _gameProfile->CurrentWeapon.SetValue(weapon);
  return Save();
}

void RepairStoredValues(GameProfile& profile) {
  if (profile.LevelNumber.Value() < 1) profile.LevelNumber.SetValue(1);
  const EWeapon current = profile.CurrentWeapon.Value();
  if (current != EWeapon::None && !IsKnownWeapon(current)) profile.CurrentWeapon.SetValue(EWeapon::CxAuto);
}

}  // namespace game
